#include "uicomponents/composition/CompositionExpression.h"

#include "utility/Errors.h"

#include <cmath>

namespace vanrik {

class CompositionExpression::Parser
{
public:
    Parser(const QString& text, const Resolver& resolve, CompositionExpression& out)
        : m_text(text), m_resolve(resolve), m_out(out) {}

    void Run()
    {
        const bool vector = Sum();
        Skip();
        if (m_pos != m_text.size())
            Fail(QStringLiteral("unexpected '%1'").arg(m_text[m_pos]));
        m_out.m_isVector = vector;
    }

private:
    [[noreturn]] void Fail(const QString& what) const
    {
        throw FormatError(QStringLiteral("The expression \"%1\" is not valid at %2: %3.").arg(m_text).arg(m_pos).arg(what));
    }
    void Skip()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }
    bool Accept(QChar c)
    {
        Skip();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    void Expect(QChar c)
    {
        if (!Accept(c))
            Fail(QStringLiteral("'%1' expected").arg(c));
    }
    void Emit(Op op, bool vector, bool leftVector = false, float constant = 0, const float* reference = nullptr)
    {
        m_out.m_program.push_back({op, vector, leftVector, constant, reference});
        // Track the deepest stack the program needs, so evaluation never grows one.
        switch (op) {
        case Op::Constant:
        case Op::Reference:
            ++m_stack;
            break;
        case Op::Add:
        case Op::Subtract:
        case Op::Multiply:
        case Op::Pow:
        case Op::Vector2:
            --m_stack;
            break;
        case Op::Negate:
        case Op::Square:
            break;
        }
        m_out.m_depth = std::max(m_out.m_depth, m_stack);
    }

    bool Sum()
    {
        bool vector = Product();
        for (;;) {
            Op op;
            if (Accept(u'+'))
                op = Op::Add;
            else if (Accept(u'-'))
                op = Op::Subtract;
            else
                return vector;
            const bool right = Product();
            if (right != vector)
                Fail(QStringLiteral("a scalar and a vector cannot be added"));
            Emit(op, vector);
        }
    }
    bool Product()
    {
        bool vector = Unary();
        while (Accept(u'*')) {
            const bool right = Unary();
            if (vector && right)
                Fail(QStringLiteral("two vectors cannot be multiplied"));
            Emit(Op::Multiply, vector || right, vector);
            vector = vector || right;
        }
        return vector;
    }
    bool Unary()
    {
        if (Accept(u'-')) {
            const bool vector = Unary();
            Emit(Op::Negate, vector);
            return vector;
        }
        return Primary();
    }
    QString Identifier()
    {
        Skip();
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == u'_'))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }
    bool ScalarArgument()
    {
        if (Sum())
            Fail(QStringLiteral("a scalar argument expected"));
        return false;
    }
    bool Primary()
    {
        Skip();
        if (m_pos >= m_text.size())
            Fail(QStringLiteral("unexpected end"));
        const QChar c = m_text[m_pos];
        if (c == u'(') {
            ++m_pos;
            const bool vector = Sum();
            Expect(u')');
            return vector;
        }
        if (c.isDigit() || c == u'.') {
            const qsizetype start = m_pos;
            while (m_pos < m_text.size() && (m_text[m_pos].isDigit() || m_text[m_pos] == u'.'))
                ++m_pos;
            bool ok = false;
            const float value = m_text.mid(start, m_pos - start).toFloat(&ok);
            if (!ok)
                Fail(QStringLiteral("not a number"));
            Emit(Op::Constant, false, false, value);
            return false;
        }
        const QString name = Identifier();
        if (name.isEmpty())
            Fail(QStringLiteral("unexpected '%1'").arg(c));
        if (Accept(u'.')) {
            const QString member = Identifier();
            if (member.isEmpty())
                Fail(QStringLiteral("a member name expected"));
            const float* reference = m_resolve(name, member);
            if (!reference)
                Fail(QStringLiteral("'%1.%2' is not a scalar").arg(name, member));
            Emit(Op::Reference, false, false, 0, reference);
            return false;
        }
        Expect(u'(');
        if (name == QLatin1String("Pow")) {
            ScalarArgument();
            Expect(u',');
            ScalarArgument();
            Expect(u')');
            Emit(Op::Pow, false);
            return false;
        }
        if (name == QLatin1String("Square")) {
            ScalarArgument();
            Expect(u')');
            Emit(Op::Square, false);
            return false;
        }
        if (name == QLatin1String("Vector2")) {
            ScalarArgument();
            Expect(u',');
            ScalarArgument();
            Expect(u')');
            Emit(Op::Vector2, true);
            return true;
        }
        Fail(QStringLiteral("unknown function '%1'").arg(name));
    }

    const QString& m_text;
    const Resolver& m_resolve;
    CompositionExpression& m_out;
    qsizetype m_pos = 0;
    int m_stack = 0;
};

CompositionExpression CompositionExpression::Compile(const QString& text, const Resolver& resolve)
{
    CompositionExpression expression;
    Parser(text, resolve, expression).Run();
    return expression;
}

std::array<float, 2> CompositionExpression::Evaluate() const
{
    // Each slot holds x and y; a scalar uses x only.
    constexpr int kInline = 16;
    std::array<float, 2> inlineStack[kInline];
    std::vector<std::array<float, 2>> heap;
    std::array<float, 2>* stack = inlineStack;
    if (m_depth > kInline) {
        heap.resize(std::size_t(m_depth));
        stack = heap.data();
    }
    int top = -1;
    for (const Instruction& in : m_program) {
        switch (in.op) {
        case Op::Constant:
            stack[++top] = {in.constant, 0};
            break;
        case Op::Reference:
            stack[++top] = {*in.reference, 0};
            break;
        case Op::Negate:
            stack[top] = {-stack[top][0], -stack[top][1]};
            break;
        case Op::Add:
            --top;
            stack[top] = {stack[top][0] + stack[top + 1][0], stack[top][1] + stack[top + 1][1]};
            break;
        case Op::Subtract:
            --top;
            stack[top] = {stack[top][0] - stack[top + 1][0], stack[top][1] - stack[top + 1][1]};
            break;
        case Op::Multiply: {
            --top;
            const auto& a = stack[top];
            const auto& b = stack[top + 1];
            if (!in.vector)
                stack[top] = {a[0] * b[0], 0};
            else if (in.leftVector)
                stack[top] = {a[0] * b[0], a[1] * b[0]};
            else
                stack[top] = {a[0] * b[0], a[0] * b[1]};
            break;
        }
        case Op::Pow:
            --top;
            stack[top] = {std::pow(stack[top][0], stack[top + 1][0]), 0};
            break;
        case Op::Square:
            stack[top] = {stack[top][0] * stack[top][0], 0};
            break;
        case Op::Vector2:
            --top;
            stack[top] = {stack[top][0], stack[top + 1][0]};
            break;
        }
    }
    return top >= 0 ? stack[top] : std::array<float, 2>{0, 0};
}

} // namespace vanrik

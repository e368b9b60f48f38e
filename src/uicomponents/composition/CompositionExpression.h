#pragma once

#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace vanrik {

// An expression of the animations, compiled once into a small stack program. The grammar is what the scenes use:
// numbers, "+", "-" (also unary), "*", parentheses, Pow(s, s), Square(s), Vector2(s, s) and scalar references
// "name.Member" (as "_.Progress" or "_.t0"). Values are scalars or two-component vectors; a vector may be added to
// or subtracted from a vector and multiplied by a scalar. All arithmetic is single precision, in the order written.
class CompositionExpression
{
public:
    // Gives the scalar a reference stands for; throws when there is none.
    using Resolver = std::function<const float*(const QString& reference, const QString& member)>;

    // Throws FormatError for text outside the grammar or a type mismatch.
    static CompositionExpression Compile(const QString& text, const Resolver& resolve);

    bool IsVector() const { return m_isVector; }
    // A scalar result stands in [0].
    std::array<float, 2> Evaluate() const;

private:
    enum class Op : unsigned char { Constant, Reference, Negate, Add, Subtract, Multiply, Pow, Square, Vector2 };
    struct Instruction
    {
        Op op;
        bool vector;          // the result's type, fixed at compile time
        bool leftVector;      // for Multiply: which operand is the vector
        float constant = 0;
        const float* reference = nullptr;
    };
    class Parser;

    std::vector<Instruction> m_program;
    bool m_isVector = false;
    int m_depth = 0;
};

} // namespace vanrik

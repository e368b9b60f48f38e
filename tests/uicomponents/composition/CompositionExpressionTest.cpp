#include "uicomponents/composition/CompositionExpression.h"
#include "utility/Errors.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vanrik;

namespace {

float t0 = 0.25f;
float progress = 0.5f;

const float* resolve(const QString& reference, const QString& member)
{
    if (reference != QLatin1String("_"))
        return nullptr;
    if (member == QLatin1String("t0"))
        return &t0;
    if (member == QLatin1String("Progress"))
        return &progress;
    return nullptr;
}

struct Case
{
    const char* text;
    bool vector;
    float x;
    float y;
};

} // namespace

TEST(CompositionExpressionTest, EvaluatesTheGrammarInSinglePrecision)
{
    const float t = t0;
    const float u = 1 - t;
    const Case cases[] = {
        {"_.Progress*0.972973", false, 0.5f * 0.972973f, 0},
        {"1-_.t0", false, 0.75f, 0},
        {"-370", false, -370, 0},
        {"2*(3+4)-5", false, 9, 0},
        {"Pow(1-_.t0,3)", false, std::pow(0.75f, 3.0f), 0},
        {"Square(_.t0)", false, 0.0625f, 0},
        {"Vector2(-370,1396)", true, -370, 1396},
        {"3*Vector2(1,2)+Vector2(0.5,-0.5)", true, 3.5f, 5.5f},
        {"Vector2(1,2)*2-Vector2(1,1)", true, 1, 3},
        {"Pow(1-_.t0,3)*Vector2(-370,1396)+(3*Square(1-_.t0)*_.t0*Vector2(-246.667,1264.667))"
         "+(3*(1-_.t0)*Square(_.t0)*Vector2(193,774.667))+(Pow(_.t0,3)*Vector2(370,608))",
         true,
         std::pow(u, 3.0f) * -370 + 3 * (u * u) * t * -246.667f + 3 * u * (t * t) * 193 + std::pow(t, 3.0f) * 370,
         std::pow(u, 3.0f) * 1396 + 3 * (u * u) * t * 1264.667f + 3 * u * (t * t) * 774.667f + std::pow(t, 3.0f) * 608},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto expression = CompositionExpression::Compile(QString::fromLatin1(c.text), resolve);
        EXPECT_EQ(expression.IsVector(), c.vector);
        const auto value = expression.Evaluate();
        EXPECT_FLOAT_EQ(value[0], c.x);
        if (c.vector) {
            EXPECT_FLOAT_EQ(value[1], c.y);
        }
    }
}

TEST(CompositionExpressionTest, ReadsReferencesAtEvaluation)
{
    const auto expression = CompositionExpression::Compile(QStringLiteral("Pow(_.t0,3)*Vector2(370,608)"), resolve);
    t0 = 1;
    EXPECT_EQ(expression.Evaluate()[0], 370);
    EXPECT_EQ(expression.Evaluate()[1], 608);
    t0 = 0;
    EXPECT_EQ(expression.Evaluate()[0], 0);
    t0 = 0.25f;
}

TEST(CompositionExpressionTest, RejectsTextOutsideTheGrammar)
{
    for (const char* text : {"", "1+", "Vector2(1,2)*Vector2(1,2)", "Vector2(1,2)+1", "Sqrt(4)", "_.missing", "x.t0",
                             "(1", "Pow(1)", "Square(Vector2(1,2))", "1 2", "1/2"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(CompositionExpression::Compile(QString::fromLatin1(text), resolve), FormatError);
    }
}

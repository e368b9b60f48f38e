#include "opendocument/AutoColumnProcessor.h"
#include "opendocument/CellNumberText.h"
#include "opendocument/CompoundLine.h"
#include "opendocument/Decimal.h"
#include "opendocument/Measurement.h"
#include "opendocument/OpenDocumentEnums.h"
#include "utility/Errors.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::opendocument;

namespace {

Measurement m(const char* value, Unit unit)
{
    return Measurement(Decimal::Parse(QString::fromLatin1(value)), unit);
}

} // namespace

TEST(MeasurementTest, TextKeepsScaleAndSign)
{
    const struct
    {
        const char* value;
        Unit unit;
        const char* text;
    } cases[] = {
        {"2.50", Unit::CM, "2.50cm"}, {"-9.89", Unit::CM, "-9.89cm"}, {"0", Unit::MM, "0mm"},
        {"50", Unit::MM, "50mm"},     {"0.5", Unit::PT, "0.5pt"},     {"-0.05", Unit::Inch, "-0.05in"},
        {"1,250.5", Unit::PX, "1250.5px"}, {" +3 ", Unit::EM, "3em"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m(c.value, c.unit).ToString(), QString::fromLatin1(c.text)) << c.text;
}

TEST(MeasurementTest, ComparesAcrossUnitsByLength)
{
    EXPECT_EQ(m("1", Unit::Inch).CompareTo(m("25.4", Unit::MM)), 0);
    EXPECT_EQ(m("72", Unit::PT).CompareTo(m("1", Unit::Inch)), 0);
    EXPECT_EQ(m("1", Unit::PC).CompareTo(m("12", Unit::PT)), 0);
    EXPECT_EQ(m("2", Unit::CM).CompareTo(m("20", Unit::MM)), 0);
    EXPECT_LT(m("1", Unit::MM).CompareTo(m("1", Unit::PC)), 0);
    EXPECT_GT(m("12", Unit::PX).CompareTo(m("10", Unit::PX)), 0);
    try {
        m("10", Unit::PX).CompareTo(m("1", Unit::MM));
        FAIL() << "px against mm compared";
    } catch (const NotSupportedError& e) {
        EXPECT_EQ(e.message(), u"This unit can not be compared (yet)");
    }
    EXPECT_THROW(m("1", Unit::EM).ConvertToMM(), NotSupportedError);
    EXPECT_EQ(m("1", Unit::Inch).ConvertToMM().ToString(), u"25.4");
}

TEST(MeasurementTest, EqualityNeedsTheSameUnit)
{
    EXPECT_EQ(m("2.5", Unit::CM), m("2.50", Unit::CM));
    EXPECT_EQ(m("2.5", Unit::CM).Hash(), m("2.50", Unit::CM).Hash());
    EXPECT_NE(m("2", Unit::CM), m("20", Unit::MM));
}

TEST(DecimalTest, ParseFailures)
{
    EXPECT_THROW(Decimal::Parse(u"abc"), FormatError);
    EXPECT_THROW(Decimal::Parse(u""), FormatError);
    EXPECT_THROW(Decimal::Parse(u"1.2.3"), FormatError);
    try {
        Decimal::Parse(u"99999999999999999999999999999999");
        FAIL();
    } catch (const OverflowError& e) {
        EXPECT_EQ(e.message(), u"Value was either too large or too small for a Decimal.");
    }
    EXPECT_EQ(Decimal::Parse(u"0.12345678901234567890123456789").ToString(), u"0.1234567890123456789012345679");
}

TEST(ColorTest, TextForms)
{
    EXPECT_EQ(Color(5, 99, 193).ToString(), u"#0563C1");
    EXPECT_EQ(Color::TransparentColor().ToString(), u"transparent");
    EXPECT_NE(Color::TransparentColor(), Color(0, 0, 0));
    const CompoundLine line(m("0.5", Unit::PT), LineStyle::Solid, Color(0, 0, 0));
    EXPECT_EQ(line.ToString(), u"0.5pt solid #000000");
    EXPECT_EQ(line, CompoundLine(m("0.50", Unit::PT), LineStyle::Solid, Color(0, 0, 0)));
}

TEST(EnumTextTest, TextsNamesAndOutOfRange)
{
    EXPECT_EQ(GetStringValue(StyleFamily::TableCell), u"table-cell");
    EXPECT_EQ(GetMemberName(StyleFamily::TableCell), u"TableCell");
    EXPECT_EQ(GetStringValue(CellProtectionLevel::ProtectedAndFormulaHidden), u"protected-formula-hidden");
    EXPECT_EQ(GetStringValue(WrapOption::NoWarp), u"no-wrap");
    EXPECT_EQ(GetStringValue(FontWeight::Font900), u"900");
    EXPECT_EQ(GetStringValue(Unit::Inch), u"in");
    EXPECT_EQ(GetStringValue(static_cast<LineType>(7)), u"");
    EXPECT_EQ(EnumToString(std::optional<WritingMode>()), u"");
    EXPECT_EQ(EnumToString(std::optional<WritingMode>(WritingMode::Lrtb)), u"lr-tb");
}

TEST(CellNumberTextTest, ValueAndParagraph)
{
    const struct
    {
        double value;
        const char* office;
    } cases[] = {{1.5, "1.5"},        {1e15, "1E+15"},   {1e-5, "1E-05"},  {0.0001, "0.0001"},
                 {123456789012345.0, "123456789012345"}, {-2.0, "-2"},     {0.0, "0"},
                 {1.0 / 0.0, "INF"},  {-1.0 / 0.0, "-INF"}};
    for (const auto& c : cases)
        EXPECT_EQ(CellNumberText::OfficeValue(c.value), QString::fromLatin1(c.office)) << c.office;
    EXPECT_EQ(CellNumberText::OfficeValue(std::nan("")), u"NaN");
    EXPECT_EQ(CellNumberText::Paragraph(1.5, u',', QStringLiteral("-")), u"1,5");
    EXPECT_EQ(CellNumberText::Paragraph(-1.5e-5, u',', QStringLiteral("-")), u"-1,5E-05");
}

TEST(AutoColumnProcessorTest, WidthTextsAreReadWithTheirUnit)
{
    EXPECT_EQ(AutoColumnProcessor::ParseMeasurement(QStringLiteral("20mm")), m("20", Unit::MM));
    EXPECT_EQ(AutoColumnProcessor::ParseMeasurement(QStringLiteral("2cm")).ConvertToMM(), Decimal(20));
    EXPECT_EQ(AutoColumnProcessor::ParseMeasurement(QStringLiteral(" 1in")).ConvertToMM(), Decimal::Parse(u"25.4"));
    EXPECT_EQ(AutoColumnProcessor::ParseMeasurement(QStringLiteral("2.50cm")).ToString(), u"2.50cm");
    EXPECT_THROW(AutoColumnProcessor::ParseMeasurement(QStringLiteral("20xy")), FormatError);
    EXPECT_THROW(AutoColumnProcessor::ParseMeasurement(QStringLiteral("20")), FormatError);
    EXPECT_THROW(AutoColumnProcessor::ParseMeasurement(QStringLiteral("3em")), FormatError);
    EXPECT_THROW(AutoColumnProcessor::ParseMeasurement(QStringLiteral("abmm")), FormatError);
    EXPECT_THROW(AutoColumnProcessor::ParseMeasurement(QStringLiteral("m")), ArgumentOutOfRangeError);
    EXPECT_THROW(AutoColumnProcessor::ParseMeasurement(std::nullopt), ArgumentNullError);
}

#include "datagrid/CollectionViewsError.h"
#include "datagrid/DataGridClipboardCellContent.h"
#include "datagrid/DataGridColumn.h"
#include "datagrid/DataGridError.h"
#include "datagrid/DataGridLength.h"
#include "datagrid/DoubleUtil.h"
#include "datagrid/Extensions.h"
#include "datagrid/VisualStates.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <limits>
#include <unordered_set>

using namespace vanrik;

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct LocaleScope
{
    explicit LocaleScope(QLocale::Language language) : previous(QLocale()) { QLocale::setDefault(QLocale(language)); }
    ~LocaleScope() { QLocale::setDefault(previous); }
    QLocale previous;
};
} // namespace

TEST(DoubleUtilTest, ClosenessTable)
{
    struct Case
    {
        double a, b;
        bool close;
    };
    const Case cases[] = {
        {1.0, 1.0000000000000002, true}, {0.0, 1e-15, true}, {0.0, 2e-15, false}, {1e6, 1e6 + 1e-10, true},
        {1e6, 1e6 + 1e-9, false},       {kNaN, kNaN, false}, {kInf, kInf, true}, {kNaN, 1.0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DoubleUtil::AreClose(c.a, c.b), c.close) << c.a << " " << c.b;
    EXPECT_FALSE(DoubleUtil::GreaterThan(1.0000000000000002, 1.0));
    EXPECT_TRUE(DoubleUtil::LessThan(1.0, 2.0));
    EXPECT_TRUE(DoubleUtil::IsZero(1e-15));
    EXPECT_FALSE(DoubleUtil::IsZero(2e-15));
}

TEST(ExtensionsTest, SuspensionsNestPerObjectAndProperty)
{
    int object = 0;
    const QString a = QStringLiteral("A");
    const QString b = QStringLiteral("B");
    Extensions::SuspendHandler(&object, a, true);
    Extensions::SuspendHandler(&object, a, true);
    EXPECT_FALSE(Extensions::IsHandlerSuspended(&object, b));
    Extensions::SuspendHandler(&object, a, false);
    EXPECT_TRUE(Extensions::IsHandlerSuspended(&object, a));
    Extensions::SuspendHandler(&object, a, false);
    EXPECT_FALSE(Extensions::IsHandlerSuspended(&object, a));

    EXPECT_THROW(Extensions::SetValueNoCallback(&object, a, [&] {
        EXPECT_TRUE(Extensions::IsHandlerSuspended(&object, a));
        throw FormatError(QStringLiteral("x"));
    }), FormatError);
    EXPECT_FALSE(Extensions::IsHandlerSuspended(&object, a));
}

TEST(VisualStatesTest, FirstAcceptedStateWins)
{
    const auto onlyCurrent = [](const QString& name, bool) { return name == QLatin1String("Current"); };
    EXPECT_EQ(VisualStates::GoToState(onlyCurrent, true, {QStringLiteral("CurrentWithFocus"), QStringLiteral("Current")}),
              QStringLiteral("Current"));
    EXPECT_TRUE(VisualStates::GoToState(onlyCurrent, true, {QStringLiteral("Normal")}).isEmpty());
}

TEST(DataGridErrorTest, TextsAndParameterNames)
{
    const auto between = DataGridError::ValueMustBeBetween(QStringLiteral("index"), QStringLiteral("Index"), 0, true, 5,
                                                           false);
    EXPECT_EQ(between.message(), QStringLiteral("Index must be greater than or equal to 0 and less than 5."));
    EXPECT_EQ(between.paramName(), QStringLiteral("index"));
    EXPECT_EQ(DataGridError::ValueMustBeBetween({}, QStringLiteral("X"), 1, false, 2, true).message(),
              QStringLiteral("X must be greater than 1 and less than or equal to 2."));
    const auto null = DataGridError::ValueCannotBeSetToNull(QStringLiteral("value"), QStringLiteral("CurrentColumn"));
    EXPECT_EQ(null.message(), QStringLiteral("CurrentColumn cannot be set to a null value."));
    EXPECT_EQ(null.paramName(), QStringLiteral("value"));
    EXPECT_EQ(DataGridError::MissingTemplateForType(QStringLiteral("N.T")).message(),
              QStringLiteral("The type initializer for 'Missing template. Cannot initialize N.T.' threw an exception."));
    EXPECT_EQ(CollectionViewsError::ItemNotAtIndex(QStringLiteral("removed")).message(),
              QStringLiteral("The removed item is not in the collection."));
    EXPECT_EQ(DataGridError::ValueMustBeLessThanOrEqualTo(QStringLiteral("value"), QStringLiteral("RowHeight"), 65536)
                  .message(),
              QStringLiteral("RowHeight must be less than or equal to 65536."));
}

TEST(DataGridErrorTest, NumbersFollowTheInterfaceCulture)
{
    LocaleScope german(QLocale::German);
    EXPECT_EQ(DataGridError::ValueMustBeGreaterThanOrEqualTo(QStringLiteral("value"), QStringLiteral("W"), 1.5).message(),
              QStringLiteral("W must be greater than or equal to 1,5."));
    EXPECT_EQ(DataGridError::ValueMustBeLessThanOrEqualTo(QStringLiteral("value"), QStringLiteral("W"), 32768).message(),
              QStringLiteral("W must be less than or equal to 32768."));
}

TEST(DataGridLengthTest, TextConversion)
{
    LocaleScope german(QLocale::German);
    EXPECT_EQ(DataGridLength::ConvertFrom(QStringLiteral(" sizeToCells ")).UnitType(), DataGridLengthUnitType::SizeToCells);
    EXPECT_EQ(DataGridLength::ConvertFrom(QStringLiteral("AUTO")).UnitType(), DataGridLengthUnitType::Auto);
    EXPECT_EQ(DataGridLength::ConvertFrom(QStringLiteral("SizeToHeader")).UnitType(),
              DataGridLengthUnitType::SizeToHeader);
    const DataGridLength star = DataGridLength::ConvertFrom(QStringLiteral("*"));
    EXPECT_EQ(star.UnitType(), DataGridLengthUnitType::Star);
    EXPECT_EQ(star.Value(), 1.0);
    EXPECT_EQ(DataGridLength::ConvertFrom(QStringLiteral("2.5*")).Value(), 2.5);
    const DataGridLength pixels = DataGridLength::ConvertFrom(QStringLiteral("120"));
    EXPECT_EQ(pixels.UnitType(), DataGridLengthUnitType::Pixel);
    EXPECT_EQ(pixels.DesiredValue(), 120);
    EXPECT_EQ(pixels.DisplayValue(), 120);
    EXPECT_EQ(DataGridLength::ConvertFrom(QStringLiteral("NaN")).UnitType(), DataGridLengthUnitType::Auto);
    EXPECT_THROW(DataGridLength::ConvertFrom(QStringLiteral("1,000")), FormatError);
    EXPECT_THROW(DataGridLength::ConvertFrom(QStringLiteral("2,5*")), FormatError);
    EXPECT_THROW(DataGridLength::ConvertFrom(QStringLiteral("wide")), FormatError);
    EXPECT_THROW(DataGridLength::ConvertFromNull(), NotSupportedError);
    try {
        DataGridLength::ConvertFrom(QStringLiteral("-2*"));
        FAIL();
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.paramName(), QStringLiteral("value"));
        EXPECT_EQ(e.message(), QStringLiteral("value must be greater than or equal to 0."));
    }
}

TEST(DataGridLengthTest, EqualityConstructionAndChecks)
{
    EXPECT_FALSE(DataGridLength::Auto() == DataGridLength::Auto());
    EXPECT_TRUE(DataGridLength(120) == DataGridLength(120));
    EXPECT_EQ(DataGridLength(7, DataGridLengthUnitType::Auto).Value(), 1.0);
    EXPECT_TRUE(std::isnan(DataGridLength(3, DataGridLengthUnitType::Star).DesiredValue()));
    EXPECT_THROW(DataGridLength(kNaN, DataGridLengthUnitType::Pixel), ArgumentError);
    EXPECT_THROW(DataGridLength(1, DataGridLengthUnitType::Pixel, kInf, 1), ArgumentError);
    EXPECT_THROW(DataGridLength(1, DataGridLengthUnitType(5), 1, 1), ArgumentError);
    EXPECT_EQ(DataGridLength(3, DataGridLengthUnitType::Pixel).GetHashCode(), 1 + 3 + 3 + 3);
}

TEST(DataGridClipboardCellContentTest, RecordsAreTheSameOnlyForTheVeryColumnItemAndContent)
{
    DataGridColumn a;
    DataGridColumn b;
    const DataItem item = std::make_shared<int>(1);
    const DataItem other = std::make_shared<int>(1);
    const QString text = QStringLiteral("Melder");
    QString equalText = QStringLiteral("Mel");
    equalText += QStringLiteral("der"); // the same letters in a buffer of its own
    const DataGridClipboardCellContent record{&a, text, item};
    const struct
    {
        const char* what;
        DataGridClipboardCellContent other;
        bool same;
    } cases[] = {
        {"a copy shares the text", {&a, QVariant(text), item}, true},
        {"an equal text of its own", {&a, QVariant(equalText), item}, false},
        {"another column", {&b, QVariant(text), item}, false},
        {"another item", {&a, QVariant(text), other}, false},
        {"no item", {&a, QVariant(text), nullptr}, false},
        {"a number", {&a, QVariant(7), item}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(record == c.other, c.same) << c.what;
        if (c.same) {
            EXPECT_EQ(record.Hash(), c.other.Hash()) << c.what;
        }
    }
    // Numbers have no identity: equal ones are the same; the header row's record has no item.
    EXPECT_EQ((DataGridClipboardCellContent{&a, 7, item}), (DataGridClipboardCellContent{&a, 7, item}));
    const DataGridClipboardCellContent header{&a, text, nullptr};
    EXPECT_EQ(header.Hash(), (DataGridClipboardCellContent{&a, text, nullptr}).Hash());
    std::unordered_set<DataGridClipboardCellContent> set{record, header, {&a, QVariant(text), item}};
    EXPECT_EQ(set.size(), 2u);
}

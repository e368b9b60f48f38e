#include "data/database/DatabaseSerialization.h"
#include "data/database/SerializationHelper.h"
#include "utility/Errors.h"

#include <gtest/gtest.h>

using namespace vanrik;

TEST(StoredValueFormatsTest, PointsRoundTrip)
{
    EXPECT_EQ(DatabaseSerialization::Dbformat(QVector2D(12.5f, -3.0f)), QStringLiteral("(12.5;-3)"));
    EXPECT_EQ(DatabaseSerialization::Dbformat(QVector2D(1e20f, 0.1f)), QStringLiteral("(1E+20;0.1)"));
    const QList<QVector2D> points{QVector2D(1, 2), QVector2D(3.5f, 4)};
    const QString text = DatabaseSerialization::Dbformat(points);
    EXPECT_EQ(text, QStringLiteral("(1;2)%(3.5;4)%"));
    EXPECT_EQ(SerializationHelper::DeserializePoints(text), points);
    EXPECT_EQ(DatabaseSerialization::Dbformat(QList<QVector2D>{}), QString());
    // Shortest round-trip text reads back to the same float.
    const QVector2D odd(0.3f, 123456.789f);
    EXPECT_EQ(SerializationHelper::DeserializePoint(DatabaseSerialization::Dbformat(odd)), odd);
}

TEST(StoredValueFormatsTest, PointParsing)
{
    struct Case { const char* text; QVector2D expected; };
    const Case cases[] = {
        {"()", QVector2D(0, 0)},
        {"", QVector2D(0, 0)},
        {"( 1.5 ; -2e3 )", QVector2D(1.5f, -2000.0f)},
        {"(1,5;2)", QVector2D(15, 2)},  // "," is a group separator
    };
    for (const auto& k : cases)
        EXPECT_EQ(SerializationHelper::DeserializePoint(QString::fromLatin1(k.text)), k.expected) << k.text;
    EXPECT_THROW(SerializationHelper::DeserializePoint(QStringLiteral("(1;2")), ArgumentError);
    EXPECT_THROW(SerializationHelper::DeserializePoint(QStringLiteral("(12)")), ArgumentOutOfRangeError);
    EXPECT_THROW(SerializationHelper::DeserializePoint(QStringLiteral("(1;x)")), FormatError);
    EXPECT_THROW(SerializationHelper::DeserializePoint(std::nullopt), ArgumentNullError);
    EXPECT_TRUE(SerializationHelper::DeserializePoints(QStringLiteral("%%")).isEmpty());
    EXPECT_TRUE(SerializationHelper::DeserializePoints(QString()).isEmpty());
    EXPECT_EQ(SerializationHelper::DeserializePoints(QStringLiteral("(1;2)% %(3;4)")),
              (QList<QVector2D>{QVector2D(1, 2), QVector2D(3, 4)}));
}

TEST(StoredValueFormatsTest, StoredColors)
{
    EXPECT_EQ(SerializationHelper::DeserializeColor(QStringLiteral("#FF000080")), VanrikColor(255, 0, 0, 128));
    EXPECT_EQ(SerializationHelper::DeserializeColor(QStringLiteral("#FF0000")), VanrikColor(255, 0, 0, 64));
    EXPECT_THROW(SerializationHelper::DeserializeColor(QStringLiteral("abc")), ArgumentError);
    try {
        SerializationHelper::DeserializeColor(QStringLiteral("#FF00X0"));
        ADD_FAILURE();
    } catch (const ArgumentError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("not a color string")));
    }
}

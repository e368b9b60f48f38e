#include "data/settings/SettingsValueEncoding.h"
#include "utility/Errors.h"

#include <gtest/gtest.h>

using namespace vanrik;

namespace {
template <typename T>
void roundTrip(const T& value, const QString& stored)
{
    EXPECT_EQ(SettingsValueEncoding::Serialize(value), stored);
    EXPECT_EQ(SettingsValueEncoding::DeserializeRaw<T>(stored), value) << stored.toStdString();
}
} // namespace

TEST(SettingsValueEncodingTest, StoredForms)
{
    roundTrip(223.0, QStringLiteral("223"));
    roundTrip(250.5, QStringLiteral("250.5"));
    roundTrip(0.1, QStringLiteral("0.1"));
    roundTrip(true, QStringLiteral("true"));
    roundTrip(QStringLiteral("true"), QStringLiteral("true"));
    roundTrip(QStringLiteral("Müller \"GmbH\"\nZeile 2"), QStringLiteral("Müller \"GmbH\"\nZeile 2"));
    roundTrip(std::optional<qint32>(2), QStringLiteral("2"));
    roundTrip(std::optional<VanrikColor>(VanrikColor(17, 34, 51, 255)), QStringLiteral(R"({"A":255,"R":17,"G":34,"B":51})"));
    roundTrip(VanrikColor(255, 221, 0, 255), QStringLiteral(R"({"A":255,"R":255,"G":221,"B":0})"));
    roundTrip(std::optional<DateTimeOffset>(DateTimeOffset(DateTime(2025, 12, 16, 14, 5, 9).addTicks(1234567).ticks(), 60)),
              QStringLiteral("2025-12-16T14:05:09.1234567+01:00"));
    roundTrip(DateTime(2024, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc), QStringLiteral("2024-01-02T03:04:05.0000000Z"));
    roundTrip(DateTime(2024, 1, 2, 3, 4, 5), QStringLiteral("2024-01-02T03:04:05.0000000"));
    roundTrip(Version(4, 2, 1), QStringLiteral("4.2.1"));
    roundTrip(QByteArray("\x00\xfe\x01", 3), QStringLiteral("AP4B"));
    roundTrip(QList<Guid>{}, QStringLiteral("[]"));
    const Guid id = Guid::parse(QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E"));
    roundTrip(QList<Guid>{id, id}, QStringLiteral(R"(["0f8fad5b-d9cb-469f-a165-70867728950e","0f8fad5b-d9cb-469f-a165-70867728950e"])"));

    EXPECT_FALSE(SettingsValueEncoding::hasValue(std::optional<VanrikColor>()));
    EXPECT_FALSE(SettingsValueEncoding::hasValue(NText()));
    EXPECT_TRUE(SettingsValueEncoding::hasValue(NText(QString())));
    // A colour reads from the channels present; the others stay 0.
    EXPECT_EQ(SettingsValueEncoding::DeserializeRaw<VanrikColor>(QStringLiteral(R"({"R":200,"X":1})")), VanrikColor(200, 0, 0, 0));
    EXPECT_EQ(SettingsValueEncoding::DeserializeRaw<std::optional<VanrikColor>>(QStringLiteral("null")), std::nullopt);
}

TEST(SettingsValueEncodingTest, TextsThatDoNotFitFail)
{
    EXPECT_THROW(SettingsValueEncoding::DeserializeRaw<double>(QStringLiteral("wide")), FormatError);
    EXPECT_THROW(SettingsValueEncoding::DeserializeRaw<bool>(QStringLiteral("True")), FormatError);
    EXPECT_THROW(SettingsValueEncoding::DeserializeRaw<Version>(QStringLiteral("4.x")), FormatError);
    EXPECT_THROW(SettingsValueEncoding::DeserializeRaw<std::optional<DateTimeOffset>>(QStringLiteral("yesterday")), FormatError);
    EXPECT_THROW(SettingsValueEncoding::DeserializeRaw<QByteArray>(QStringLiteral("AP4")), FormatError);
    EXPECT_THROW(SettingsValueEncoding::DeserializeRaw<std::optional<qint32>>(QStringLiteral("1.0")), FormatError);
    EXPECT_THROW(SettingsValueEncoding::DeserializeRaw<VanrikColor>(QStringLiteral(R"({"A":256})")), FormatError);
}

#include "data/database/ElementTypeTestDatabase.h"
#include "data/json/IconMetaDataContract.h"
#include "utility/Errors.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

TEST(GenericDatabaseServiceTest, ReadDateTime)
{
    ElementTypeTestDatabase t;
    auto r = t.db->ExecuteSelectQuery(QStringLiteral("SELECT NULL, 0, 638000000000000000, 3155378975999999999 + 1;"));
    ASSERT_TRUE(r.Read());
    EXPECT_FALSE(GenericDatabaseService::ReadDateTime(r, 0, DateTimeKind::Utc));
    EXPECT_FALSE(GenericDatabaseService::ReadDateTime(r, 1, DateTimeKind::Utc));
    const auto time = GenericDatabaseService::ReadDateTime(r, 2, DateTimeKind::Utc);
    ASSERT_TRUE(time);
    EXPECT_EQ(time->ticks(), 638000000000000000);
    EXPECT_EQ(time->kind(), DateTimeKind::Utc);
    EXPECT_THROW(GenericDatabaseService::ReadDateTime(r, 3, DateTimeKind::Unspecified), ArgumentOutOfRangeError);
    EXPECT_THROW(GenericDatabaseService(nullptr), ArgumentNullError);
}

TEST(GenericDatabaseServiceTest, JsonColumnsNeverFail)
{
    auto write = [](JsonWriter& w, const IconMetaData& v) { IconMetaDataContract::write(w, v); };
    auto read = [](const JsonElement& e) { return IconMetaDataContract::read(e); };
    const QString none = GenericDatabaseService::SerializeToJSON(std::optional<IconMetaData>(), write);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_FALSE(none.isNull());  // binds as the empty text, not NULL
    IconMetaData metaData;
    metaData.Threshold = 7;
    const QString json = GenericDatabaseService::SerializeToJSON(std::optional(metaData), write);
    EXPECT_EQ(GenericDatabaseService::DeserializeFromJson(json, read), std::optional(metaData));
    for (const NText& text : {NText(), NText(QString()), NText(QStringLiteral("{not json")), NText(QStringLiteral("[]"))})
        EXPECT_EQ(GenericDatabaseService::DeserializeFromJson(text, read), std::nullopt);
    // A value that cannot be written (a lone surrogate) is stored as the empty text.
    metaData.LogoText = QString(QChar(0xD800));
    EXPECT_EQ(GenericDatabaseService::SerializeToJSON(std::optional(metaData), write), QString());
}

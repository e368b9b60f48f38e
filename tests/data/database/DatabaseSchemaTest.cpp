#include "ProjectFileTestSupport.h"

#include <QTemporaryDir>
#include <algorithm>

using namespace vanrik;
using namespace vanrik::test;

namespace {
QStringList sortedLines(const QString& text)
{
    QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Column: name|declared type|not null|default|primary key position.
const char* const kColumns = R"(
Project|Property||0||0
Project|Value||0||0
Floors|Id|INTEGER|0||1
Floors|ShortName|TEXT|0||0
Floors|Background|BLOB|0||0
Floors|SortIndex|INTEGER|0||0
Floors|PlanHash|TEXT|0||0
Floors|PaperSizeMM|TEXT|0||0
Floors|FloorType|INTEGER|1|0|0
Floors|Deleted|INTEGER|0|NULL|0
Floors|Pdf|BLOB|0||0
Floors|PdfName|TEXT|0||0
Floors|PdfImportTime|INTEGER|0|NULL|0
Zones|Name|TEXT|0||0
Zones|Color|TEXT|0||0
Zones|Id|INTEGER|0||1
Zones|Description|TEXT|0||0
Zones|Deleted|INTEGER|0|NULL|0
Zones|IsSensorless|BOOLEAN|0|FALSE|0
Zones|AdditionalDescription|TEXT|0||0
Zones_Floors|Id|INTEGER|0||1
Zones_Floors|Floor|INTEGER|0||0
Zones_Floors|Zone|INTEGER|0||0
Zones_Floors|Origin|TEXT|0||0
Zones_Floors|Points|TEXT|0||0
Zones_Floors|Deleted|INTEGER|0|NULL|0
Zones_Floors|ManualZonePosition|TEXT|0||0
Zones_Floors|LabelAlwaysHidden|TEXT|0||0
PlanElements|Id|INTEGER|0||1
PlanElements|Name|TEXT|0||0
PlanElements|InfoText|TEXT|0||0
PlanElements|SpecialVerificationProperties|TEXT|0||0
PlanElements|AlarmState|TEXT|0||0
PlanElements|ProductName|TEXT|0||0
PlanElements|LocationInRoom|TEXT|0||0
PlanElements|PositionInRoom|INTEGER|0||0
PlanElements|ZonesManualOverride|BOOLEAN|0||0
PlanElements|IsOutside|BOOLEAN|0||0
PlanElements|ConnectedBy|INTEGER|0||0
PlanElements|LocationKoppler|TEXT|0||0
PlanElements|KopplerPositionInRoom|INTEGER|0||0
PlanElements|Koppelpunkt|TEXT|0||0
PlanElements|KopplerISP|TEXT|0||0
PlanElements|KopplerSteuergruppe|TEXT|0||0
PlanElements|ConnectionWiring|INTEGER|0||0
PlanElements|Parent|INTEGER|0||0
PlanElements|ExportID|TEXT|0||0
PlanElements|AlarmStateAbbreviation|TEXT|0||0
PlanElements|Deleted|INTEGER|0|NULL|0
PlanElements|ConnectedByWiringTypUpdated|TEXT|0||0
PlanElements|ConnectionDetailsUpdated|TEXT|0||0
PlanElements|ConnectionDetailsAuthor|TEXT|0||0
PlanElements|ConnectedByWiringTypAuthor|TEXT|0||0
PlanElements|IdentificationCode|TEXT|0|NULL|0
Sensors|Id|INTEGER|0||1
Sensors|PlanElementId|INTEGER|0||0
Sensors|Type|TEXT|0||0
Sensors|DetectorType|INTEGER|0||0
Sensors|AlarmStateColor|TEXT|0||0
Actors|Id|INTEGER|0||1
Actors|PlanElementId|INTEGER|0||0
Actors|Type|TEXT|0||0
Actors|IsAutonomous|BOOLEAN|0|FALSE|0
Sensor_Actor_Connections|Id|INTEGER|0||1
Sensor_Actor_Connections|Sensor|INTEGER|0||0
Sensor_Actor_Connections|Actor|INTEGER|0||0
PlanElementLocation|Id|INTEGER|0||1
PlanElementLocation|PlanElementId|INTEGER|0||0
PlanElementLocation|FloorId|INTEGER|0||0
PlanElementLocation|Point|TEXT|0||0
PlanElements_Zones_Connections|PlanElement|INTEGER|1||0
PlanElements_Zones_Connections|Zone|INTEGER|1||0
PlanElements_Zones_Connections|Id|INTEGER|1||1
PlanElementTypes|Id|INTEGER|1||1
PlanElementTypes|Abbreviation|TEXT|0||0
PlanElementTypes|Identifier|TEXT|0||0
PlanElementTypes|InfoText|TEXT|0||0
PlanElementTypes|Name|TEXT|0||0
PlanElementTypes|DefaultAlarmState|TEXT|0||0
PlanElementTypes|Global|INTEGER|0||0
PlanElementTypes|IconPath|TEXT|0||0
PlanElementTypes|Icon|BLOB|0||0
PlanElementTypes|Hidden|INTEGER|0||0
PlanElementTypes|DefaultConnectedByWiringType|INTEGER|1|0|0
PlanElementTypes|AddedToProject|INTEGER|1|1|0
PlanElementTypes|IconMetaData|TEXT|0||0
PlanElementTypes|ConfigurationVersion|INTEGER|1|0|0
PlanElementTypes|ActorCategoryId|INTEGER|0||0
PlanElementTypes|Availability|TEXT|0||0
SensorTypes|SensorTypeId|INTEGER|0||1
SensorTypes|IsWaterRelated|INTEGER|0||0
SensorTypes|DetectorType|INTEGER|0||0
SensorTypes|PlanElementTypeId|INTEGER|0||0
Actortypes|ActortypeId|INTEGER|0||1
Actortypes|PlanElementTypeId|INTEGER|0||0
ActorCategories|ActorCategoryId|INTEGER|0||1
ActorCategories|Name|TEXT|0||0
ActorCategories|SortIndex|INTEGER|0||0
ActorCategories|Hidden|INTEGER|0||0
Tags|TagId|INTEGER|1||1
Tags|Name|TEXT|1||0
Tags|Type|TEXT|1||0
Tags|Deleted|INTEGER|0|NULL|0
Tag_Elements|TagId|INTEGER|0||0
Tag_Elements|PlanElementId|INTEGER|0||0
Systems|VanrikSystemId|INTEGER|1||1
Systems|ActorCategory|INTEGER|0|NULL|0
Systems|TagId|INTEGER|1||0
Systems|OnSiteKey|TEXT|0|NULL|0
Comments|Id|VARCHAR(255)|0||1
Comments|CommentType|INTEGER|0|0|0
Comments|ElementId|INTEGER|0||0
Comments|Message|TEXT|1||0
Comments|IsChecked|INTEGER|0|0|0
Comments|IsDeleted|INTEGER|0|NULL|0
Comments|Created|INTEGER|0|0|0
Comments|Imported|INTEGER|0|NULL|0
Comments|Author|TEXT|0|'System'|0
Comments|UserMail|TEXT|0|''|0
Comments|Tokens|TEXT|0||0
Attachments|Id|VARCHAR(255)|0||1
Attachments|AttachmentType|INTEGER|0|0|0
Attachments|ElementId|INTEGER|0||0
Attachments|IsPrimary|INTEGER|0|0|0
Attachments|Title|TEXT|0|''|0
Attachments|Created|INTEGER|0|NULL|0
Attachments|IsDeleted|INTEGER|0|NULL|0
Attachments|Data|BLOB|0|NULL|0
Attachments|FileName|TEXT|0|''|0
Attachments|MimeType|TEXT|0|''|0
PlanFlags|Id|INTEGER|0||1
PlanFlags|FloorId|INTEGER|1||0
PlanFlags|PositionX|REAL|1||0
PlanFlags|PositionY|REAL|1||0
PlanFlags|Created|INTEGER|0|NULL|0
PlanFlags|Deleted|INTEGER|0|NULL|0
)";

// Foreign key: table|column|parent table|parent column|on update|on delete.
const char* const kForeignKeys = R"(
Actors|PlanElementId|PlanElements|Id|NO ACTION|CASCADE
Actortypes|PlanElementTypeId|PlanElementTypes|Id|RESTRICT|CASCADE
PlanElementLocation|FloorId|Floors|Id|NO ACTION|CASCADE
PlanElementLocation|PlanElementId|PlanElements|Id|NO ACTION|CASCADE
PlanElementTypes|ActorCategoryId|ActorCategories|ActorCategoryId|NO ACTION|NO ACTION
PlanElements|Parent|PlanElements|Id|RESTRICT|CASCADE
PlanElements_Zones_Connections|PlanElement|PlanElements|Id|NO ACTION|CASCADE
PlanElements_Zones_Connections|Zone|Zones|Id|NO ACTION|CASCADE
PlanFlags|FloorId|Floors|Id|NO ACTION|CASCADE
Sensor_Actor_Connections|Actor|Actors|Id|NO ACTION|CASCADE
Sensor_Actor_Connections|Sensor|Sensors|Id|NO ACTION|CASCADE
SensorTypes|PlanElementTypeId|PlanElementTypes|Id|RESTRICT|CASCADE
Sensors|PlanElementId|PlanElements|Id|NO ACTION|CASCADE
Systems|ActorCategory|ActorCategories|ActorCategoryId|NO ACTION|SET NULL
Systems|TagId|Tags|TagId|NO ACTION|CASCADE
Tag_Elements|PlanElementId|PlanElements|Id|NO ACTION|CASCADE
Tag_Elements|TagId|Tags|TagId|NO ACTION|CASCADE
Zones_Floors|Floor|Floors|Id|NO ACTION|CASCADE
Zones_Floors|Zone|Zones|Id|NO ACTION|CASCADE
)";

// Index: origin (c: CREATE INDEX, u: UNIQUE, pk: primary key)|name of a created index|table|unique|partial|columns.
const char* const kIndexes = R"(
c|SensorActuator_SensorIndex|Sensor_Actor_Connections|0|0|Sensor
c|ElementIndex|PlanElements_Zones_Connections|0|0|PlanElement
c|Actors_PlanELementId|Actors|0|0|PlanElementId
c|Sensors_PlanELementId|Sensors|0|0|PlanElementId
c|PlanElementLocation_PlanElement|PlanElementLocation|0|0|PlanElementId
c|PlanElements_IdentificationCode|PlanElements|1|1|IdentificationCode
c|Comments_ElementId_CommentType|Comments|0|0|ElementId,CommentType
u||Project|1|0|Property
u||PlanElements_Zones_Connections|1|0|PlanElement,Zone
u||PlanElementTypes|1|0|Id
u||PlanElementTypes|1|0|Identifier
u||SensorTypes|1|0|SensorTypeId
u||Actortypes|1|0|ActortypeId
u||ActorCategories|1|0|ActorCategoryId
u||Tags|1|0|Name
u||Tag_Elements|1|0|TagId,PlanElementId
u||Systems|1|0|TagId
pk||Comments|1|0|Id
pk||Attachments|1|0|Id
)";
} // namespace

TEST(DatabaseSchema, MigrationsAscendAndComeNewOnEveryCall)
{
    const auto migrations = DatabaseSchema().GetMigrations();
    std::vector<int> numbers;
    for (const auto& m : migrations)
        numbers.push_back(m.VersionNumber);
    std::vector<int> expected;
    for (int v = 1; v <= 16; ++v)
        expected.push_back(v);
    for (int v = 100; v <= 111; ++v)
        expected.push_back(v);
    for (int v = 200; v <= 213; ++v)
        if (v != 211)
            expected.push_back(v);
    for (int v = 300; v <= 305; ++v)
        expected.push_back(v);
    EXPECT_EQ(numbers, expected);

    std::vector<int> withForeignKeysOff;
    for (const auto& m : migrations)
        if (m.DisableForeignKeysForMigration)
            withForeignKeysOff.push_back(m.VersionNumber);
    EXPECT_EQ(withForeignKeysOff, (std::vector<int>{202, 212, 300}));
    EXPECT_FALSE(migrations.front() == DatabaseSchema().GetMigrations().front()); // a new list each time
}

TEST(DatabaseSchema, ANewFileHasTheFinalSchema)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("New.vanrik"));
    {
        ProjectFile project(path, false, true);
        EXPECT_EQ(project.initialize(), 0);
        runSync(project.db->CompleteCreation());
        project.db->Dispose();
    }
    EXPECT_EQ(sqliteCli(path, QStringLiteral("PRAGMA application_id; PRAGMA user_version;")),
              QStringLiteral("1397425463\n305"));

    const QString tables = sqliteCli(path, QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name;"));
    EXPECT_EQ(tables.split(u'\n').size(), 20);

    // Column order matters, so the rows are compared in physical order, table by table.
    QStringList columns;
    for (const QString& table : tables.split(u'\n'))
        columns += sqliteCli(path, QStringLiteral("SELECT '%1', name, type, \"notnull\", dflt_value, pk FROM pragma_table_info('%1');")
                                       .arg(table))
                       .split(u'\n');
    QStringList expectedColumns = QString::fromUtf8(kColumns).split(u'\n', Qt::SkipEmptyParts);
    auto byTable = [](const QStringList& lines, const QString& table) {
        QStringList out;
        for (const QString& l : lines)
            if (l.section(u'|', 0, 0) == table)
                out << l;
        return out;
    };
    for (const QString& table : tables.split(u'\n'))
        EXPECT_EQ(byTable(columns, table), byTable(expectedColumns, table)) << table.toStdString();
    EXPECT_EQ(columns.size(), expectedColumns.size());

    EXPECT_EQ(sortedLines(sqliteCli(path, QStringLiteral(
                  "SELECT m.name, f.\"from\", f.\"table\", f.\"to\", f.on_update, f.on_delete "
                  "FROM sqlite_master m, pragma_foreign_key_list(m.name) f WHERE m.type = 'table';"))),
              sortedLines(QString::fromUtf8(kForeignKeys)));

    EXPECT_EQ(sortedLines(sqliteCli(path, QStringLiteral(
                  "SELECT il.origin, CASE il.origin WHEN 'c' THEN il.name ELSE '' END, m.name, il.\"unique\", il.partial, "
                  "(SELECT group_concat(ii.name) FROM pragma_index_info(il.name) ii) "
                  "FROM sqlite_master m, pragma_index_list(m.name) il WHERE m.type = 'table';"))),
              sortedLines(QString::fromUtf8(kIndexes)));

    EXPECT_EQ(sqliteCli(path, QStringLiteral("SELECT TagId, Name, Type, Deleted FROM Tags;")),
              QStringLiteral("1|_vanrik_favorite|TEXT|"));
    EXPECT_EQ(sqliteCli(path, QStringLiteral(
                  "SELECT Property, Value GLOB '[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]-"
                  "[0-9a-f][0-9a-f][0-9a-f][0-9a-f]-4[0-9a-f][0-9a-f][0-9a-f]-[89ab][0-9a-f][0-9a-f][0-9a-f]-*', "
                  "length(Value) FROM Project;")),
              QStringLiteral("ProjectID|1|36"));
    EXPECT_EQ(sqliteCli(path, QStringLiteral("PRAGMA integrity_check;")), QStringLiteral("ok"));
    EXPECT_EQ(sqliteCli(path, QStringLiteral("PRAGMA foreign_key_check;")), QString());
}

#include "common/TestSupport.h"
#include "data/config/VanrikConfig.h"
#include "utility/Errors.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace vanrik;
using vanrik::test::shippedAssets;

namespace {

const char* kSensorRequired = R"("IconPath": "i", "DefaultAlarmState": "Alarm", "Identifier": "11111111-2222-3333-4444-555555555555", "InfoText": null, "Abbreviation": "OM", "Name": "Rauchmelder")";

std::optional<VanrikConfig> read(const QString& json) { return VanrikConfig::parse(json.toUtf8()); }

ConfigSensorType sensorWith(const QString& extra)
{
    const auto c = read(QStringLiteral(R"({"Sensortypes": [{%1%2}]})").arg(kSensorRequired, extra));
    return c->Sensortypes->at(0);
}

} // namespace

TEST(VanrikConfigTest, EmptyObjectAndNull)
{
    const auto empty = read(QStringLiteral("{}"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->SchemaUrl, QStringLiteral("../config_default.schema.json"));
    EXPECT_TRUE(empty->LegacyIcons.isEmpty());
    EXPECT_FALSE(empty->Actortypes);
    EXPECT_FALSE(empty->Sensortypes);
    EXPECT_FALSE(read(QStringLiteral("null")));
    // A byte-order mark is skipped.
    EXPECT_TRUE(VanrikConfig::parse(QByteArray("\xEF\xBB\xBF{}")));
}

TEST(VanrikConfigTest, SensorWithOnlyRequiredKeysGetsDefaults)
{
    const auto s = sensorWith(QString());
    EXPECT_EQ(s.DetectorTyp, DetectorType::AM);
    EXPECT_FALSE(s.IsWaterRelated || s.AddedToProject || s.Hidden || s.Global);
    EXPECT_EQ(s.DefaultConnectedByWiringType, WiringType::NotSpecified);
    EXPECT_EQ(s.ConfigurationVersion, 0);
    EXPECT_EQ(s.TargetRegion, ElementTargetRegion::DeDeOrDeCH);
    EXPECT_EQ(s.Availability, PlanElementTypeAvailability::AllProjects);
    EXPECT_FALSE(s.InfoText.has_value());
    EXPECT_EQ(s.toString().left(40), QStringLiteral("ConfigSensorType { IconPath = i, Default"));
}

TEST(VanrikConfigTest, ValuesThatRead)
{
    struct Case { const char* extra; ElementTargetRegion region; DetectorType detector; int availability; };
    const Case cases[] = {
        {R"(, "TargetRegion": "DeCh")", ElementTargetRegion::DeCh, DetectorType::AM, 0},
        {R"(, "TargetRegion": " dech ")", ElementTargetRegion::DeCh, DetectorType::AM, 0},
        {R"(, "TargetRegion": 2)", ElementTargetRegion::DeCh, DetectorType::AM, 0},
        {R"(, "TargetRegion": "2")", ElementTargetRegion::DeCh, DetectorType::AM, 0},
        {R"(, "DetectorTyp": "NAM")", ElementTargetRegion::DeDeOrDeCH, DetectorType::NAM, 0},
        {R"(, "DetectorTyp": "nam")", ElementTargetRegion::DeDeOrDeCH, DetectorType::AM, 0},
        {R"(, "DetectorTyp": "XY", "Unknown": [1, {"a": 2}])", ElementTargetRegion::DeDeOrDeCH, DetectorType::AM, 0},
        {R"(, "Availability": 7)", ElementTargetRegion::DeDeOrDeCH, DetectorType::AM, 7},
        {R"(, "Availability": "QuilletOnly")", ElementTargetRegion::DeDeOrDeCH, DetectorType::AM, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra);
        const auto s = sensorWith(QString::fromUtf8(c.extra));
        EXPECT_EQ(s.TargetRegion, c.region);
        EXPECT_EQ(s.DetectorTyp, c.detector);
        EXPECT_EQ(int(s.Availability), c.availability);
    }
}

TEST(VanrikConfigTest, ContentThatFailsTheWholeRead)
{
    const char* cases[] = {
        R"({"Sensortypes": [{"IconPath": "i", "DefaultAlarmState": null, "InfoText": null, "Abbreviation": null, "Name": null}]})",
        R"({"Sensortypes": [{"IconPath": "i", "DefaultAlarmState": null, "Identifier": "11111111-2222-3333-4444-555555555555", "InfoText": null, "Abbreviation": null, "name": "x"}]})",
        R"({"Actortypes": [{"IconPath": "i", "DefaultAlarmState": null, "Identifier": "11111111-2222-3333-4444-555555555555", "InfoText": null, "Abbreviation": null, "Name": null}]})",
        R"({"Sensortypes": [{"IconPath": "i", "DefaultAlarmState": null, "Identifier": "11111111-2222-3333-4444-555555555555", "InfoText": null, "Abbreviation": null, "Name": null, "DefaultConnectedByWiringType": null}]})",
        R"({"Sensortypes": [{"IconPath": "i", "DefaultAlarmState": null, "Identifier": "11111111-2222-3333-4444-555555555555", "InfoText": null, "Abbreviation": null, "Name": null, "DetectorTyp": 1}]})",
        R"({"Sensortypes": [{"IconPath": "i", "DefaultAlarmState": null, "Identifier": "11111111-2222-3333-4444-555555555555", "InfoText": null, "Abbreviation": null, "Name": null, "TargetRegion": "Mars"}]})",
        R"({"$schema": null})",
        R"({"Sensortypes": [null]})",
        R"({"Sensortypes": [], })",
    };
    for (const char* json : cases) {
        SCOPED_TRACE(json);
        EXPECT_THROW(VanrikConfig::parse(QByteArray(json)), VanrikError);
    }
}

TEST(VanrikConfigTest, ActuatorCategoryMayBeNull)
{
    const auto c = read(QStringLiteral(R"({"Actortypes": [{"Category": null, %1}]})").arg(kSensorRequired));
    EXPECT_FALSE(c->Actortypes->at(0).Category.has_value());
}

TEST(VanrikConfigTest, ShippedCatalogueReadsAndHoldsTheFixedTypes)
{
    QFile file(QDir(shippedAssets()).filePath(QStringLiteral("config_default.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto c = VanrikConfig::parse(file.readAll());
    ASSERT_TRUE(c && c->Sensortypes && c->Actortypes);
    auto actuator = [&](const char* id) -> const ConfigActorType* {
        for (const auto& a : *c->Actortypes)
            if (a.Identifier == Guid::parse(QString::fromLatin1(id)))
                return &a;
        return nullptr;
    };
    auto sensor = [&](const char* id) -> const ConfigSensorType* {
        for (const auto& s : *c->Sensortypes)
            if (s.Identifier == Guid::parse(QString::fromLatin1(id)))
                return &s;
        return nullptr;
    };
    for (const char* panel : {"94414651-836e-4309-b2b8-138888e80a87", "56c545c6-3b37-4bca-9305-ebeca3daa31b",
                              "be4d94d6-edaa-4e93-ad6c-9ce26c5c4bc2"}) {
        const auto* a = actuator(panel);
        ASSERT_TRUE(a) << panel;
        EXPECT_EQ(a->Category, NText(QStringLiteral("Brandmeldeanlagen")));
    }
    EXPECT_EQ(actuator("be4d94d6-edaa-4e93-ad6c-9ce26c5c4bc2")->Availability, PlanElementTypeAvailability::QuilletOnly);
    EXPECT_TRUE(actuator("393e075e-1a92-4e4b-9ae5-04535e7b5570"));
    for (const char* s : {"ec2a999b-3541-4619-a97d-6a16aa0145ab", "96ef30f4-6be7-4dcf-bb7a-8815154d85c6",
                          "cf951310-14e0-41bf-9c58-0357617034c5"})
        EXPECT_TRUE(sensor(s)) << s;
}

#include "data/model/Project.h"
#include "data/model/ProjectPropertyInfo.h"
#include "data/model/PropertyRecorder.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

TEST(ProjectTest, NotifiesOnlyRealChanges)
{
    Project p;
    PropertyRecorder r(p);
    EXPECT_EQ(p.Region(), QStringLiteral("de-DE"));
    p.setRegion(QStringLiteral("de-CH"));
    EXPECT_EQ(p.Region(), QStringLiteral("de-CH"));

    p.setObjectName(QStringLiteral("Halle 3"));
    p.setObjectName(QStringLiteral("Halle 3"));

    p.setMarkedAsFinal(DateTime(2025, 3, 1));
    p.setMarkedAsFinal(std::nullopt);

    EXPECT_EQ(r.names, QStringList({QStringLiteral("Region"), QStringLiteral("ObjectName"),
                                    QStringLiteral("MarkedAsFinal"), QStringLiteral("MarkedAsFinal")}));
}

TEST(ProjectTest, PropertyTableCoversEveryStoredProperty)
{
    QStringList names;
    for (const auto& info : ProjectPropertyInfo::All()) {
        names << info.Name;
        EXPECT_EQ(info.DatabaseName, info.Name);
    }
    EXPECT_EQ(names, QStringList({"ObjectName", "ObjectAddress", "ObjectUse", "OperatorName", "OperatorAddress",
                                  "ClientName", "ClientAddress", "UserVersion", "MarkedAsFinal", "SystemsRuleEnabled",
                                  "ProjectWithoutBMZ", "ProjectID", "ShowDescriptionInPlanIndex", "Region",
                                  "ShowDetectorTypeForSensors", "IsQuilletProject"}));
    EXPECT_EQ(ProjectPropertyInfo::GetDatabaseName(u"Nope"), QStringLiteral(""));

    // Every accessor pair reaches its own property: set each through the table and read it back.
    Project p;
    for (const auto& info : ProjectPropertyInfo::All()) {
        ProjectValue v;
        switch (info.Kind) {
        case ProjectValueKind::Text: v = info.Name + u'!'; break;
        case ProjectValueKind::DateTime: v = DateTime(2020, 1, 1); break;
        case ProjectValueKind::Bool: v = true; break;
        case ProjectValueKind::Guid: v = Guid::newGuid(); break;
        }
        info.Set(p, v);
        EXPECT_EQ(info.Get(p), v) << info.Name.toStdString();
    }
}

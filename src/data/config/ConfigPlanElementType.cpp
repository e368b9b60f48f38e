#include "data/config/ConfigPlanElementType.h"

#include "data/config/ConfigEntryNames.h"
#include "data/model/PlanElementType.h"

namespace vanrik {

namespace {
QString textOf(const NText& t) { return t.value_or(QString()); }
QString boolText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }
} // namespace

bool ConfigPlanElementType::operator==(const ConfigPlanElementType& o) const
{
    return ordinalEquals(IconPath, o.IconPath) && ordinalEquals(DefaultAlarmState, o.DefaultAlarmState)
        && Identifier == o.Identifier && ordinalEquals(InfoText, o.InfoText)
        && ordinalEquals(Abbreviation, o.Abbreviation) && ordinalEquals(Name, o.Name)
        && DefaultConnectedByWiringType == o.DefaultConnectedByWiringType
        && ConfigurationVersion == o.ConfigurationVersion && AddedToProject == o.AddedToProject
        && Hidden == o.Hidden && Global == o.Global && TargetRegion == o.TargetRegion
        && Availability == o.Availability;
}

QString ConfigPlanElementType::memberText() const
{
    return QStringLiteral("IconPath = %1, DefaultAlarmState = %2, Identifier = %3, InfoText = %4, Abbreviation = %5, "
                          "Name = %6, DefaultConnectedByWiringType = %7, ConfigurationVersion = %8, "
                          "AddedToProject = %9, Hidden = %10, Global = %11, TargetRegion = %12, Availability = %13")
        .arg(textOf(IconPath), textOf(DefaultAlarmState), Identifier.toString(), textOf(InfoText),
             textOf(Abbreviation), textOf(Name),
             JsonTextEnum::nameOf(DefaultConnectedByWiringType, ConfigEntryNames::kWiring),
             QString::number(ConfigurationVersion), boolText(AddedToProject))
        .arg(boolText(Hidden), boolText(Global), JsonTextEnum::nameOf(TargetRegion, ConfigEntryNames::kTargetRegion),
             JsonTextEnum::nameOf(Availability, ConfigEntryNames::kAvailability));
}

void ConfigPlanElementType::fillBase(PlanElementType& t) const
{
    t.setHidden(Hidden);
    t.setAddedToProject(AddedToProject);
    t.setIconPath(IconPath);
    t.setDefaultAlarmState(DefaultAlarmState);
    t.setGlobal(Global);
    t.setName(Name);
    t.setAbbreviation(Abbreviation);
    t.setInfoText(InfoText);
    t.setDefaultConnectedByWiringType(DefaultConnectedByWiringType);
    t.setConfigurationVersion(ConfigurationVersion);
}

void ConfigPlanElementType::fillAvailability(PlanElementType& t) const
{
    t.setAvailability(Availability);
}

} // namespace vanrik

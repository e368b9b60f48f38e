#include "data/export/GenerateCSV.h"

#include "data/export/CsvWriter.h"
#include "data/model/Actor.h"
#include "data/model/ConnectionTypeExtensions.h"
#include "data/model/PlanElement.h"
#include "data/model/PlanElementType.h"
#include "data/model/PositionInRoomExtensions.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/model/WiringTypeExtensions.h"
#include "data/repositories/IElementRepository.h"
#include "data/strings/Resources.h"
#include "utility/Errors.h"

namespace vanrik {

namespace {

constexpr const char16_t* kColumns[] = {
    u"GenerateCSV_Column_Name",
    u"GenerateCSV_Column_Type",
    u"GenerateCSV_Column_Product",
    u"GenerateCSV_Column_Location",
    u"GenerateCSV_Column_PositionInRoom",
    u"GenerateCSV_Column_Floor",
    u"GenerateCSV_Column_SpecialVerification",
    u"GenerateCSV_Column_AlarmState",
    u"GenerateCSV_Column_CouplerLocation",
    u"GenerateCSV_Column_CouplingPoint",
    u"GenerateCSV_Column_ASP",
    u"GenerateCSV_Column_ControlGroup",
    u"GenerateCSV_Column_TransmissionPath",
    u"GenerateCSV_Column_Connection",
    u"GenerateCSV_Column_IsOutside",
    u"GenerateCSV_Column_CouplerPositionInRoom",
    u"GenerateCSV_Column_System",
    u"GenerateCSV_Column_Marked",
    u"GenerateCSV_Column_ExportId",
};

void requireRepository(const IElementRepository* repo)
{
    if (!repo)
        throw ArgumentNullError(QStringLiteral("repo"));
}

QString flag(bool value) { return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

} // namespace

QStringList GenerateCSV::Headers()
{
    QStringList headers;
    for (const char16_t* key : kColumns)
        headers << Resources::Text(key);
    return headers;
}

std::vector<NText> GenerateCSV::PlanElementProperties(const PlanElement& e)
{
    const auto& type = e.ElementType();
    const auto system = e.MainSystem();
    return {
        e.Number(),
        type ? type->Name() : NText(),
        e.ProductName(),
        e.LocationInRoom(),
        PositionInRoomExtensions::ShortLabels().value(e.PositionInRoom()),
        e.CommaFormattedFloorNames(),
        e.SpecialVerificationProperties(),
        e.AlarmState(),
        // The coupler's details are written whatever the connection, so a list read back keeps them.
        e.LocationKoppler(),
        e.Koppelpunkt(),
        e.KopplerISP(),
        e.KopplerSteuergruppe(),
        WiringTypeExtensions::ShortLabels().value(e.ConnectedByWiringTyp()),
        ConnectionTypeExtensions::Labels().value(e.ConnectedBy()),
        flag(e.IsOutside()),
        PositionInRoomExtensions::ShortLabels().value(e.KopplerPositionInRoom()),
        system ? NText(system->Name()) : NText(),
        flag(e.IsFavorite()),
        e.ExportId().toString(),
    };
}

void GenerateCSV::ExportSensorList(const IElementRepository* repo, QIODevice& device)
{
    requireRepository(repo);
    const auto sensors = repo->GetListOfSensors();
    ExportPlanElementList(std::vector<std::shared_ptr<PlanElement>>(sensors.begin(), sensors.end()), device);
}

void GenerateCSV::ExportActuatorList(const IElementRepository* repo, QIODevice& device)
{
    requireRepository(repo);
    const auto actuators = repo->GetListOfActuators();
    ExportPlanElementList(std::vector<std::shared_ptr<PlanElement>>(actuators.begin(), actuators.end()), device);
}

void GenerateCSV::ExportPlanElementList(const std::vector<std::shared_ptr<PlanElement>>& elements, QIODevice& device)
{
    CsvWriter csv(device);
    for (const QString& header : Headers())
        csv.WriteField(header);
    csv.NextRecord();
    for (const auto& element : elements) {
        if (!element)
            continue;
        for (const NText& value : PlanElementProperties(*element))
            csv.WriteField(value);
        csv.NextRecord();
    }
    csv.Close();
}

void GenerateCSV::ExportConnectionList(const IElementRepository* repo, QIODevice& device)
{
    requireRepository(repo);
    const auto actuators = repo->GetListOfActuators();
    const auto sensors = repo->GetListOfSensors();
    CsvWriter csv(device);
    csv.WriteField(QStringLiteral("S\\A"));
    for (const auto& actuator : actuators)
        csv.WriteField(actuator ? actuator->Number() : NText());
    csv.NextRecord();
    for (const auto& sensor : sensors) {
        if (!sensor)
            continue;
        csv.WriteField(sensor->Number());
        // Only the sensor's own set counts: a connection to a child actuator does not mark its parent.
        const auto& related = sensor->RelatedElements();
        for (const auto& actuator : actuators)
            csv.WriteField(actuator && related.Contains(actuator) ? QStringLiteral("X") : QString());
        csv.NextRecord();
    }
    csv.Close();
}

} // namespace vanrik

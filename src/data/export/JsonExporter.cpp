#include "data/export/JsonExporter.h"

#include "data/json/ExportDocumentContracts.h"
#include "data/model/Actor.h"
#include "data/model/CommonStringFormatters.h"
#include "data/model/Floor.h"
#include "data/model/Sensor.h"
#include "data/model/Zone.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "utility/Errors.h"

#include <QCollator>
#include <QIODevice>
#include <QLocale>
#include <algorithm>

namespace vanrik {

namespace {

// Zones as people read their names: natural keys ("Z9" before "Z10") in the order of the user-interface
// language; equal keys keep the repository's order.
QList<std::shared_ptr<Zone>> zonesInNaturalOrder(const IZoneRepository& repository)
{
    QList<std::shared_ptr<Zone>> zones = repository.GetList(nullptr);
    zones.removeAll(nullptr);
    QCollator collator{QLocale()};
    std::vector<std::pair<QString, std::shared_ptr<Zone>>> keyed;
    for (const auto& zone : zones)
        keyed.emplace_back(CommonStringFormatters::ToOrderable(zone->Name()), zone);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&collator](const auto& a, const auto& b) { return collator.compare(a.first, b.first) < 0; });
    QList<std::shared_ptr<Zone>> sorted;
    for (auto& [key, zone] : keyed)
        sorted << zone;
    return sorted;
}

std::vector<std::shared_ptr<VanrikSystem>> systemsOf(const ITagRepository& tags)
{
    std::vector<std::shared_ptr<VanrikSystem>> systems;
    for (const auto& tag : tags.GetTags())
        if (auto system = std::dynamic_pointer_cast<VanrikSystem>(tag))
            systems.push_back(std::move(system));
    return systems;
}

template <typename Record, typename Element>
std::vector<Record> recordsOf(const std::vector<std::shared_ptr<Element>>& elements)
{
    std::vector<Record> records;
    records.reserve(elements.size());
    for (const auto& element : elements)
        if (element)
            records.emplace_back(*element, true);
    return records;
}

template <typename Document>
void fillCommonLists(Document& d, const IElementTypeRepository& types, const ITagRepository& tags)
{
    d.Systems = systemsOf(tags);
    d.ActuatorTypes = types.Actortypes().toVector();
    d.SensorTypes = types.Sensortypes().toVector();
    d.Version = QStringLiteral("1.0");
}

} // namespace

JsonExporter::JsonExporter(std::shared_ptr<IElementRepository> elements, std::shared_ptr<IElementTypeRepository> types,
                           std::shared_ptr<ITagRepository> tags, std::shared_ptr<IFloorRepository> floors,
                           std::shared_ptr<IZoneRepository> zones)
    : m_elements(std::move(elements)), m_types(std::move(types)), m_tags(std::move(tags)), m_floors(std::move(floors)),
      m_zones(std::move(zones))
{
    if (!m_elements)
        throw ArgumentNullError(QStringLiteral("elements"));
    if (!m_types)
        throw ArgumentNullError(QStringLiteral("types"));
    if (!m_tags)
        throw ArgumentNullError(QStringLiteral("tags"));
    if (!m_floors)
        throw ArgumentNullError(QStringLiteral("floors"));
    if (!m_zones)
        throw ArgumentNullError(QStringLiteral("zones"));
}

JsonExportDocument JsonExporter::CreateDocument() const
{
    JsonExportDocument d;
    std::vector<ZoneDTO> zones;
    for (const auto& zone : zonesInNaturalOrder(*m_zones))
        zones.emplace_back(*zone);
    d.Zones = std::move(zones);
    fillCommonLists(d, *m_types, *m_tags);
    d.Actuators = recordsOf<PlanElementDTO>(m_elements->GetListOfActuators());
    d.Sensors = recordsOf<PlanElementDTO>(m_elements->GetListOfSensors());
    return d;
}

JsonExportDocumentPrivate JsonExporter::CreatePrivateDocument() const
{
    JsonExportDocumentPrivate d;
    std::vector<ZonePrivateDTO> zones;
    for (const auto& zone : zonesInNaturalOrder(*m_zones))
        zones.emplace_back(*zone);
    d.Zones = std::move(zones);
    fillCommonLists(d, *m_types, *m_tags);
    // Children are elements of their own here, each marked as a child.
    d.Actuators = recordsOf<PlaneElementPrivateDTO>(m_elements->GetActuatorsAndChildActuators());
    d.Sensors = recordsOf<PlaneElementPrivateDTO>(m_elements->GetSensorsAndChildSensors());
    d.ActuatorCategories = m_types->ActorCategories().toVector();
    std::vector<FloorDTO> floors;
    for (const auto& floor : m_floors->AllFloors())
        if (floor)
            floors.emplace_back(*floor);
    d.Floors = std::move(floors);
    return d;
}

QByteArray JsonExporter::bytes(bool internalForm) const
{
    return internalForm ? ExportDocumentContracts::ToUtf8(CreatePrivateDocument())
                        : ExportDocumentContracts::ToUtf8(CreateDocument());
}

QString JsonExporter::CreateElementsJson(bool internalForm) const
{
    return QString::fromUtf8(bytes(internalForm));
}

void JsonExporter::CreateDocumentContent(QIODevice& stream, bool internalForm) const
{
    const QByteArray content = bytes(internalForm);
    if (stream.write(content) != content.size())
        throw IOError(QStringLiteral("Could not write the JSON export: %1").arg(stream.errorString()));
}

} // namespace vanrik

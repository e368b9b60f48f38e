#include "data/repositories/ModelSnapshot.h"

#include "data/model/Actor.h"
#include "data/model/ActorCategory.h"
#include "data/model/Actortype.h"
#include "data/model/ElementTag.h"
#include "data/model/Floor.h"
#include "data/model/Project.h"
#include "data/model/Sensor.h"
#include "data/model/Sensortype.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/IProjectRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/repositories/SnapshotElementRepository.h"
#include "data/repositories/SnapshotElementTypeRepository.h"
#include "data/repositories/SnapshotFloorRepository.h"
#include "data/repositories/SnapshotProjectRepository.h"
#include "data/repositories/SnapshotTagRepository.h"
#include "data/repositories/SnapshotZoneRepository.h"

namespace vanrik {

namespace {

template <typename T, typename Map>
std::shared_ptr<T> snapshotCopyFound(const Map& copies, const T* original)
{
    return std::static_pointer_cast<T>(copies.value(original));
}

template <typename Copy, typename List, typename Make>
std::vector<std::shared_ptr<Copy>> snapshotCopiesOf(const List& originals, Make&& make)
{
    std::vector<std::shared_ptr<Copy>> copies;
    copies.reserve(std::size_t(originals.size()));
    for (const auto& original : originals)
        if (auto copy = std::static_pointer_cast<Copy>(make(original)))
            copies.push_back(std::move(copy));
    return copies;
}

// A repository of the snapshot that keeps the whole snapshot alive.
template <typename Interface, typename Repository>
std::shared_ptr<Interface> snapshotRepository(const std::shared_ptr<ModelSnapshot>& owner,
                                              const std::unique_ptr<Repository>& repository)
{
    return repository ? std::shared_ptr<Interface>(owner, repository.get()) : nullptr;
}

} // namespace

ModelSnapshot::ModelSnapshot() = default;

ModelSnapshot::~ModelSnapshot() = default;

NotSupportedError ModelSnapshot::Refusal()
{
    return NotSupportedError(QStringLiteral("A snapshot of the model cannot be changed."));
}

std::shared_ptr<ModelSnapshot> ModelSnapshot::Take(const Sources& sources)
{
    std::shared_ptr<ModelSnapshot> s(new ModelSnapshot());
    // The repositories' lists first, so that the copies come in the repositories' order; whatever else the
    // elements and zones link to is copied when first met.
    if (sources.floors) {
        QList<std::shared_ptr<Floor>> floors;
        for (const auto& floor : sources.floors->AllFloors())
            if (auto copy = s->copyFloor(floor))
                floors.append(std::move(copy));
        s->m_floorRepository = std::make_unique<SnapshotFloorRepository>(
            std::move(floors), s->copyFloor(sources.floors->Drawer()), sources.floors->GetPaperSize(),
            sources.floors->GetCanvasDimensions());
    }
    if (sources.types) {
        const auto copyType = [&s](const auto& type) { return s->copyType(type); };
        auto categories = snapshotCopiesOf<ActorCategory>(sources.types->ActorCategories().toVector(),
                                                  [&s](const auto& c) { return s->copyCategory(c); });
        auto sensortypes = snapshotCopiesOf<Sensortype>(sources.types->Sensortypes().toVector(), copyType);
        auto actortypes = snapshotCopiesOf<Actortype>(sources.types->Actortypes().toVector(), copyType);
        s->m_typeRepository = std::make_unique<SnapshotElementTypeRepository>(
            std::move(sensortypes), std::move(actortypes), std::move(categories));
    }
    if (sources.zones) {
        const auto copyZone = [&s](const auto& zone) { return s->copyZone(zone); };
        const auto zones = snapshotCopiesOf<Zone>(sources.zones->GetList(nullptr), copyZone);
        const auto deleted = snapshotCopiesOf<Zone>(sources.zones->DeletedZones(), copyZone);
        s->m_zoneRepository = std::make_unique<SnapshotZoneRepository>(QList<std::shared_ptr<Zone>>(zones.begin(), zones.end()),
                                                                       QList<std::shared_ptr<Zone>>(deleted.begin(), deleted.end()));
    }
    if (sources.tags)
        s->m_tagRepository = std::make_unique<SnapshotTagRepository>(
            snapshotCopiesOf<ElementTag>(sources.tags->GetTags(), [&s](const auto& tag) { return s->copyTag(tag); }));
    if (sources.elements) {
        const auto copyElement = [&s](const auto& element) { return s->elementCopy(element); };
        const auto sensorsAndChildren = sources.elements->GetSensorsAndChildSensors();
        const auto actuatorsAndChildren = sources.elements->GetActuatorsAndChildActuators();
        s->m_elements.reserve(sensorsAndChildren.size() + actuatorsAndChildren.size());
        s->m_sensorOriginals.reserve(sensorsAndChildren.size());
        SnapshotElementRepository::Lists lists;
        lists.elements = snapshotCopiesOf<PlanElement>(sources.elements->GetList(), copyElement);
        lists.sensors = snapshotCopiesOf<Sensor>(sources.elements->GetListOfSensors(), copyElement);
        lists.actuators = snapshotCopiesOf<Actor>(sources.elements->GetListOfActuators(), copyElement);
        lists.sensorsAndChildren = snapshotCopiesOf<Sensor>(sensorsAndChildren, copyElement);
        lists.actuatorsAndChildren = snapshotCopiesOf<Actor>(actuatorsAndChildren, copyElement);
        s->m_elementRepository = std::make_unique<SnapshotElementRepository>(std::move(lists), s->m_tagRepository.get());
    }
    s->copyLinksOfTagsAndConnections();
    if (sources.project) {
        if (const auto original = sources.project->Project()) {
            s->m_project = std::make_shared<vanrik::Project>();
            s->m_project->CopyValuesFrom(*original);
        }
        s->m_projectRepository = std::make_unique<SnapshotProjectRepository>(s->m_project);
    }
    return s;
}

std::shared_ptr<Floor> ModelSnapshot::copyFloor(const std::shared_ptr<Floor>& floor)
{
    if (!floor)
        return nullptr;
    auto& copy = m_floors[floor.get()];
    if (!copy) {
        copy = std::make_shared<Floor>(NText());
        copy->CopyValuesFrom(*floor);
    }
    return copy;
}

std::shared_ptr<ActorCategory> ModelSnapshot::copyCategory(const std::shared_ptr<ActorCategory>& category)
{
    if (!category)
        return nullptr;
    auto& copy = m_categories[category.get()];
    if (!copy) {
        copy = std::make_shared<ActorCategory>(category->Name(), category->SortIndex());
        copy->setHidden(category->Hidden());
        copy->setActorCategoryId(category->ActorCategoryId());
    }
    return copy;
}

std::shared_ptr<PlanElementType> ModelSnapshot::copyType(const std::shared_ptr<PlanElementType>& type)
{
    if (!type)
        return nullptr;
    if (auto found = snapshotCopyFound(m_types, type.get()))
        return found;
    std::shared_ptr<PlanElementType> copy;
    if (const auto actorType = std::dynamic_pointer_cast<Actortype>(type)) {
        auto made = std::make_shared<Actortype>(type->Identifier());
        made->setActorCategory(copyCategory(actorType->ActorCategory()));
        copy = std::move(made);
    } else {
        copy = std::make_shared<Sensortype>(type->Identifier());
    }
    copy->CopyValuesFrom(*type);
    m_types[type.get()] = copy;
    return copy;
}

std::shared_ptr<Zone> ModelSnapshot::copyZone(const std::shared_ptr<Zone>& zone)
{
    if (!zone)
        return nullptr;
    if (auto found = snapshotCopyFound(m_zones, zone.get()))
        return found;
    auto copy = std::make_shared<Zone>(QString());
    copy->CopyValuesFrom(*zone);
    for (const auto& floor : zone->GetFloors()) {
        const auto floorCopy = copyFloor(floor);
        for (const auto& area : zone->GetZoneAreas(floor.get())) {
            const auto areaCopy = copy->AddZoneAreaAtStorage(floorCopy, area->OriginStorage());
            areaCopy->SetId(area->Id());
            areaCopy->SetPoints(area->StoragePoints());
            areaCopy->SetManualZonePositionStorage(area->ManualZonePositionStorage());
            areaCopy->SetLabelAlwaysHidden(area->LabelAlwaysHidden());
        }
    }
    m_zones[zone.get()] = copy;
    return copy;
}

std::shared_ptr<ElementTag> ModelSnapshot::copyTag(const std::shared_ptr<ElementTag>& tag)
{
    if (!tag)
        return nullptr;
    if (auto found = snapshotCopyFound(m_tags, tag.get()))
        return found;
    std::shared_ptr<ElementTag> copy;
    if (const auto system = std::dynamic_pointer_cast<VanrikSystem>(tag)) {
        auto made = std::make_shared<VanrikSystem>(QString());
        made->setCategory(copyCategory(system->Category()));
        copy = std::move(made);
    } else {
        copy = std::make_shared<ElementTag>();
    }
    copy->CopyValuesFrom(*tag);
    m_tags[tag.get()] = copy;
    m_tagOriginals.push_back(tag);
    return copy;
}

std::shared_ptr<PlanElement> ModelSnapshot::copyElement(const std::shared_ptr<PlanElement>& element,
                                                        const std::shared_ptr<PlanElement>& parentCopy)
{
    std::shared_ptr<PlanElement> copy;
    if (const auto sensor = std::dynamic_pointer_cast<Sensor>(element)) {
        copy = std::make_shared<Sensor>(std::static_pointer_cast<Sensortype>(copyType(element->ElementType())), true);
        m_sensorOriginals.push_back(sensor);
    } else {
        copy = std::make_shared<Actor>(std::static_pointer_cast<Actortype>(copyType(element->ElementType())), true);
    }
    m_elements[element.get()] = copy;
    copy->CopyValuesFrom(*element);
    copy->setFavoriteTag(copyTag(element->FavoriteTag()));
    PlanElement::CopyLinks links;
    links.parent = parentCopy;
    links.children.reserve(std::size_t(element->Children().Count()));
    for (const auto& child : element->Children())
        links.children.push_back(copyElement(child, copy));
    links.zones.reserve(std::size_t(element->Zones().Count()));
    for (const auto& zone : element->Zones())
        links.zones.push_back(copyZone(zone));
    // The tags' side follows once every element has its copy, in the tags' own order.
    links.tags.reserve(std::size_t(element->Tags().Count()));
    for (const auto& tag : element->Tags())
        links.tags.push_back(copyTag(tag));
    element->ForEachPlacement([&](const std::shared_ptr<Floor>& floor, const QVector2D& point) {
        links.positions.emplace_back(copyFloor(floor), point);
    });
    copy->SetLinksOfCopy(std::move(links));
    return copy;
}

std::shared_ptr<PlanElement> ModelSnapshot::elementCopy(const std::shared_ptr<PlanElement>& element)
{
    if (!element)
        return nullptr;
    if (auto found = snapshotCopyFound(m_elements, element.get()))
        return found;
    // A child comes with its family, as the copy of its parent.
    if (const auto parent = element->Parent()) {
        elementCopy(parent);
        if (auto found = snapshotCopyFound(m_elements, element.get()))
            return found;
    }
    return copyElement(element, nullptr);
}

void ModelSnapshot::copyLinksOfTagsAndConnections()
{
    std::vector<PlanElement*> members;
    for (const auto& tag : m_tagOriginals) {
        members.clear();
        for (PlanElement* element : tag->Elements())
            if (const auto elementCopy = m_elements.value(element))
                members.push_back(elementCopy.get());
        m_tags.value(tag.get())->Elements().FillSilently(members);
    }
    std::vector<std::shared_ptr<Actor>> actuators;
    for (const auto& sensor : m_sensorOriginals) {
        actuators.clear();
        for (const auto& actuator : sensor->RelatedElements().GetEnumerator())
            if (auto copy = m_elements.value(actuator.get()))
                actuators.push_back(std::static_pointer_cast<Actor>(std::move(copy)));
        if (!actuators.empty())
            std::static_pointer_cast<Sensor>(m_elements.value(sensor.get()))->RelatedElements().FillSilently(actuators);
    }
    m_tagOriginals.clear();
    m_sensorOriginals.clear();
}

std::shared_ptr<IElementRepository> ModelSnapshot::Elements()
{
    return snapshotRepository<IElementRepository>(shared_from_this(), m_elementRepository);
}

std::shared_ptr<IZoneRepository> ModelSnapshot::Zones()
{
    return snapshotRepository<IZoneRepository>(shared_from_this(), m_zoneRepository);
}

std::shared_ptr<ITagRepository> ModelSnapshot::Tags()
{
    return snapshotRepository<ITagRepository>(shared_from_this(), m_tagRepository);
}

std::shared_ptr<IProjectRepository> ModelSnapshot::Project()
{
    return snapshotRepository<IProjectRepository>(shared_from_this(), m_projectRepository);
}

std::shared_ptr<IElementTypeRepository> ModelSnapshot::Types()
{
    return snapshotRepository<IElementTypeRepository>(shared_from_this(), m_typeRepository);
}

std::shared_ptr<IFloorRepository> ModelSnapshot::Floors()
{
    return snapshotRepository<IFloorRepository>(shared_from_this(), m_floorRepository);
}

std::shared_ptr<PlanElement> ModelSnapshot::CopyOf(const std::shared_ptr<PlanElement>& element) const
{
    return snapshotCopyFound(m_elements, element.get());
}

std::shared_ptr<Sensor> ModelSnapshot::CopyOf(const std::shared_ptr<Sensor>& sensor) const
{
    return std::static_pointer_cast<Sensor>(snapshotCopyFound(m_elements, static_cast<const PlanElement*>(sensor.get())));
}

std::shared_ptr<Zone> ModelSnapshot::CopyOf(const std::shared_ptr<Zone>& zone) const
{
    return snapshotCopyFound(m_zones, zone.get());
}

std::shared_ptr<Floor> ModelSnapshot::CopyOf(const std::shared_ptr<Floor>& floor) const
{
    return snapshotCopyFound(m_floors, floor.get());
}

std::shared_ptr<ActorCategory> ModelSnapshot::CopyOf(const std::shared_ptr<ActorCategory>& category) const
{
    return snapshotCopyFound(m_categories, category.get());
}

std::shared_ptr<VanrikSystem> ModelSnapshot::CopyOf(const std::shared_ptr<VanrikSystem>& system) const
{
    return std::static_pointer_cast<VanrikSystem>(snapshotCopyFound(m_tags, static_cast<const ElementTag*>(system.get())));
}

} // namespace vanrik

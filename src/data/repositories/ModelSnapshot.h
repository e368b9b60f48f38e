#pragma once

#include "utility/Errors.h"

#include <QHash>
#include <memory>
#include <vector>

namespace vanrik {

class ActorCategory;
class ElementTag;
class Floor;
class IElementRepository;
class IElementTypeRepository;
class IFloorRepository;
class IProjectRepository;
class ITagRepository;
class IZoneRepository;
class PlanElement;
class PlanElementType;
class Project;
class Sensor;
class SnapshotElementRepository;
class SnapshotElementTypeRepository;
class SnapshotFloorRepository;
class SnapshotProjectRepository;
class SnapshotTagRepository;
class SnapshotZoneRepository;
class VanrikSystem;
class Zone;

// A copy of the open project's model as it is at one moment, for work that reads the model on a worker thread
// while the user goes on editing: every element with its children, connections, tags, zones and floors, the types
// and categories, the tags and systems, the zones and the project, each copied with its links leading to copies,
// behind read-only repositories. It is taken on the thread that owns the model (a few tens of milliseconds for a
// building of 10,000 elements) and from then on shares nothing with the model that this thread may change: only
// pictures, which never change, and implicitly shared texts. The floors come without their plans. The copies do not
// listen to one another as the model's objects do (an element to its zones, floors and children): nothing in a
// snapshot changes.
//
// One reader at a time: like the model's own entities, the copies make some of their texts on first use.
class ModelSnapshot : public std::enable_shared_from_this<ModelSnapshot>
{
public:
    // The repositories copied; a missing one has none in the snapshot (floors are still copied as the elements
    // and zones reach them).
    struct Sources
    {
        const IElementRepository* elements = nullptr;
        const IZoneRepository* zones = nullptr;
        const ITagRepository* tags = nullptr;
        const IProjectRepository* project = nullptr;
        const IElementTypeRepository* types = nullptr;
        const IFloorRepository* floors = nullptr;
    };

    static std::shared_ptr<ModelSnapshot> Take(const Sources& sources);

    ModelSnapshot(const ModelSnapshot&) = delete;
    ModelSnapshot& operator=(const ModelSnapshot&) = delete;
    ~ModelSnapshot();

    // The repositories over the copies; each keeps the whole snapshot alive. None where no source was given.
    std::shared_ptr<IElementRepository> Elements();
    std::shared_ptr<IZoneRepository> Zones();
    std::shared_ptr<ITagRepository> Tags();
    std::shared_ptr<IProjectRepository> Project();
    std::shared_ptr<IElementTypeRepository> Types();
    std::shared_ptr<IFloorRepository> Floors();

    // The copy of an object of the model; none for none and for an object the snapshot does not hold.
    std::shared_ptr<PlanElement> CopyOf(const std::shared_ptr<PlanElement>& element) const;
    std::shared_ptr<Sensor> CopyOf(const std::shared_ptr<Sensor>& sensor) const;
    std::shared_ptr<Zone> CopyOf(const std::shared_ptr<Zone>& zone) const;
    std::shared_ptr<Floor> CopyOf(const std::shared_ptr<Floor>& floor) const;
    std::shared_ptr<ActorCategory> CopyOf(const std::shared_ptr<ActorCategory>& category) const;
    std::shared_ptr<VanrikSystem> CopyOf(const std::shared_ptr<VanrikSystem>& system) const;

    // What every change through a snapshot's repositories meets.
    static NotSupportedError Refusal();

private:
    ModelSnapshot();

    std::shared_ptr<Floor> copyFloor(const std::shared_ptr<Floor>& floor);
    std::shared_ptr<ActorCategory> copyCategory(const std::shared_ptr<ActorCategory>& category);
    std::shared_ptr<PlanElementType> copyType(const std::shared_ptr<PlanElementType>& type);
    std::shared_ptr<Zone> copyZone(const std::shared_ptr<Zone>& zone);
    std::shared_ptr<ElementTag> copyTag(const std::shared_ptr<ElementTag>& tag);
    std::shared_ptr<PlanElement> copyElement(const std::shared_ptr<PlanElement>& element,
                                             const std::shared_ptr<PlanElement>& parentCopy);
    // The copy of an element, made (with its family) where it is missing.
    std::shared_ptr<PlanElement> elementCopy(const std::shared_ptr<PlanElement>& element);
    void copyLinksOfTagsAndConnections();

    template <typename T>
    using CopyMap = QHash<const T*, std::shared_ptr<T>>;
    CopyMap<Floor> m_floors;
    CopyMap<ActorCategory> m_categories;
    CopyMap<PlanElementType> m_types;
    CopyMap<Zone> m_zones;
    CopyMap<ElementTag> m_tags;
    CopyMap<PlanElement> m_elements;
    // While taking: the originals whose links are copied once every element has its copy. Emptied before the
    // snapshot is handed out, so that it never keeps an object of the model alive.
    std::vector<std::shared_ptr<ElementTag>> m_tagOriginals;
    std::vector<std::shared_ptr<Sensor>> m_sensorOriginals;
    std::shared_ptr<vanrik::Project> m_project;

    std::unique_ptr<SnapshotElementRepository> m_elementRepository;
    std::unique_ptr<SnapshotZoneRepository> m_zoneRepository;
    std::unique_ptr<SnapshotTagRepository> m_tagRepository;
    std::unique_ptr<SnapshotProjectRepository> m_projectRepository;
    std::unique_ptr<SnapshotElementTypeRepository> m_typeRepository;
    std::unique_ptr<SnapshotFloorRepository> m_floorRepository;
};

} // namespace vanrik

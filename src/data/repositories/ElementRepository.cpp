#include "data/repositories/ElementRepository.h"

#include "data/database/IElementDatabaseService.h"
#include "data/model/Actor.h"
#include "data/model/Floor.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/service/IVanrikTelemetry.h"
#include "utility/CaptureFailure.h"
#include "utility/Errors.h"
#include "utility/EventLoopTurn.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vanrik {

namespace {

const QString kFireAlarmSystemName = QStringLiteral("Brandmeldeanlage");
const QString kExtinguishingSystemName = QStringLiteral(u"Löschanlage");
const QString kFireAlarmCategoryName = QStringLiteral("Brandmeldeanlagen");
const QString kFallbackSystemBaseName = QStringLiteral("Anlage");

template <typename T>
std::vector<std::shared_ptr<T>> ofKind(const std::vector<PlanElement::Ptr>& elements)
{
    std::vector<std::shared_ptr<T>> result;
    for (const auto& e : elements) {
        if (auto t = std::dynamic_pointer_cast<T>(e))
            result.push_back(std::move(t));
    }
    return result;
}

bool sameCategory(const std::shared_ptr<ActorCategory>& a, const std::shared_ptr<ActorCategory>& b)
{
    return a && a == b;
}

bool inCategories(const std::shared_ptr<ActorCategory>& category,
                  const std::vector<std::shared_ptr<ActorCategory>>& categories)
{
    return std::find(categories.begin(), categories.end(), category) != categories.end();
}

} // namespace

const Guid ElementRepository::ExtinguishingSensorTypeId = Guid::parse(QStringLiteral("ec2a999b-3541-4619-a97d-6a16aa0145ab"));
const Guid ElementRepository::ExtinguishingActuatorTypeId =
    Guid::parse(QStringLiteral("393e075e-1a92-4e4b-9ae5-04535e7b5570"));
const Guid ElementRepository::FireAlarmSystemActuatorTypeId =
    Guid::parse(QStringLiteral("be4d94d6-edaa-4e93-ad6c-9ce26c5c4bc2"));

ElementRepository::ElementRepository(std::shared_ptr<IElementDatabaseService> elementDatabaseService,
                                     std::shared_ptr<IElementTypeRepository> elementTypeRepository,
                                     std::shared_ptr<IVanrikTelemetry> telemetry,
                                     std::shared_ptr<IProjectInfo> projectInfo,
                                     std::shared_ptr<IZoneRepository> zoneRepository,
                                     std::shared_ptr<ITagRepository> tagRepository,
                                     std::shared_ptr<IVanrikAnalytics> analytics)
    : m_db(std::move(elementDatabaseService)), m_types(std::move(elementTypeRepository)),
      m_telemetry(std::move(telemetry)), m_projectInfo(std::move(projectInfo)),
      m_zoneRepository(std::move(zoneRepository)), m_tagRepository(std::move(tagRepository)),
      m_analytics(std::move(analytics))
{
    m_storeConnection = m_store->CollectionChanged.connect([this](const CollectionChange<Ptr>& c) { ApplyChanges(c); });
    if (m_zoneRepository) {
        m_zoneConnection = m_zoneRepository->ZoneAddedOrRemoved.connect(
            [this](const CollectionChange<std::shared_ptr<Zone>>& c) { OnZoneAddedOrRemoved(c); });
    }
}

ElementRepository::~ElementRepository()
{
    *m_alive = false;
}

// --- store ---

void ElementRepository::ApplyChanges(const CollectionChange<Ptr>& change)
{
    const auto apply = [&change](auto& list, auto cast) {
        switch (change.action) {
        case CollectionChangeAction::Add:
            for (const auto& item : change.newItems) {
                if (auto t = cast(item))
                    list.Add(t);
            }
            break;
        case CollectionChangeAction::Remove:
            for (const auto& item : change.oldItems) {
                if (auto t = cast(item))
                    list.Remove(t);
            }
            break;
        case CollectionChangeAction::Reset:
            list.Clear();
            break;
        case CollectionChangeAction::Replace:
            throw NotSupportedError(QStringLiteral("Replace is not implemented yet."));
        case CollectionChangeAction::Move:
            throw NotSupportedError(QStringLiteral("Move is not implemented yet."));
        }
    };
    apply(*m_sensors, [](const Ptr& p) { return std::dynamic_pointer_cast<Sensor>(p); });
    apply(*m_actuators, [](const Ptr& p) { return std::dynamic_pointer_cast<Actor>(p); });
}

void ElementRepository::RemoveFromStore(const Ptr& element)
{
    std::lock_guard guard(*m_lock);
    if (!m_store->Remove(element)) {
        auto it = std::find(m_children.begin(), m_children.end(), element);
        if (it != m_children.end())
            m_children.erase(it);
    }
}

std::vector<ElementRepository::Ptr> ElementRepository::GetList() const
{
    std::lock_guard guard(*m_lock);
    return m_store->items();
}

std::vector<ElementRepository::SensorPtr> ElementRepository::GetListOfSensors() const
{
    return m_sensors->items();
}

std::vector<ElementRepository::ActorPtr> ElementRepository::GetListOfActuators() const
{
    return m_actuators->items();
}

std::vector<ElementRepository::SensorPtr> ElementRepository::GetSensorsAndChildSensors() const
{
    std::lock_guard guard(*m_lock);
    auto result = ofKind<Sensor>(m_store->items());
    auto children = ofKind<Sensor>(m_children);
    result.insert(result.end(), children.begin(), children.end());
    return result;
}

std::vector<ElementRepository::ActorPtr> ElementRepository::GetActuatorsAndChildActuators() const
{
    std::lock_guard guard(*m_lock);
    auto result = ofKind<Actor>(m_store->items());
    auto children = ofKind<Actor>(m_children);
    result.insert(result.end(), children.begin(), children.end());
    return result;
}

std::vector<ElementRepository::Ptr> ElementRepository::GetElementsOnFloor(const Floor* floor) const
{
    return ElementsOnFloor(GetList(), floor);
}

std::vector<ElementRepository::Ptr> ElementRepository::ElementsOnFloor(const std::vector<Ptr>& elements,
                                                                       const Floor* floor)
{
    std::vector<Ptr> result;
    if (!floor)
        return result;
    for (const auto& e : elements) {
        if (e->IsOnFloor(floor))
            result.push_back(e);
    }
    return result;
}

std::vector<ElementRepository::Ptr> ElementRepository::GetElementsInZone(const Zone* zone) const
{
    return ElementsInZone(GetList(), zone);
}

std::vector<ElementRepository::Ptr> ElementRepository::ElementsInZone(const std::vector<Ptr>& elements, const Zone* zone)
{
    std::vector<Ptr> result;
    for (const auto& e : elements) {
        const auto& zones = e->Zones();
        if (std::any_of(zones.begin(), zones.end(), [zone](const auto& z) { return z.get() == zone; }))
            result.push_back(e);
    }
    return result;
}

bool ElementRepository::Contains(const PlanElement* element) const
{
    std::lock_guard guard(*m_lock);
    const auto same = [element](const Ptr& e) { return e.get() == element; };
    return std::any_of(m_store->begin(), m_store->end(), same) || std::any_of(m_children.begin(), m_children.end(), same);
}

ElementRepository::Ptr ElementRepository::GetElementById(std::optional<qint64> id) const
{
    // Looked up under the lock instead of over a copy: imports ask once per row of a 10,000-element project.
    std::lock_guard guard(*m_lock);
    return ElementWithId(m_store->items(), id);
}

ElementRepository::Ptr ElementRepository::ElementWithId(const std::vector<Ptr>& elements, std::optional<qint64> id)
{
    if (!id)
        return nullptr;
    for (const auto& e : elements) {
        if (e->PlanElementId() == id)
            return e;
    }
    return nullptr;
}

ElementRepository::Ptr ElementRepository::GetElementByIdentificationCode(const NText& code) const
{
    return ElementWithIdentificationCode(m_store->items(), code);
}

ElementRepository::Ptr ElementRepository::ElementWithIdentificationCode(const std::vector<Ptr>& elements,
                                                                        const NText& code)
{
    if (isNullOrWhiteSpace(code))
        return nullptr;
    const QString trimmed = code->trimmed();
    for (const auto& e : elements) {
        if (e->IdentificationCode() && ordinalEquals(*e->IdentificationCode(), trimmed))
            return e;
    }
    return nullptr;
}

std::vector<ElementRepository::ActorPtr> ElementRepository::GetElementsMatchingCategories(
    const std::vector<std::shared_ptr<ActorCategory>>& categories, bool useSystems) const
{
    return ActuatorsMatchingCategories(m_actuators->items(), categories, useSystems, m_tagRepository.get());
}

std::vector<ElementRepository::ActorPtr> ElementRepository::ActuatorsMatchingCategories(
    const std::vector<ActorPtr>& actuators, const std::vector<std::shared_ptr<ActorCategory>>& categories,
    bool useSystems, const ITagRepository* tagRepository)
{
    if (categories.empty())
        return actuators;
    if (useSystems && !tagRepository)
        throw InvalidOperationError(QStringLiteral("A tagRepository is needed for this functionality. Pass to the constructor."));
    std::vector<ActorPtr> result;
    for (const auto& actuator : actuators) {
        const auto typeCategory = actuator->ActorType()->ActorCategory();
        bool matches = false;
        if (!useSystems) {
            matches = !typeCategory || inCategories(typeCategory, categories);
        } else if (const auto system = actuator->MainSystem()) {
            if (!system->IsSubSystem()) {
                matches = !system->Category() || inCategories(system->Category(), categories);
            } else {
                const auto super = std::dynamic_pointer_cast<VanrikSystem>(tagRepository->GetTag(system->NameOfSuperSystem()));
                matches = super && (!super->Category() || inCategories(super->Category(), categories));
            }
        } else {
            matches = typeCategory && inCategories(typeCategory, categories);
        }
        if (matches)
            result.push_back(actuator);
    }
    return result;
}

double ElementRepository::CalculateDistance(const PlanElement& a, const PlanElement& b)
{
    const auto floorsA = a.GetFloors();
    const auto floorsB = b.GetFloors();
    if (floorsA.isEmpty() || floorsB.isEmpty())
        throw InvalidOperationError(QStringLiteral("Sequence contains no elements"));
    const QVector2D pa = floorsA.front()->StorageToCanvas(a.GetPosition(floorsA.front().get()));
    const QVector2D pb = floorsB.front()->StorageToCanvas(b.GetPosition(floorsB.front().get()));
    const double dx = double(pa.x()) - double(pb.x());
    const double dy = double(pa.y()) - double(pb.y());
    return std::sqrt(dx * dx + dy * dy);
}

ElementRepository::Ptr ElementRepository::FindElementClosestToThat(const Ptr& element,
                                                                   const std::function<bool(const Ptr&)>& predicate) const
{
    if (!element)
        throw ArgumentNullError(QStringLiteral("element"));
    const auto gather = [&](const std::vector<Ptr>& from, std::vector<Ptr>& into) {
        bool skipped = false;
        for (const auto& e : from) {
            if (!skipped && e == element) {
                skipped = true;
                continue;
            }
            if (!predicate || predicate(e))
                into.push_back(e);
        }
    };
    std::vector<Ptr> candidates;
    for (const auto& zone : element->Zones())
        gather(GetElementsInZone(zone.get()), candidates);
    if (candidates.empty()) {
        for (const auto& floor : element->GetFloors())
            gather(GetElementsOnFloor(floor.get()), candidates);
    }
    Ptr closest;
    double best = std::numeric_limits<double>::max();
    for (const auto& candidate : candidates) {
        const double d = CalculateDistance(*candidate, *element);
        if (d < best) {
            best = d;
            closest = candidate;
        }
    }
    return closest;
}

bool ElementRepository::AreActuatorsDistinct(const ActorPtr& first, const ActorPtr& second, SensorPtr& sensor) const
{
    std::vector<Ptr> family{first, second};
    for (const auto& parent : {first, second}) {
        if (!parent)
            continue;
        for (const auto& child : parent->Children()) {
            if (std::dynamic_pointer_cast<Actor>(child))
                family.push_back(child);
        }
    }
    for (const auto& s : GetSensorsAndChildSensors()) {
        int hits = 0;
        for (const auto& member : family) {
            if (member && s->IsConnected({member}) && ++hits == 2) {
                const auto parent = s->Parent();
                sensor = parent ? std::static_pointer_cast<Sensor>(parent) : s;
                return false;
            }
        }
    }
    sensor = nullptr;
    return true;
}

bool ElementRepository::CanConvertElementToChildElement(const Ptr& element, const Ptr& newParent) const
{
    if (!element || !newParent || element == newParent)
        return false;
    const bool sensors = std::dynamic_pointer_cast<Sensor>(element) && std::dynamic_pointer_cast<Sensor>(newParent);
    const bool actuators = std::dynamic_pointer_cast<Actor>(element) && std::dynamic_pointer_cast<Actor>(newParent);
    return sensors || actuators;
}

// --- changes ---

void ElementRepository::TrackUsage(const QString& name) const
{
    if (m_telemetry && m_telemetry->TelemetryDisabled())
        return;
    if (m_analytics)
        m_analytics->TrackEvent(name);
}

QCoro::Task<void> ElementRepository::AddElement(Ptr elem, bool skipDefaultConnections, bool skipDefaultSystem)
{
    if (!elem)
        throw ArgumentNullError(QStringLiteral("elem"));
    const bool topLevel = !elem->Parent();
    if (topLevel && !skipDefaultConnections)
        TrackUsage(QStringLiteral("AddElement"));
    if (elem->ExportId().isEmpty())
        elem->setExportId(Guid::newGuid());
    {
        std::lock_guard guard(*m_lock);
        if (topLevel)
            m_store->Add(elem);
        else
            m_children.push_back(elem);
    }
    // The writes may end after the project closed and this repository is gone.
    const auto alive = m_alive;
    std::exception_ptr insertFailure;
    try {
        co_await m_db->InsertPlanElement(elem);
    } catch (...) {
        insertFailure = std::current_exception();
    }
    if (!*alive) {
        if (insertFailure)
            std::rethrow_exception(insertFailure);
        co_return;
    }
    if (insertFailure && !elem->PlanElementId()) {
        // An element the file does not hold must not stay in the model.
        RemoveFromStore(elem);
        std::rethrow_exception(insertFailure);
    }
    // Otherwise only a later unit (a sensor's connections) failed: the element is in the file and is written
    // through, so it stays in the model like any other; the failure is passed on once it is fully added.
    if (topLevel && !skipDefaultSystem)
        co_await AssignDefaultSystem(elem);
    const auto children = elem->Children().items();
    for (const auto& child : children) {
        if (!*alive)
            co_return;
        co_await AddElement(child, skipDefaultConnections, skipDefaultSystem);
    }
    if (!*alive)
        co_return;
    Observe(elem);
    if (!skipDefaultConnections && topLevel)
        co_await SetDefaultConnections(elem);
    if (insertFailure)
        std::rethrow_exception(insertFailure);
}

std::shared_ptr<VanrikSystem> ElementRepository::FirstSystem(const std::function<bool(const VanrikSystem&)>& condition) const
{
    if (!m_tagRepository)
        return nullptr;
    for (const auto& tag : m_tagRepository->GetTags()) {
        auto system = std::dynamic_pointer_cast<VanrikSystem>(tag);
        if (system && condition(*system))
            return system;
    }
    return nullptr;
}

std::shared_ptr<VanrikSystem> ElementRepository::SystemNamed(const QString& name) const
{
    return m_tagRepository ? std::dynamic_pointer_cast<VanrikSystem>(m_tagRepository->GetTag(name)) : nullptr;
}

QCoro::Task<void> ElementRepository::AssignDefaultSystem(Ptr element)
{
    if (!m_projectInfo || !m_projectInfo->InQuilletMode() || !m_tagRepository || element->Parent())
        co_return;

    if (auto actuator = std::dynamic_pointer_cast<Actor>(element)) {
        const auto type = actuator->ActorType();
        const auto category = type->ActorCategory();
        if (type->Identifier() == FireAlarmSystemActuatorTypeId) {
            auto system = SystemNamed(kFireAlarmSystemName);
            if (!system)
                system = FirstSystem([&](const VanrikSystem& s) { return sameCategory(s.Category(), category); });
            if (system)
                actuator->setMainSystem(system);
        }
        if (!actuator->MainSystem()) {
            std::shared_ptr<VanrikSystem> system;
            if (type->Identifier() == ExtinguishingActuatorTypeId)
                system = FirstSystem([&](const VanrikSystem& s) { return sameCategory(s.Category(), category); });
            if (!system)
                system = co_await m_tagRepository->CreateSystem(GetQuilletSystemNameFromActor(*actuator), nullptr);
            system->setCategory(category);
            actuator->setMainSystem(system);
        }
        co_return;
    }

    auto sensor = std::dynamic_pointer_cast<Sensor>(element);
    if (!sensor)
        co_return;
    if (sensor->ElementType()->Identifier() == ExtinguishingSensorTypeId) {
        const auto extinguishingType = m_types ? m_types->GetTypeByIdentifier(ExtinguishingActuatorTypeId) : nullptr;
        ActorPtr extinguisher;
        if (extinguishingType) {
            for (const auto& a : GetListOfActuators()) {
                if (a->ElementType() == extinguishingType) {
                    extinguisher = a;
                    break;
                }
            }
        }
        if (extinguisher) {
            sensor->setMainSystem(extinguisher->MainSystem());
            co_return;
        }
        std::shared_ptr<ElementTag> tag = m_tagRepository->GetTag(kExtinguishingSystemName);
        if (!tag)
            tag = co_await m_tagRepository->CreateSystem(kExtinguishingSystemName, nullptr);
        auto system = std::dynamic_pointer_cast<VanrikSystem>(tag);
        auto actorType = std::dynamic_pointer_cast<Actortype>(extinguishingType);
        if (system && actorType) {
            system->setCategory(actorType->ActorCategory());
            sensor->setMainSystem(system);
        }
        co_return;
    }

    auto system = SystemNamed(kFireAlarmSystemName);
    if (!system) {
        system = FirstSystem([](const VanrikSystem& s) {
            return s.Category() && ordinalEquals(s.Category()->Name(), NText(kFireAlarmCategoryName));
        });
    }
    if (!system) {
        std::shared_ptr<ActorCategory> category;
        if (m_types) {
            for (const auto& c : m_types->ActorCategories().toVector()) {
                if (c && ordinalEquals(c->Name(), NText(kFireAlarmCategoryName))) {
                    category = c;
                    break;
                }
            }
        }
        system = co_await m_tagRepository->CreateSystem(kFireAlarmSystemName, category);
    }
    sensor->setMainSystem(system);
}

QString ElementRepository::GetQuilletSystemNameFromActor(const Actor& actuator) const
{
    if (!m_tagRepository)
        return QString(QLatin1String(""));
    const QString name = actuator.Name();
    QString candidate = name.trimmed().isEmpty() ? kFallbackSystemBaseName : name;
    const auto own = actuator.MainSystem();
    for (int n = 1;; ++n) {
        const auto tag = m_tagRepository->GetTag(candidate);
        if (!tag || tag == own)
            return candidate;
        candidate += QStringLiteral(" (%1)").arg(n);
    }
}

void ElementRepository::ObserverAllElements(const std::weak_ptr<PlanElement>& weak, const QString& name)
{
    Ptr element = weak.lock();
    if (!element)
        return;
    auto actuator = std::dynamic_pointer_cast<Actor>(element);
    if (actuator && m_projectInfo && m_projectInfo->InQuilletMode() && m_tagRepository) {
        if (auto system = actuator->MainSystem(); system && !ordinalEquals(actuator->Name(), system->Name()))
            system->setName(GetQuilletSystemNameFromActor(*actuator));
    }
    // Most changes have nobody to hear them (thousands of new elements getting their properties).
    if (m_onElementChanged.handlerCount() == 0)
        return;
    const bool known = actuator || std::dynamic_pointer_cast<Sensor>(element);
    m_onElementChanged.emit(ElementChangedEventArgs{known ? element : nullptr, name});
}

std::vector<IElementRepository::Ptr> ElementRepository::DefaultTargetsOf(const Sensor& sensor) const
{
    const auto types = m_types->GetAutomaticConnections(sensor.SensorType());
    std::vector<Ptr> targets;
    if (types.empty())
        return targets;
    for (const auto& actuator : GetListOfActuators()) {
        if (types.contains(actuator->ActorType()))
            targets.push_back(actuator);
    }
    return targets;
}

void ElementRepository::BeginBulkWrite()
{
    m_db->BeginDeferredWrites();
}

QCoro::Task<void> ElementRepository::EndBulkWrite()
{
    std::exception_ptr failure;
    try {
        auto flush = m_db->FlushDeferredWrites();
        co_await std::move(flush);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    // Elements the file does not hold must not stay in the model.
    for (const auto& element : GetList()) {
        if (!element->PlanElementId())
            RemoveFromStore(element);
    }
    std::rethrow_exception(failure);
}

QCoro::Task<void> ElementRepository::ReplaceAllConnections(std::vector<SensorPtr> sensors, bool toDefault)
{
    auto replace = ChangeConnectionsAsOneUnit(sensors, [this, &sensors, toDefault] {
        for (const auto& sensor : sensors) {
            sensor->RelatedElements().Clear();
            if (toDefault)
                sensor->AddRelatedElements(DefaultTargetsOf(*sensor));
        }
    });
    co_await std::move(replace);
}

QCoro::Task<void> ElementRepository::ChangeConnectionsAsOneUnit(std::vector<SensorPtr> sensors,
                                                                std::function<void()> change, Ptr defaultsFor)
{
    // Memory changes first without writing through; the file then gets every sensor's set in one unit.
    struct Suspension
    {
        IElementDatabaseService* db;
        bool before;
        ~Suspension() { db->setWriteThroughSuspended(before); }
    };
    std::vector<std::vector<ActorPtr>> before;
    before.reserve(sensors.size());
    for (const auto& sensor : sensors)
        before.push_back(sensor->RelatedElements().toVector());
    std::exception_ptr failure;
    {
        Suspension suspension{m_db.get(), m_db->WriteThroughSuspended()};
        m_db->setWriteThroughSuspended(true);
        try {
            change();
            if (defaultsFor)
                applyDefaultConnections(defaultsFor);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (!failure) {
        try {
            co_await m_db->WriteConnectionsAsOneUnit(sensors);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (!failure)
        co_return;
    // All or nothing: the model shows again what the file still holds.
    {
        Suspension suspension{m_db.get(), m_db->WriteThroughSuspended()};
        m_db->setWriteThroughSuspended(true);
        for (std::size_t i = 0; i < sensors.size(); ++i) {
            sensors[i]->RelatedElements().Clear();
            sensors[i]->RelatedElements().AddRange(before[i]);
        }
    }
    std::rethrow_exception(failure);
}

void ElementRepository::ChangeInMemoryOnly(const std::function<void()>& change)
{
    const bool before = m_db->WriteThroughSuspended();
    m_db->setWriteThroughSuspended(true);
    try {
        change();
    } catch (...) {
        m_db->setWriteThroughSuspended(before);
        throw;
    }
    m_db->setWriteThroughSuspended(before);
}

QCoro::Task<void> ElementRepository::SetDefaultConnections(Ptr element)
{
    m_db->BeginBundledTransaction();
    std::exception_ptr failure;
    try {
        applyDefaultConnections(element);
    } catch (...) {
        failure = std::current_exception();
    }
    auto commit = m_db->CommitBundledTransaction();
    co_await std::move(commit);
    if (failure)
        std::rethrow_exception(failure);
}

void ElementRepository::applyDefaultConnections(const Ptr& element)
{
    if (auto sensor = std::dynamic_pointer_cast<Sensor>(element)) {
        sensor->AddRelatedElements(DefaultTargetsOf(*sensor));
    } else if (auto actuator = std::dynamic_pointer_cast<Actor>(element)) {
        const auto types = m_types->GetAutomaticConnections(actuator->ActorType());
        // Without types to connect, the scan of every sensor is spared (an import adds thousands of actuators).
        if (types.empty())
            return;
        std::vector<SensorPtr> childSensors;
        {
            std::lock_guard guard(*m_lock);
            childSensors = ofKind<Sensor>(m_children);
        }
        for (const auto& s : GetListOfSensors()) {
            if (types.contains(s->SensorType()))
                s->AddRelatedElement(actuator);
        }
        for (const auto& s : childSensors) {
            if (types.contains(s->SensorType()))
                s->AddRelatedElement(actuator);
        }
    }
}

QCoro::Task<void> ElementRepository::DeleteElement(Ptr elem)
{
    if (!elem)
        throw ArgumentNullError(QStringLiteral("elem"));
    if (!elem->Parent())
        TrackUsage(QStringLiteral("DeleteElement"));

    const auto alive = m_alive;
    const auto children = elem->Children().items();
    for (const auto& child : children)
        co_await DeleteElement(child);
    if (!*alive)
        co_return;

    const Ptr parent = elem->Parent();
    if (parent) {
        parent->Children().Remove(elem);
        elem->setParent(nullptr);
    }

    const bool quillet = m_projectInfo && m_projectInfo->InQuilletMode();
    const auto tags = elem->Tags().items();
    for (const auto& tag : tags) {
        if (!elem->Tags().Contains(tag))
            continue;
        elem->RemoveTag(tag);
        auto system = std::dynamic_pointer_cast<VanrikSystem>(tag);
        if (quillet && m_tagRepository && system && system->Elements().Count() == 0) {
            co_await m_tagRepository->DeleteSystem(system);
            if (!*alive)
                co_return;
        }
    }

    m_observers.erase(elem.get());

    // The sensors that triggered the actuator: their rows go with the element's.
    std::vector<SensorPtr> triggering;
    m_db->setWriteThroughSuspended(true);
    try {
        if (auto actuator = std::dynamic_pointer_cast<Actor>(elem)) {
            for (const auto& sensor : GetSensorsAndChildSensors()) {
                if (sensor->RelatedElements().Remove(actuator))
                    triggering.push_back(sensor);
            }
        }
        RemoveFromStore(elem);
    } catch (...) {
        m_db->setWriteThroughSuspended(false);
        throw;
    }
    m_db->setWriteThroughSuspended(false);

    std::exception_ptr refused;
    auto remove = captureFailure(m_db->DeletePlanElement(elem), refused);
    co_await std::move(remove);
    if (refused) {
        if (!*alive)
            std::rethrow_exception(refused);
        ShowRefusedDeleteAsStored(elem, parent, triggering);
        std::rethrow_exception(refused);
    }
}

void ElementRepository::ShowRefusedDeleteAsStored(const Ptr& elem, const Ptr& parent,
                                                  const std::vector<SensorPtr>& triggering)
{
    // The file still holds the element and the connections to it: so does the model, which writes neither again.
    // Its tags followed their own writes.
    m_db->setWriteThroughSuspended(true);
    try {
        {
            std::lock_guard guard(*m_lock);
            if (parent)
                m_children.push_back(elem);
            else
                m_store->Add(elem);
        }
        if (auto actuator = std::dynamic_pointer_cast<Actor>(elem)) {
            for (const auto& sensor : triggering)
                sensor->RelatedElements().Add(actuator);
        }
    } catch (...) {
        m_db->setWriteThroughSuspended(false);
        throw;
    }
    m_db->setWriteThroughSuspended(false);
    Observe(elem);
    // The row lost its parent before the delete was tried: it is written back.
    if (parent) {
        parent->Children().Add(elem);
        elem->setParent(parent);
    }
}

void ElementRepository::Observe(const Ptr& elem)
{
    std::weak_ptr<PlanElement> weak = elem;
    m_observers[elem.get()] =
        elem->PropertyChanged.connect([this, weak](const QString& name) { ObserverAllElements(weak, name); });
}

QCoro::Task<void> ElementRepository::DeleteElementsOnFloor(std::shared_ptr<Floor> floor)
{
    for (const auto& element : GetElementsOnFloor(floor.get()))
        co_await DeleteElement(element);
}

QCoro::Task<void> ElementRepository::LoadElementsFromDB(QList<std::shared_ptr<Floor>> floors,
                                                        IZoneRepository* zoneRepository)
{
    const auto loaded = co_await m_db->LoadPlanElements(m_types->Sensortypes().toVector(),
                                                        m_types->Actortypes().toVector(), floors, zoneRepository);
    // A read-only project keeps the identifiers given to elements without one in memory only.
    struct Suspension
    {
        IElementDatabaseService* db;
        ~Suspension()
        {
            if (db)
                db->setWriteThroughSuspended(false);
        }
    } suspension{m_db->IsReadOnly() ? m_db.get() : nullptr};
    if (suspension.db)
        suspension.db->setWriteThroughSuspended(true);
    m_observers.reserve(m_observers.size() + loaded.size());
    EventLoopTurn turn;
    for (const auto& element : loaded) {
        if (!element->Parent())
            co_await AddElement(element, true, true);
        co_await turn.IfDue();
    }
    m_onElementChanged.emit(ElementChangedEventArgs{nullptr, QString()});
    for (const auto& element : loaded) {
        if (element->ExportId().isEmpty())
            element->setExportId(Guid::newGuid());
    }
}

ElementsLeftOut ElementRepository::LeftOutAtLoad() const
{
    return m_db->LeftOutAtLoad();
}

QCoro::Task<ElementRepository::Ptr> ElementRepository::CreateAlarmStateFromElement(
    Ptr newParent, Ptr source, ICreateElementService* createElementService, QString name)
{
    const QString childName = source->AlarmState().value_or(QString()) + QStringLiteral(" (") + name + u')';
    Ptr child = co_await newParent->AddChild(childName, this, createElementService);
    child->setAlarmStateAbbreviation(source->AlarmStateAbbreviation());

    auto childSensor = std::dynamic_pointer_cast<Sensor>(child);
    auto sourceSensor = std::dynamic_pointer_cast<Sensor>(source);
    auto childActuator = std::dynamic_pointer_cast<Actor>(child);
    auto sourceActuator = std::dynamic_pointer_cast<Actor>(source);
    if (childSensor && sourceSensor) {
        childSensor->RelatedElements().Clear();
        childSensor->RelatedElements().AddRange(sourceSensor->RelatedElements().toVector());
    } else if (childActuator && sourceActuator) {
        const auto sensors = GetSensorsAndChildSensors();
        for (const auto& s : sensors)
            s->RelatedElements().Remove(childActuator);
        for (const auto& s : sensors) {
            if (s->RelatedElements().Contains(sourceActuator))
                s->AddRelatedElement(childActuator);
        }
    }
    co_return child;
}

QCoro::Task<void> ElementRepository::ConvertElementToChildElement(Ptr element, Ptr newParent,
                                                                  ICreateElementService* createElementService)
{
    const QString name = element->Name();
    co_await CreateAlarmStateFromElement(newParent, element, createElementService, name);
    const auto children = element->Children().items();
    for (const auto& child : children)
        co_await CreateAlarmStateFromElement(newParent, child, createElementService, name);
    co_await DeleteElement(element);
}

void ElementRepository::OnZoneAddedOrRemoved(const CollectionChange<std::shared_ptr<Zone>>& change)
{
    if (change.action == CollectionChangeAction::Remove && !change.oldItems.empty() && change.oldItems.front()) {
        const auto zone = change.oldItems.front();
        for (const auto& element : GetList()) {
            if (element->ZonesManualOverride() && element->Zones().Contains(zone))
                element->Zones().Remove(zone);
        }
    }
    if (!m_zoneRepository)
        return;
    // One zone coming or going changes the zones of the elements it touches only: those inside it when it comes,
    // those that have it when it goes. Asking every element of a large project all zones again held the window.
    const bool added = change.action == CollectionChangeAction::Add;
    if (!added && change.action != CollectionChangeAction::Remove) {
        UpdateZones();
        return;
    }
    const auto& zones = added ? change.newItems : change.oldItems;
    for (const auto& element : GetList()) {
        if (element->ZonesManualOverride())
            continue;
        const bool touched = std::any_of(zones.begin(), zones.end(), [&](const std::shared_ptr<Zone>& zone) {
            return zone && (added ? element->LiesIn(*zone) : element->Zones().Contains(zone));
        });
        if (touched)
            element->UpdateZones(m_zoneRepository.get());
    }
}

void ElementRepository::UpdateZones()
{
    if (!m_zoneRepository)
        return;
    for (const auto& element : GetList())
        element->UpdateZones(m_zoneRepository.get());
}

QCoro::Task<std::optional<std::vector<ElementRepository::Ptr>>> ElementRepository::GetPlanElementsByName(QString name)
{
    if (!m_db)
        throw InvalidOperationError(QStringLiteral("Search only possible when connected to the database."));
    const auto ids = m_db->GetElementIdsByName(name);
    if (ids.empty())
        co_return std::nullopt;
    const auto snapshot = GetList();
    std::vector<Ptr> result;
    for (qint64 id : ids) {
        // Ids of alarm states (which carry their parent's number) and of rows not loaded are skipped.
        const auto it = std::find_if(snapshot.begin(), snapshot.end(),
                                     [id](const Ptr& e) { return e->PlanElementId() == id; });
        if (it != snapshot.end())
            result.push_back(*it);
    }
    co_return result;
}

QCoro::Task<std::optional<std::vector<ElementRepository::SensorPtr>>> ElementRepository::GetSensorsByName(QString name)
{
    const auto elements = co_await GetPlanElementsByName(name);
    if (!elements)
        co_return std::nullopt;
    co_return ofKind<Sensor>(*elements);
}

} // namespace vanrik

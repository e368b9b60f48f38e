#include "data/repositories/TagRepository.h"

#include "data/model/Actor.h"
#include "data/model/ActorCategory.h"
#include "data/model/ElementTag.h"
#include "data/model/Floor.h"
#include "data/model/PlanElement.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/ShowStoredOnRefusal.h"
#include "data/strings/Resources.h"
#include "utility/CaptureFailure.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"

#include <QRandomGenerator>
#include <QTimer>
#include <QSet>
#include <algorithm>
#include <unordered_map>

namespace vanrik {

namespace {

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

const QString& systemType()
{
    static const QString type = QString::fromLatin1(ElementTag::SystemType);
    return type;
}

} // namespace

TagRepository::TagRepository(std::shared_ptr<ITagDatabaseService> tagDatabaseService)
    : m_db(std::move(tagDatabaseService))
{
    if (!m_db)
        throw ArgumentNullError(QStringLiteral("tagDatabaseService"));
}

TagRepository::~TagRepository()
{
    *m_alive = false;
}

std::shared_ptr<ElementTag> TagRepository::GetTag(const QString& name) const
{
    for (const auto& tag : m_tags) {
        if (ordinalEquals(tag->Name(), name))
            return tag;
    }
    return nullptr;
}

std::vector<std::shared_ptr<VanrikSystem>> TagRepository::Systems() const
{
    std::vector<std::shared_ptr<VanrikSystem>> systems;
    for (const auto& tag : m_tags) {
        if (auto system = std::dynamic_pointer_cast<VanrikSystem>(tag))
            systems.push_back(std::move(system));
    }
    return systems;
}

std::shared_ptr<VanrikSystem> TagRepository::SystemNamed(const QString& name) const
{
    for (auto& system : Systems()) {
        if (ordinalEquals(system->Name(), name))
            return system;
    }
    return nullptr;
}

std::vector<std::shared_ptr<VanrikSystem>> TagRepository::SubSystemsOf(const QString& superName) const
{
    std::vector<std::shared_ptr<VanrikSystem>> subs;
    for (auto& system : Systems()) {
        if (ordinalEquals(system->NameOfSuperSystem(), superName))
            subs.push_back(std::move(system));
    }
    return subs;
}

int TagRepository::CountOccurrences(const QString& text, QChar character)
{
    return int(text.count(character));
}

bool TagRepository::IsValidTagName(const NText& name, const ElementTag* tag) const
{
    if (!name || isBlank(*name))
        return false;
    const auto holder = GetTag(*name);
    if (holder && holder.get() != tag)
        return false;
    return CountOccurrences(*name, VanrikSystem::kSeparator) < 2;
}

QString TagRepository::FormatOnSiteKey(int number)
{
    return QStringLiteral("A") + QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0'));
}

int TagRepository::DrawKeyNumber()
{
    return int(QRandomGenerator::global()->bounded(100000u));
}

QString TagRepository::CreateNewUniqueOnSiteKey()
{
    const auto systems = Systems();
    for (;;) {
        const QString key = FormatOnSiteKey(DrawKeyNumber());
        const bool taken = std::any_of(systems.begin(), systems.end(),
                                       [&](const auto& s) { return ordinalEquals(s->OnSiteKey(), key); });
        if (!taken)
            return key;
    }
}

QString TagRepository::GenerateUniqueCopyName(const QString& name) const
{
    static const QString numbered = Resources::Text(u"TagRepository_CopySuffixNumbered");
    QString suffix = Resources::Text(u"TagRepository_CopySuffix");
    QString candidate = name + QStringLiteral(" (") + suffix + u')';
    for (int k = 2; GetTag(candidate); ++k) {
        suffix = QString(numbered).replace(QStringLiteral("{0}"), QString::number(k));
        candidate = name + QStringLiteral(" (") + suffix + u')';
    }
    return candidate;
}

// --- subscriptions ---

void TagRepository::Attach(const std::shared_ptr<ElementTag>& tag)
{
    std::weak_ptr<ElementTag> weak = tag;
    auto& connections = m_attached[tag.get()];
    connections.emplace_back(tag->PropertyChanged.connect(
        [this, weak](const QString& name) { fireAndForget(OnTagPropertyChanged(weak, name)); }));
    connections.emplace_back(tag->Elements().CollectionChanged.connect(
        [this, weak](const CollectionChange<PlanElement*>& change) {
            fireAndForget(OnTagElementsChanged(weak, change));
        }));
}

void TagRepository::Detach(const ElementTag* tag)
{
    m_attached.erase(tag);
}

QCoro::Task<void> TagRepository::OnTagPropertyChanged(std::weak_ptr<ElementTag> weak, QString name)
{
    auto tag = weak.lock();
    if (!tag)
        co_return;
    if (!m_writesSuspended && !*m_showingStored
        && (name == QLatin1String(ElementTag::NameProperty) || name == QLatin1String(VanrikSystem::CategoryProperty)
            || name == QLatin1String(VanrikSystem::OnSiteKeyProperty))) {
        // The write may end after the project closed and this repository is gone.
        const auto alive = m_alive;
        auto write = writeTag(tag);
        co_await std::move(write);
        if (!*alive)
            co_return;
    }
    if (auto system = std::dynamic_pointer_cast<VanrikSystem>(tag);
        system
        && (name == QLatin1String(VanrikSystem::EditedNameProperty)
            || name == QLatin1String(VanrikSystem::EditingParentNameProperty))) {
        // EditedName reads as NameWithoutFirstSuperSystem until one is assigned.
        QString candidate = system->EditingParentName() ? *system->EditingParentName() + VanrikSystem::kSeparator
                                                        : QString();
        candidate += system->EditedName();
        system->setEditedTagNameIsValid(IsValidTagName(candidate, system.get()));
    }
    AnyTagChanged.emit(AnyTagChangedEventArgs{tag, name});
}

QCoro::Task<void> TagRepository::OnTagElementsChanged(std::weak_ptr<ElementTag> weak, CollectionChange<PlanElement*> change)
{
    auto tag = weak.lock();
    if (!tag)
        co_return;
    switch (change.action) {
    case CollectionChangeAction::Add: {
        if (change.newItems.empty())
            throw InvalidOperationError(QStringLiteral("Add action required NewItems"));
        PlanElement* element = change.newItems.front();
        if (!element)
            throw InvalidOperationError(QStringLiteral("Add action required NewItems"));
        if (*m_showingStored)
            break;
        if (deferMapping()) {
            m_pendingMappings.push_back({true, tag->TagId(), element->PlanElementId()});
            m_pendingLinks.push_back({tag, element->weak_from_this()});
            break;
        }
        auto write = writeMapping(tag, element, true);
        co_await std::move(write);
        break;
    }
    case CollectionChangeAction::Remove: {
        if (change.oldItems.empty() || !change.oldItems.front())
            throw InvalidOperationError(QStringLiteral("Remove action required OldItems"));
        if (*m_showingStored)
            break;
        PlanElement* element = change.oldItems.front();
        if (deferMapping()) {
            m_pendingMappings.push_back({false, tag->TagId(), element->PlanElementId()});
            m_pendingLinks.push_back({tag, element->weak_from_this()});
            break;
        }
        auto write = writeMapping(tag, element, false);
        co_await std::move(write);
        break;
    }
    default:
        throw InvalidOperationError(QStringLiteral("Collection operation not supported."));
    }
}

bool TagRepository::deferMapping() const
{
    // A change made while an import's unit waits for its turn is somebody else's: written after the unit, never
    // with the import's links, so a rollback of the import does not take it along.
    return m_bulkDepth > 0 && !m_db->WritesWaitForUnit();
}

void TagRepository::BeginBulkWrite()
{
    ++m_bulkDepth;
}

QCoro::Task<void> TagRepository::EndBulkWrite()
{
    if (m_bulkDepth == 0 || --m_bulkDepth > 0)
        co_return;
    std::vector<TagMappingChange> changes = std::move(m_pendingMappings);
    m_pendingMappings.clear();
    std::vector<ShownLink> links = std::move(m_pendingLinks);
    m_pendingLinks.clear();
    auto write = writeMappings(std::move(changes), std::move(links));
    co_await std::move(write);
}

QCoro::Task<void> TagRepository::writeTag(std::shared_ptr<ElementTag> tag)
{
    const auto db = m_db;
    const auto alive = m_alive;
    return showStoredOnRefusal([db, tag] { return db->UpdateTag(tag.get()); }, m_showingStored,
                               [this, db, alive, tag] {
                                   if (*alive)
                                       db->ShowStored(*tag, m_elementTypes);
                               });
}

QCoro::Task<void> TagRepository::writeMapping(std::shared_ptr<ElementTag> tag, PlanElement* element, bool add)
{
    const auto db = m_db;
    std::vector<ShownLink> links{{tag, element->weak_from_this()}};
    return showStoredOnRefusal(
        [db, tag, element, add] { return add ? db->AddMapping(tag.get(), element) : db->RemoveMapping(tag.get(), element); },
        m_showingStored, [this, links = std::move(links)] { showStoredLinksLater(links); });
}

QCoro::Task<void> TagRepository::writeMappings(std::vector<TagMappingChange> changes, std::vector<ShownLink> links)
{
    const auto db = m_db;
    return showStoredOnRefusal([db, changes] { return db->WriteMappings(changes); }, m_showingStored,
                               [this, links = std::move(links)] { showStoredLinksLater(links); });
}

void TagRepository::showStoredLinksLater(std::vector<ShownLink> links)
{
    // A link is written while the element and the tag are still taking it in: it is set back once both have.
    const auto alive = m_alive;
    QTimer::singleShot(0, [this, alive, links = std::move(links)] {
        if (!*alive)
            return;
        const bool outer = std::exchange(*m_showingStored, true);
        try {
            for (const ShownLink& link : links)
                showStoredLink(link);
        } catch (const std::exception&) {
            // The refusal itself is what the user was told.
        }
        *m_showingStored = outer;
    });
}

void TagRepository::showStoredLink(const ShownLink& link)
{
    const auto tag = link.tag.lock();
    const auto element = link.element.lock();
    if (!tag || !element)
        return;
    const std::optional<bool> held = m_db->HoldsMapping(tag->TagId(), element->PlanElementId());
    if (!held)
        return;
    const bool shown = std::find(element->Tags().begin(), element->Tags().end(), tag) != element->Tags().end();
    if (*held && !shown)
        element->AddTag(tag);
    else if (!*held && shown)
        element->RemoveTag(tag);
}

// --- creating and deleting ---

QCoro::Task<std::shared_ptr<ElementTag>> TagRepository::CreateTagCore(QString name, QString type, bool store)
{
    std::shared_ptr<ElementTag> tag;
    if (type == systemType())
        tag = std::make_shared<VanrikSystem>(CreateNewUniqueOnSiteKey());
    else
        tag = std::make_shared<ElementTag>();
    tag->setName(name);
    tag->setType(type);
    Attach(tag);
    m_tags.push_back(tag);
    if (store) {
        try {
            auto insert = m_db->InsertTag(tag.get());
            co_await std::move(insert);
        } catch (...) {
            // A tag that never reached the file must not linger in the list.
            Detach(tag.get());
            std::erase(m_tags, tag);
            throw;
        }
    }
    co_return tag;
}

QCoro::Task<std::shared_ptr<ElementTag>> TagRepository::CreateTag(QString name, QString type)
{
    auto create = CreateTagCore(std::move(name), std::move(type), true);
    auto tag = co_await std::move(create);
    TagsChanged.emit(TagChange::add({tag}));
    co_return tag;
}

QCoro::Task<std::shared_ptr<VanrikSystem>> TagRepository::CreateSystem(QString name, std::shared_ptr<ActorCategory> category)
{
    auto create = CreateTagCore(std::move(name), systemType(), true);
    auto tag = co_await std::move(create);
    auto system = std::dynamic_pointer_cast<VanrikSystem>(tag);
    if (!system)
        throw InvalidOperationError(QStringLiteral("Wrong tag type created"));
    system->setCategory(std::move(category));
    TagsChanged.emit(TagChange::add({tag}));
    co_return system;
}

QCoro::Task<std::shared_ptr<VanrikSystem>> TagRepository::GetOrCreateSystem(QString name,
                                                                             std::shared_ptr<ActorCategory> category)
{
    if (auto system = SystemNamed(name))
        co_return system;
    auto create = CreateSystem(std::move(name), std::move(category));
    co_return co_await std::move(create);
}

QCoro::Task<void> TagRepository::DeleteTag(std::shared_ptr<ElementTag> tag)
{
    if (!tag)
        throw ArgumentNullError(QStringLiteral("tag"));
    const std::vector<PlanElement*> elements = tag->Elements().items();
    for (PlanElement* element : elements) {
        const auto& tags = element->Tags();
        if (std::find(tags.begin(), tags.end(), tag) != tags.end())
            element->RemoveTag(tag);
    }
    const auto at = std::find(m_tags.begin(), m_tags.end(), tag) - m_tags.begin();
    const bool held = std::size_t(at) < m_tags.size();
    std::erase(m_tags, tag);
    Detach(tag.get());
    std::exception_ptr refused;
    auto remove = captureFailure(m_db->DeleteTag(tag.get()), refused);
    co_await std::move(remove);
    if (refused) {
        // The file still holds the tag, so the list does too, where it stood; the refusal passes on.
        if (held && std::find(m_tags.begin(), m_tags.end(), tag) == m_tags.end()) {
            m_tags.insert(m_tags.begin() + std::min<std::ptrdiff_t>(at, std::ptrdiff_t(m_tags.size())), tag);
            Attach(tag);
        }
        std::rethrow_exception(refused);
    }
    TagsChanged.emit(TagChange::remove({tag}));
}

QCoro::Task<void> TagRepository::DeleteSystem(std::shared_ptr<VanrikSystem> system)
{
    if (!system)
        throw ArgumentNullError(QStringLiteral("system"));
    const QString name = system->Name();
    auto remove = DeleteTag(system);
    co_await std::move(remove);
    if (isBlank(name))
        co_return;
    for (const auto& sub : SubSystemsOf(name)) {
        auto removeSub = DeleteTag(sub);
        co_await std::move(removeSub);
    }
}

QCoro::Task<void> TagRepository::MergeSystems(std::shared_ptr<VanrikSystem> source, std::shared_ptr<VanrikSystem> target)
{
    if (!source)
        throw ArgumentNullError(QStringLiteral("source"));
    if (!target)
        throw ArgumentNullError(QStringLiteral("target"));
    if (source == target)
        co_return;
    if (ordinalEquals(target->NameOfSuperSystem(), source->Name()))
        std::swap(source, target);

    const std::vector<PlanElement*> elements = source->Elements().items();
    for (PlanElement* element : elements) {
        const auto& tags = element->Tags();
        if (std::find(tags.begin(), tags.end(), source) != tags.end())
            element->RemoveTag(source);
        element->AddTag(target);  // does nothing when the element already carries target
    }

    const auto subs = SubSystemsOf(source->Name());
    std::shared_ptr<VanrikSystem> newSuper = target;
    if (target->Name().contains(VanrikSystem::kSeparator)) {
        newSuper = SystemNamed(target->NameOfSuperSystem());
        if (!newSuper)
            throw ArgumentOutOfRangeError(QStringLiteral("The target's super system does not exist."));
    }
    if (!isBlank(source->Name())) {
        for (const auto& sub : subs)
            sub->ChangeSuper(*newSuper);
    }
    auto remove = DeleteSystem(source);
    co_await std::move(remove);
}

QCoro::Task<std::shared_ptr<VanrikSystem>> TagRepository::DuplicateSystem(std::shared_ptr<VanrikSystem> system,
                                                                           IElementRepository* elemRepo,
                                                                           IFloorRepository* floorRepo)
{
    if (!system)
        throw ArgumentNullError(QStringLiteral("system"));
    if (!elemRepo)
        throw ArgumentNullError(QStringLiteral("elemRepo"));
    if (!floorRepo)
        throw ArgumentNullError(QStringLiteral("floorRepo"));
    const auto drawer = floorRepo->Drawer();
    if (!drawer)
        throw InvalidOperationError(QStringLiteral("Drawer is not initialized."));

    auto createCopy = CreateSystem(GenerateUniqueCopyName(system->Name()), system->Category());
    const auto copy = co_await std::move(createCopy);

    std::vector<std::shared_ptr<VanrikSystem>> sources{system};
    if (!system->Name().contains(VanrikSystem::kSeparator) && !isBlank(system->Name())) {
        for (auto& sub : SubSystemsOf(system->Name()))
            sources.push_back(std::move(sub));
    }

    // Source element -> its copy (children included).
    std::unordered_map<const PlanElement*, PlanElement::Ptr> map;
    for (const auto& source : sources) {
        std::shared_ptr<VanrikSystem> target = copy;
        if (source != system) {
            // Only the leading super-system name is replaced: "A\Abc" becomes "A (Copy)\Abc".
            auto createSub = CreateSystem(copy->Name() + VanrikSystem::kSeparator + source->NameWithoutFirstSuperSystem(),
                                          source->Category());
            target = co_await std::move(createSub);
        }
        const std::vector<PlanElement*> elements = source->Elements().items();
        for (PlanElement* element : elements) {
            if (!dynamic_cast<Actor*>(element) && !dynamic_cast<Sensor*>(element))
                continue;
            PlanElement::Ptr clone = element->CloneElement(false);
            clone->SetPosition(drawer, QVector2D(0.0f, 0.0f), nullptr);
            auto add = elemRepo->AddElement(clone, true, false);
            co_await std::move(add);
            clone->setMainSystem(target);
            for (const auto& child : element->Children()) {
                for (const auto& childClone : clone->Children()) {
                    if (ordinalEquals(childClone->AlarmState(), child->AlarmState())) {
                        map[child.get()] = childClone;
                        break;
                    }
                }
            }
            map[element] = clone;
        }
    }

    for (const auto& [source, clone] : map) {
        auto sensor = std::dynamic_pointer_cast<Sensor>(clone);
        if (!sensor)
            continue;
        for (const auto& actuator : sensor->RelatedElements().toVector()) {
            const auto it = map.find(actuator.get());
            if (it == map.end())
                continue;
            sensor->RemoveRelatedElement(actuator);
            sensor->AddRelatedElement(it->second);
        }
    }
    for (const auto& sensor : elemRepo->GetListOfSensors()) {
        if (map.contains(sensor.get()))
            continue;
        for (const auto& actuator : sensor->RelatedElements().toVector()) {
            if (const auto it = map.find(actuator.get()); it != map.end())
                sensor->AddRelatedElement(it->second);
        }
    }
    co_return copy;
}

// --- restoring ---

QCoro::Task<void> TagRepository::RestoreTags(IElementRepository* elementRepository,
                                             IElementTypeRepository* elementTypeRepository)
{
    if (!elementRepository)
        throw ArgumentNullError(QStringLiteral("elementRepository"));
    m_elementTypes = elementTypeRepository;
    // Repairs of a read-only project stay in memory.
    const bool store = !m_db->IsReadOnly();
    QSet<QString> usedKeys;
    auto load = m_db->LoadAllTags(elementTypeRepository);
    const auto loaded = co_await std::move(load);
    for (const auto& tag : loaded) {
        if (auto system = std::dynamic_pointer_cast<VanrikSystem>(tag)) {
            if (usedKeys.contains(system->OnSiteKey())) {
                system->setOnSiteKey(CreateNewUniqueOnSiteKey());
                system->OnPropertyChanged(VanrikSystem::OnSiteKeyProperty);
                if (store) {
                    auto write = m_db->UpdateTag(system.get());
                    co_await std::move(write);
                }
            }
            usedKeys.insert(system->OnSiteKey());
        }
        auto mappings = m_db->GetAllMappings(tag.get());
        const auto ids = co_await std::move(mappings);
        for (const qint64 id : ids) {
            const auto element = elementRepository->GetElementById(id);
            if (!element)
                continue;
            const auto& tags = element->Tags();
            if (std::find(tags.begin(), tags.end(), tag) != tags.end())
                continue;
            // Both sides by hand: the handlers are not attached yet, so nothing is written.
            tag->Elements().Add(element.get());
            element->Tags().Add(tag);
        }
        Attach(tag);
        m_tags.push_back(tag);
    }

    auto favorite = GetTag(kFavoriteTagName.toString());
    if (!favorite) {
        auto create = CreateTagCore(kFavoriteTagName.toString(), QString::fromLatin1(ElementTag::TextType), store);
        favorite = co_await std::move(create);
        TagsChanged.emit(TagChange::add({favorite}));
    }
    for (const auto& element : elementRepository->GetList())
        element->setFavoriteTag(favorite);

    auto promote = PromoteOrphanedSubsystemsAsync(elementTypeRepository, store);
    co_await std::move(promote);
    TagsChanged.emit(TagChange::reset());
}

QCoro::Task<void> TagRepository::PromoteOrphanedSubsystemsAsync(IElementTypeRepository* elementTypeRepository, bool store)
{
    const auto systems = Systems();
    std::shared_ptr<ActorCategory> fallback;
    if (elementTypeRepository) {
        const auto categories = elementTypeRepository->ActorCategories().toVector();
        if (!categories.empty())
            fallback = categories.front();
    }
    for (const auto& s : systems) {
        if (!s->Name().contains(VanrikSystem::kSeparator))
            continue;
        const QString superName = s->NameOfSuperSystem();
        if (SystemNamed(superName))
            continue;
        std::vector<std::shared_ptr<VanrikSystem>> like;
        for (const auto& other : systems) {
            if (other->Name().contains(VanrikSystem::kSeparator)
                && ordinalEquals(other->NameWithoutFirstSuperSystem(), superName))
                like.push_back(other);
        }
        std::shared_ptr<ActorCategory> category = fallback;
        if (!like.empty()) {
            const auto grand = SystemNamed(like.front()->NameOfSuperSystem());
            if (grand && grand->Category())
                category = grand->Category();
        }
        // A top-level system may already carry the name: the promoted one takes a copy name instead of
        // failing the open on the unique name.
        QString name = s->NameWithoutFirstSuperSystem();
        if (GetTag(name))
            name = GenerateUniqueCopyName(name);
        // One write for both changes, and none at all for a read-only project.
        m_writesSuspended = true;
        try {
            s->setName(name);
            s->setCategory(category);
        } catch (...) {
            m_writesSuspended = false;
            throw;
        }
        m_writesSuspended = false;
        if (store) {
            auto write = m_db->UpdateTag(s.get());
            co_await std::move(write);
        }
    }
}

} // namespace vanrik

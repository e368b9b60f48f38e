#include "data/viewmodel/gallery/ActorCategoryVM.h"

#include "data/model/VanrikSystem.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/ITagRepository.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace vanrik {

namespace {

int rank(const Actortype& type)
{
    if (type.Hidden())
        return -1;
    return type.AddedToProject() ? 1 : 0;
}

} // namespace

ActorCategoryVM::ActorCategoryVM(std::shared_ptr<vanrik::ActorCategory> category,
                                 std::shared_ptr<IElementTypeRepository> types, std::shared_ptr<ITagRepository> tags)
    : m_category(std::move(category)), m_types(std::move(types)), m_tags(std::move(tags))
{
    ReloadActortypes();
    m_subscriptions.emplace_back(m_types->Actortypes().CollectionChanged.connect(
        [this](const CollectionChange<std::shared_ptr<Actortype>>& change) {
            if (change.action == CollectionChangeAction::Reset) {
                ReloadActortypes();
                return;
            }
            const auto concerns = [this](const std::vector<std::shared_ptr<Actortype>>& items) {
                return std::any_of(items.begin(), items.end(),
                                   [this](const auto& t) { return t && t->ActorCategory() == m_category; });
            };
            if (concerns(change.newItems) || concerns(change.oldItems))
                ReloadActortypes();
        }));
    m_subscriptions.emplace_back(m_types->ElementTypeChanged.connect([this](const ElementTypeChangedEventArgs& e) {
        auto actortype = std::dynamic_pointer_cast<Actortype>(e.ElementType);
        if (!actortype)
            return;
        if (m_actortypes.Contains(actortype) || actortype->ActorCategory() == m_category)
            ReloadActortypes();
    }));
    if (m_tags) {
        m_subscriptions.emplace_back(m_tags->TagsChanged.connect([this](const ITagRepository::TagChange&) { NotifySystems(); }));
        m_subscriptions.emplace_back(m_tags->AnyTagChanged.connect([this](const AnyTagChangedEventArgs&) { NotifySystems(); }));
    }
}

ActorCategoryVM::~ActorCategoryVM() = default;

void ActorCategoryVM::Dispose()
{
    m_subscriptions.clear();
}

int ActorCategoryVM::SystemsCount() const
{
    if (!m_tags)
        return 0;
    int count = 0;
    for (const auto& tag : m_tags->GetTags()) {
        const auto* system = dynamic_cast<const VanrikSystem*>(tag.get());
        if (system && system->Category() == m_category)
            ++count;
    }
    return count;
}

void ActorCategoryVM::ReloadActortypes()
{
    m_actortypes.Clear();
    std::vector<std::shared_ptr<Actortype>> mine;
    for (const auto& type : m_types->Actortypes().toVector()) {
        if (type && type->ActorCategory() == m_category)
            mine.push_back(type);
    }
    QCollator collator{QLocale()};
    std::stable_sort(mine.begin(), mine.end(), [&](const auto& a, const auto& b) {
        const int ra = rank(*a);
        const int rb = rank(*b);
        if (ra != rb)
            return ra > rb;
        return collator.compare(a->Name().value_or(QString()), b->Name().value_or(QString())) > 0;
    });
    for (const auto& type : mine)
        m_actortypes.Add(type);
    OnPropertyChanged(CanDeleteProperty);
}

void ActorCategoryVM::NotifySystems()
{
    OnPropertyChanged(CanDeleteProperty);
    OnPropertyChanged(NoSystemsProperty);
    OnPropertyChanged(SystemsCountProperty);
}

} // namespace vanrik

#include "data/service/SearchEngine.h"

#include "data/model/Comment.h"
#include "data/model/Floor.h"
#include "data/model/PlanElement.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/repositories/ICommentRepository.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "utility/Errors.h"
#include "utility/InvariantCase.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <optional>

namespace vanrik {

namespace {

QStringView viewOf(const NText& text)
{
    return text ? QStringView(*text) : QStringView();
}

// MatchesQuery without copies: a missing text is as good as an empty one, since no term is empty.
bool matchesAll(const QStringList& terms, std::initializer_list<QStringView> texts)
{
    for (const QString& term : terms) {
        const bool found = std::any_of(texts.begin(), texts.end(),
                                       [&](QStringView text) { return InvariantCase::UpperContains(text, term); });
        if (!found)
            return false;
    }
    return true;
}

// A hit: the item, where the search came upon it among all the project's items, and its sort text. A comment has
// no sort name: comment hits come before all others, in the order the project holds them.
struct Hit
{
    std::shared_ptr<ISelectable> item;
    std::size_t position;
    bool isComment;

    QString sortText() const { return isComment ? QString() : item->OrderableName(); }
};

// The collation keys of the items found lately, each with the text it was made from, and each key's rank among
// all the keys kept, by the position at which the search comes upon the item. Typing one letter after another
// finds mostly the same items at the same positions: while their texts stay, their keys are not made again, and
// once every key is ranked the hits are ordered by their ranks alone. Equal keys share a rank, so the stable order
// by rank is exactly the stable order by key.
class SortKeys
{
public:
    std::vector<quint32> ranksOf(const std::vector<Hit>& hits, std::size_t itemCount)
    {
        const QLocale locale;
        if (!m_collator || m_locale != locale) {
            m_slots.clear();
            m_collator.emplace(locale);
            m_locale = locale;
        }
        // Slots past the project's end are dropped; the ranks of the others keep their order.
        m_slots.resize(itemCount);
        for (const Hit& hit : hits) {
            Slot& slot = m_slots[hit.position];
            QString text = hit.sortText();
            // Another object at the address of one gone has another control block.
            const bool same = slot.key && !slot.item.owner_before(hit.item) && !hit.item.owner_before(slot.item);
            if (!same || slot.text != text) {
                slot.item = hit.item;
                slot.key.emplace(m_collator->sortKey(text));
                slot.text = std::move(text);
                m_ranked = false;
            }
        }
        if (!m_ranked)
            rank();
        std::vector<quint32> ranks;
        ranks.reserve(hits.size());
        for (const Hit& hit : hits)
            ranks.push_back(m_slots[hit.position].rank);
        return ranks;
    }

private:
    struct Slot
    {
        std::weak_ptr<ISelectable> item;
        QString text;
        std::optional<QCollatorSortKey> key;
        quint32 rank = 0;
    };

    void rank()
    {
        std::vector<Slot*> all;
        all.reserve(m_slots.size());
        for (Slot& slot : m_slots) {
            if (slot.key && slot.item.expired())
                slot = Slot();
            if (slot.key)
                all.push_back(&slot);
        }
        std::sort(all.begin(), all.end(), [](const Slot* a, const Slot* b) { return a->key->compare(*b->key) < 0; });
        quint32 rank = 0;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (i > 0 && all[i - 1]->key->compare(*all[i]->key) != 0)
                ++rank;
            all[i]->rank = rank;
        }
        m_ranked = true;
    }

    QLocale m_locale;
    std::optional<QCollator> m_collator;
    std::vector<Slot> m_slots;
    bool m_ranked = true;
};

} // namespace

PreparedSearchQuery SearchEngine::ProcessSearchQuery(const NText& searchQuery)
{
    if (!searchQuery)
        throw ArgumentNullError(QStringLiteral("searchQuery"));
    return PreparedSearchQuery{InvariantCase::ToUpper(*searchQuery).split(u' ', Qt::SkipEmptyParts)};
}

bool SearchEngine::MatchesQuery(const PreparedSearchQuery& query, const std::vector<NText>& texts)
{
    for (const QString& term : query.Terms) {
        const bool found = std::any_of(texts.cbegin(), texts.cend(), [&](const NText& t) {
            return t && InvariantCase::UpperContains(*t, term);
        });
        if (!found)
            return false;
    }
    return true;
}

QCoro::Task<void> SearchEngine::ExecuteSearch(SearchResultList* searchResults, IElementRepository* elemRepo,
                                              ITagRepository* tagRepo, IZoneRepository* zoneRepo,
                                              IFloorRepository* floorRepo, ICommentRepository* commentRepo,
                                              NText searchTerm, bool inQuilletMode)
{
    if (!searchResults)
        throw ArgumentNullError(QStringLiteral("searchResults"));
    if (!elemRepo)
        throw ArgumentNullError(QStringLiteral("elemRepo"));
    if (!tagRepo)
        throw ArgumentNullError(QStringLiteral("tagRepo"));
    if (!zoneRepo)
        throw ArgumentNullError(QStringLiteral("zoneRepo"));
    if (!floorRepo)
        throw ArgumentNullError(QStringLiteral("floorRepo"));
    if (!commentRepo)
        throw ArgumentNullError(QStringLiteral("commentRepo"));

    searchResults->Clear();
    const std::vector<CommentPtr> comments = co_await commentRepo->LoadAllComments();
    if (isNullOrEmpty(searchTerm))
        co_return;
    const PreparedSearchQuery query = ProcessSearchQuery(searchTerm);

    std::vector<Hit> hits;
    std::size_t position = 0;
    for (const auto& element : elemRepo->GetList()) {
        const auto& type = element->ElementType();
        const NText abbreviation = type ? type->Abbreviation() : NText();
        if (matchesAll(query.Terms, {viewOf(element->Number()), viewOf(element->IdentificationCode()),
                                     viewOf(element->LocationInRoom()), viewOf(abbreviation),
                                     type ? viewOf(type->Name()) : QStringView()}))
            hits.push_back({element, position, false});
        ++position;
    }
    if (!inQuilletMode) {
        for (const auto& tag : tagRepo->GetTags()) {
            auto system = std::dynamic_pointer_cast<VanrikSystem>(tag);
            if (!system)
                continue;
            const NText category = system->Category() ? system->Category()->Name() : NText();
            if (matchesAll(query.Terms, {system->Name(), viewOf(category)}))
                hits.push_back({system, position, false});
            ++position;
        }
    }
    for (const auto& zone : zoneRepo->GetList(nullptr)) {
        const QString name = zone->Name();
        if (matchesAll(query.Terms, {name, viewOf(zone->Description()), viewOf(zone->AdditionalDescription())}))
            hits.push_back({zone, position, false});
        ++position;
    }
    for (const auto& floor : floorRepo->AllFloors()) {
        const QString shortName = floor->ShortName();
        if (matchesAll(query.Terms, {shortName}))
            hits.push_back({floor, position, false});
        ++position;
    }
    for (const auto& comment : comments) {
        if (!comment)
            continue;
        const QString targetName = comment->Target() ? comment->Target()->Name() : QString();
        if (matchesAll(query.Terms, {comment->Message(), targetName, viewOf(comment->UserMail())}))
            hits.push_back({comment, position, true});
        ++position;
    }

    // Ordered by collation keys made once per item and kept between searches (the find bar searches on every
    // keystroke); only the user-interface thread searches the project.
    thread_local SortKeys sortKeys;
    const std::vector<quint32> ranks = sortKeys.ranksOf(hits, position);
    std::vector<std::size_t> order(hits.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (hits[a].isComment != hits[b].isComment)
            return hits[a].isComment;
        return ranks[a] < ranks[b];
    });
    for (const std::size_t i : order)
        searchResults->Add(std::make_shared<SearchResult>(hits[i].item, *searchTerm));
}

} // namespace vanrik

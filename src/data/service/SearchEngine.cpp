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

namespace vanrik {

namespace {

struct Hit
{
    std::shared_ptr<ISelectable> item;
    QCollatorSortKey key;
};

// A comment is listed by its message.
QString sortKeyOf(const ISelectable& item)
{
    if (const auto* comment = dynamic_cast<const Comment*>(&item))
        return comment->Message();
    return item.OrderableName();
}

} // namespace

PreparedSearchQuery SearchEngine::ProcessSearchQuery(const NText& searchQuery)
{
    if (!searchQuery)
        throw ArgumentNullError(QStringLiteral("searchQuery"));
    return PreparedSearchQuery{InvariantCase::ToUpper(*searchQuery).split(u' ', Qt::SkipEmptyParts)};
}

bool SearchEngine::MatchesQuery(const PreparedSearchQuery& query, const std::vector<NText>& texts)
{
    if (query.Terms.isEmpty())
        return true;
    QStringList upper;
    upper.reserve(qsizetype(texts.size()));
    for (const auto& text : texts) {
        if (text)
            upper.append(InvariantCase::ToUpper(*text));
    }
    for (const QString& term : query.Terms) {
        const bool found = std::any_of(upper.cbegin(), upper.cend(),
                                       [&](const QString& t) { return t.contains(term, Qt::CaseSensitive); });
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

    std::vector<std::shared_ptr<ISelectable>> hits;
    for (const auto& element : elemRepo->GetList()) {
        const auto& type = element->ElementType();
        if (MatchesQuery(query, {element->Number(), element->IdentificationCode(), element->LocationInRoom(),
                                 type ? type->Abbreviation() : NText(), type ? type->Name() : NText()}))
            hits.push_back(element);
    }
    if (!inQuilletMode) {
        for (const auto& tag : tagRepo->GetTags()) {
            auto system = std::dynamic_pointer_cast<VanrikSystem>(tag);
            if (!system)
                continue;
            const NText category = system->Category() ? system->Category()->Name().value_or(QString()) : QString();
            if (MatchesQuery(query, {system->Name(), category}))
                hits.push_back(system);
        }
    }
    for (const auto& zone : zoneRepo->GetList(nullptr)) {
        if (MatchesQuery(query, {zone->Name(), zone->Description(), zone->AdditionalDescription()}))
            hits.push_back(zone);
    }
    for (const auto& floor : floorRepo->AllFloors()) {
        if (MatchesQuery(query, {floor->ShortName()}))
            hits.push_back(floor);
    }
    for (const auto& comment : comments) {
        if (!comment)
            continue;
        const NText targetName = comment->Target() ? comment->Target()->Name() : QString();
        if (MatchesQuery(query, {comment->Message(), targetName.value_or(QString()), comment->UserMail()}))
            hits.push_back(comment);
    }

    // Sort keys are made once per hit: comparing prepared keys is far cheaper than collating texts each time.
    QCollator collator{QLocale()};
    std::vector<Hit> sorted;
    sorted.reserve(hits.size());
    for (auto& item : hits) {
        QCollatorSortKey key = collator.sortKey(sortKeyOf(*item));
        sorted.push_back(Hit{std::move(item), std::move(key)});
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const Hit& a, const Hit& b) { return a.key.compare(b.key) < 0; });
    for (const Hit& hit : sorted)
        searchResults->Add(std::make_shared<SearchResult>(hit.item, *searchTerm));
}

} // namespace vanrik

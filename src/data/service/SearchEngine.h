#pragma once

#include "data/service/PreparedSearchQuery.h"
#include "data/service/SearchResult.h"
#include "utility/NText.h"
#include "utility/collections/ObservableCollection.h"

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace vanrik {

class ICommentRepository;
class IElementRepository;
class IFloorRepository;
class ITagRepository;
class IZoneRepository;

using SearchResultList = ObservableCollection<std::shared_ptr<SearchResult>>;

// The one text-matching rule: every word of the query must occur, as an ordinal substring after invariant
// upper-casing, in at least one of an item's texts. The filter boxes match their own entries with it; the find
// bar searches the whole project. Keeps no state.
class SearchEngine
{
public:
    // Upper-cases the text (invariant, code point by code point) and splits it at U+0020 only; tabs and other
    // white space stay inside the words. ArgumentNullError "searchQuery" for a null text.
    static PreparedSearchQuery ProcessSearchQuery(const NText& searchQuery);
    // True when every term occurs in one of the non-null texts; a query without terms matches everything.
    static bool MatchesQuery(const PreparedSearchQuery& query, const std::vector<NText>& texts);
    // Clears the list and fills it with the project's elements, systems (none in a Quillet project), zones,
    // floors and comments that match the term, sorted stably by their sort keys with the interface language's
    // collation. A null or empty term lists nothing; a term of blanks lists everything. Missing arguments are
    // ArgumentNullErrors, checked in parameter order before anything else.
    static QCoro::Task<void> ExecuteSearch(SearchResultList* searchResults, IElementRepository* elemRepo,
                                           ITagRepository* tagRepo, IZoneRepository* zoneRepo,
                                           IFloorRepository* floorRepo, ICommentRepository* commentRepo,
                                           NText searchTerm, bool inQuilletMode);
};

} // namespace vanrik

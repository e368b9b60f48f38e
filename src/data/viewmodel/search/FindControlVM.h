#pragma once

#include "data/service/SearchEngine.h"
#include "utility/NText.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"

#include <QCoroTask>
#include <memory>
#include <stop_token>

namespace vanrik {

class IAnalyticsEventService;
class IColorDisplayNameProvider;
class ICommentRepository;
class IContext;
class IElementRepository;
class IFloorRepository;
class IProjectInfo;
class ISemanticSearchService;
class ITagRepository;
class IVanrikTelemetry;
class IZoneRepository;

// The find bar's model, one per open project: every change of the term runs the text search over the project
// and, when that finds at most two items, adds up to five items found by meaning. Runs on the UI thread.
class FindControlVM : public ViewModelBase
{
public:
    static constexpr const char* SearchTermProperty = "SearchTerm";
    static constexpr const char* IsSemanticSearchWarmingUpProperty = "IsSemanticSearchWarmingUp";
    static constexpr int kMaxSemanticResults = 5;
    // The search by meaning runs only when the text search found at most this many items.
    static constexpr int kMaxTextHitsForSemanticSearch = 2;
    static constexpr qsizetype kMinSemanticTermLength = 2;

    struct Services
    {
        std::shared_ptr<IElementRepository> elements;
        std::shared_ptr<ITagRepository> tags;
        std::shared_ptr<IZoneRepository> zones;
        std::shared_ptr<IFloorRepository> floors;
        std::shared_ptr<IProjectInfo> projectInfo;
        std::shared_ptr<ICommentRepository> comments;
        // Optional: none is registered before the online services exist.
        std::shared_ptr<IAnalyticsEventService> analytics;
        std::shared_ptr<IVanrikTelemetry> telemetry;
        // Optional: without it only text hits are listed.
        std::shared_ptr<ISemanticSearchService> semanticSearch;
        std::shared_ptr<IColorDisplayNameProvider> colorNames;
        std::shared_ptr<IContext> context;
    };

    explicit FindControlVM(Services services);
    ~FindControlVM() override;

    const NText& SearchTerm() const noexcept { return m_searchTerm; }
    // Starts a search of the new term; an older search by meaning is cancelled.
    void SetSearchTerm(const NText& value) { Set(m_searchTerm, value, SearchTermProperty); }
    SearchResultList& SearchResults() noexcept { return m_searchResults; }
    const SearchResultList& SearchResults() const noexcept { return m_searchResults; }
    bool IsSemanticSearchWarmingUp() const;
    // True while a search started by a term change has not finished.
    bool IsSearching() const noexcept { return m_runningSearches > 0; }

    // The usage event of a chosen hit by meaning (not for comments), with every hit by meaning as suggestions.
    // Sent only to a registered analytics service and only while the policy allows usage events.
    QCoro::Task<void> TrackAiSearchFeedbackAsync(std::shared_ptr<SearchResult> clicked);

    void Dispose();

private:
    void onPropertyChanged(const QString& name);
    QCoro::Task<void> search(QString term);
    void cancelSemanticSearch();

    Services m_s;
    NText m_searchTerm;
    SearchResultList m_searchResults;
    std::shared_ptr<std::stop_source> m_semanticCancellation;
    int m_runningSearches = 0;
    bool m_disposed = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    ScopedConnection m_ownChanges;
    ScopedConnection m_warmingChanges;
};

} // namespace vanrik

#include "data/viewmodel/search/FindControlVM.h"

#include "data/json/AiSearchFeedbackPayload.h"
#include "data/model/Actor.h"
#include "data/model/Comment.h"
#include "data/model/Floor.h"
#include "data/model/SelectableExtensions.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/IAnalyticsEventService.h"
#include "data/service/IColorDisplayNameProvider.h"
#include "data/service/IProjectInfo.h"
#include "data/service/ISemanticSearchService.h"
#include "data/service/IVanrikTelemetry.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/IContext.h"

namespace vanrik {

namespace {

QString className(const ISelectable* item)
{
    if (dynamic_cast<const Sensor*>(item))
        return QStringLiteral("Sensor");
    if (dynamic_cast<const Actor*>(item))
        return QStringLiteral("Actor");
    if (dynamic_cast<const Zone*>(item))
        return QStringLiteral("Zone");
    if (dynamic_cast<const VanrikSystem*>(item))
        return QStringLiteral("VanrikSystem");
    if (dynamic_cast<const Floor*>(item))
        return QStringLiteral("Floor");
    if (dynamic_cast<const Comment*>(item))
        return QStringLiteral("Comment");
    return QStringLiteral("ISelectable");
}

bool isComment(const SearchResult& result)
{
    return dynamic_cast<const Comment*>(result.Result().get()) != nullptr;
}

} // namespace

FindControlVM::FindControlVM(Services services) : m_s(std::move(services))
{
    m_ownChanges = PropertyChanged.connect([this](const QString& name) { onPropertyChanged(name); });
    if (m_s.semanticSearch) {
        std::weak_ptr<bool> alive = m_alive;
        // The warm-up reports from its worker thread; the property is announced on the UI thread.
        m_warmingChanges = m_s.semanticSearch->IsWarmingUpChanged.connect([this, alive] {
            if (!m_s.context || m_s.context->isContextThread()) {
                OnPropertyChanged(IsSemanticSearchWarmingUpProperty);
                return;
            }
            m_s.context->Invoke([this, alive] {
                if (alive.lock())
                    OnPropertyChanged(IsSemanticSearchWarmingUpProperty);
            });
        });
    }
}

FindControlVM::~FindControlVM()
{
    Dispose();
}

void FindControlVM::Dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_warmingChanges.disconnect();
    cancelSemanticSearch();
    m_alive.reset();
}

bool FindControlVM::IsSemanticSearchWarmingUp() const
{
    return m_s.semanticSearch && m_s.semanticSearch->IsWarmingUp();
}

void FindControlVM::cancelSemanticSearch()
{
    if (m_semanticCancellation) {
        m_semanticCancellation->request_stop();
        m_semanticCancellation.reset();
    }
}

void FindControlVM::onPropertyChanged(const QString& name)
{
    if (name != QLatin1String(SearchTermProperty) || m_disposed)
        return;
    cancelSemanticSearch();
    fireAndForget(search(m_searchTerm.value_or(QString())));
}

QCoro::Task<void> FindControlVM::search(QString term)
{
    std::weak_ptr<bool> alive = m_alive;
    ++m_runningSearches;
    struct Running
    {
        FindControlVM* vm;
        std::weak_ptr<bool> alive;
        ~Running()
        {
            if (alive.lock())
                --vm->m_runningSearches;
        }
    } running{this, alive};

    // Each search fills a list of its own: a slower search of an older term must not mix its hits into the list
    // of the newer one, so only the search of the current term hands its hits over.
    SearchResultList found;
    co_await SearchEngine::ExecuteSearch(&found, m_s.elements.get(), m_s.tags.get(), m_s.zones.get(), m_s.floors.get(),
                                         m_s.comments.get(), term, m_s.projectInfo && m_s.projectInfo->InQuilletMode());
    if (!alive.lock() || !ordinalEquals(m_searchTerm.value_or(QString()), term))
        co_return;
    m_searchResults.Clear();
    for (const auto& hit : found)
        m_searchResults.Add(hit);

    if (!m_s.semanticSearch || m_searchResults.Count() > kMaxTextHitsForSemanticSearch
        || term.size() < kMinSemanticTermLength)
        co_return;

    auto cancellation = std::make_shared<std::stop_source>();
    m_semanticCancellation = cancellation;
    const bool quillet = m_s.projectInfo && m_s.projectInfo->InQuilletMode();
    std::vector<std::shared_ptr<ISelectable>> candidates;
    for (const auto& element : m_s.elements->GetList())
        candidates.push_back(element);
    if (!quillet) {
        for (const auto& tag : m_s.tags->GetTags()) {
            if (auto system = std::dynamic_pointer_cast<VanrikSystem>(tag))
                candidates.push_back(system);
        }
    }
    for (const auto& zone : m_s.zones->GetList(nullptr))
        candidates.push_back(zone);
    for (const auto& floor : m_s.floors->AllFloors())
        candidates.push_back(floor);
    std::vector<std::shared_ptr<ISelectable>> exclude;
    for (const auto& hit : m_searchResults)
        exclude.push_back(hit->Result());

    std::vector<ISemanticSearchService::ScoredResult> scored;
    try {
        scored = co_await m_s.semanticSearch->SearchAsync(std::move(candidates), term, kMaxSemanticResults,
                                                          std::move(exclude), cancellation->get_token());
    } catch (const OperationCanceledError&) {
        co_return;
    }
    // Late results of an older term are dropped.
    if (!alive.lock() || cancellation->stop_requested() || !ordinalEquals(m_searchTerm.value_or(QString()), term))
        co_return;
    for (const auto& result : scored)
        m_searchResults.Add(std::make_shared<SearchResult>(result.Item, term, result.Score, true));
}

QCoro::Task<void> FindControlVM::TrackAiSearchFeedbackAsync(std::shared_ptr<SearchResult> clicked)
{
    if (!clicked || !clicked->IsSemanticResult() || isComment(*clicked))
        co_return;
    if (!m_s.analytics || (m_s.telemetry && m_s.telemetry->TelemetryDisabled()))
        co_return;
    const IColorDisplayNameProvider* colorNames = m_s.colorNames.get();
    AiSearchFeedbackPayload payload;
    payload.Query = clicked->SearchTerm();
    payload.ClickedIndex = -1;
    payload.ClickedDescription = SelectableExtensions::GetSemanticDescription(clicked->Result().get(), colorNames);
    payload.ClickedType = className(clicked->Result().get());
    payload.ClickedSimilarity = clicked->SimilarityScore();
    int rank = 0;
    for (const auto& hit : m_searchResults) {
        if (!hit->IsSemanticResult() || isComment(*hit))
            continue;
        if (hit == clicked)
            payload.ClickedIndex = rank;
        payload.Suggestions.push_back(AiSearchSuggestion{
            rank, SelectableExtensions::GetSemanticDescription(hit->Result().get(), colorNames),
            className(hit->Result().get()), hit->SimilarityScore()});
        ++rank;
    }
    co_await m_s.analytics->TrackEventAsync(QStringLiteral("ai-search-result-clicked"), std::move(payload));
}

} // namespace vanrik

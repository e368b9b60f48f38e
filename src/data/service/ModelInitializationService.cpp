#include "data/service/ModelInitializationService.h"

#include "data/model/Actortype.h"
#include "data/model/Floor.h"
#include "data/model/PlanElement.h"
#include "data/model/Project.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/repositories/ICommentRepository.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/IPlanFlagRepository.h"
#include "data/repositories/IProjectRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "utility/Errors.h"
#include "utility/EventLoopTurn.h"
#include "utility/FireAndForget.h"

#include <QCoroFuture>
#include <QElapsedTimer>

namespace vanrik {

const Guid ModelInitializationService::kFireAlarmPanelTypeIdentifier =
    Guid::parse(QStringLiteral("94414651-836e-4309-b2b8-138888e80a87"));

namespace {

template <typename T>
std::shared_ptr<T> required(std::shared_ptr<T> value, const char* name)
{
    if (!value)
        throw ArgumentNullError(QString::fromLatin1(name));
    return value;
}

// Each phase of the restore runs in turns of its own on the window's thread, so that the window answers between
// them; a cancel asked for meanwhile ends the restore there.
QCoro::Task<void> nextPhase(std::stop_token cancellation)
{
    co_await EventLoopTurn::Next();
    if (cancellation.stop_requested())
        throw OperationCanceledError(QStringLiteral("The operation was canceled."));
}

// Whole milliseconds since the start, taken the same way for every phase so the parts add up to the total.
qint64 elapsedMs(const QElapsedTimer& stopwatch)
{
    const qint64 ticks = stopwatch.nsecsElapsed() / 100;
    return ticks / 10000;
}

// The warm-up paces itself with timers on this (the user-interface) thread, where it also describes the items, and
// hands its heavy work (loading the model, embedding) to workers. A pool thread with an event loop of its own would
// hang the program's exit: once the application object is being destroyed, no event (a timer, a finished future)
// reaches that loop any more, so a warm-up waiting there when the project closes never ends, and the destruction
// waits for it.
QCoro::Task<void> warmUp(std::shared_ptr<ISemanticSearchService> search, std::vector<SemanticSearchItem> items)
{
    auto running = search->WarmUpAsync(std::move(items), std::stop_token{});
    co_await std::move(running);
}

QCoro::Task<void> deleteOnFloor(std::shared_ptr<IZoneRepository> zones, std::shared_ptr<IElementRepository> elements,
                                std::shared_ptr<Floor> floor)
{
    auto zonesGone = zones->DeleteZonesOnFloor(floor.get());
    co_await std::move(zonesGone);
    auto elementsGone = elements->DeleteElementsOnFloor(floor);
    co_await std::move(elementsGone);
}

} // namespace

ModelInitializationService::ModelInitializationService(
    std::shared_ptr<IFloorRepository> floorRepository, std::shared_ptr<IElementTypeRepository> elementTypeRepository,
    std::shared_ptr<IElementRepository> elementRepository, std::shared_ptr<IZoneRepository> zoneRepository,
    std::shared_ptr<ITagRepository> tagRepository, std::shared_ptr<IPlanFlagRepository> planFlagRepository,
    std::shared_ptr<ICommentRepository> commentRepository, std::shared_ptr<IProjectRepository> projectRepository,
    std::shared_ptr<ISemanticSearchService> semanticSearchService, std::shared_ptr<ILogger> logger,
    bool servesSwissMarket)
    : m_floorRepository(required(std::move(floorRepository), "floorRepository")),
      m_elementTypeRepository(required(std::move(elementTypeRepository), "elementTypeRepository")),
      m_elementRepository(required(std::move(elementRepository), "elementRepository")),
      m_zoneRepository(required(std::move(zoneRepository), "zoneRepository")),
      m_tagRepository(required(std::move(tagRepository), "tagRepository")),
      m_planFlagRepository(required(std::move(planFlagRepository), "planFlagRepository")),
      m_commentRepository(required(std::move(commentRepository), "commentRepository")),
      m_projectRepository(required(std::move(projectRepository), "projectRepository")),
      m_semanticSearchService(required(std::move(semanticSearchService), "semanticSearchService")),
      m_logger(logger ? std::move(logger) : nullLogger()), m_servesSwissMarket(servesSwissMarket)
{
    m_zonesNeedElementUpdate =
        m_zoneRepository->NeedsUpdateElementLocations.connect([this] { m_elementRepository->UpdateZones(); });
    m_elementChanged = m_elementRepository->OnElementChanged().connect(
        [this](const ElementChangedEventArgs& change) { ElementRepository_OnElementChanged(change); });
}

QCoro::Task<void> ModelInitializationService::Initialize(bool isNew, bool isQuillet)
{
    auto loading = m_projectRepository->Initialize(DetermineRegion(), isNew, isQuillet);
    co_await std::move(loading);
    m_floorDeleted = m_floorRepository->FloorDeleted().connect(
        [this](const FloorDeletedEventArgs& change) { FloorRepo_FloorDeleted(change); });
    m_zonePositionChanged = m_zoneRepository->ZonePositionChanged.connect(
        [this](const ZonePositionChangedEventArgs&) { m_elementRepository->UpdateZones(); });
}

QString ModelInitializationService::DetermineRegion() const
{
    return m_servesSwissMarket ? QStringLiteral("de-CH") : QStringLiteral("de-DE");
}

void ModelInitializationService::LogPhase(const QString& phase, qint64 elapsed)
{
    if (m_logger->IsEnabled(LogLevel::Debug))
        m_logger->Log(LogLevel::Debug, QStringLiteral("LogPhase"),
                      QStringLiteral("RestoreModel phase '{Phase}' took {ElapsedMs}ms"), {phase, elapsed}, nullptr);
}

QCoro::Task<std::shared_ptr<Floor>> ModelInitializationService::RestoreModel(std::function<void(double)> progress,
                                                                             bool isNew,
                                                                             std::stop_token cancellation)
{
    QElapsedTimer stopwatch;
    stopwatch.start();
    qint64 previous = 0;
    const auto lap = [&](const QString& phase) {
        const qint64 now = elapsedMs(stopwatch);
        const qint64 took = now - previous;
        previous = now;
        LogPhase(phase, took);
        return took;
    };
    const auto report = [&progress](double value) {
        if (progress)
            progress(value);
    };

    auto types = m_elementTypeRepository->RestoreTypes();
    co_await std::move(types);
    const qint64 typesMs = lap(QStringLiteral("RestoreTypes"));
    report(0.1);

    // The first floor's plan is decoded and cut on the workers while zones, flags, elements and tags are read.
    auto floorsLoading = m_floorRepository->StartRestoreFloors(progress, cancellation);
    std::shared_ptr<Floor> firstFloor = co_await std::move(floorsLoading);
    const qint64 floorsMs = lap(QStringLiteral("RestoreFloors"));
    report(0.9);
    co_await nextPhase(cancellation);
    previous = elapsedMs(stopwatch);

    const QList<std::shared_ptr<Floor>> floors = m_floorRepository->AllFloors();
    auto zones = m_zoneRepository->RestoreZones(floors);
    co_await std::move(zones);
    const qint64 zonesMs = lap(QStringLiteral("RestoreZones"));
    report(0.95);
    co_await nextPhase(cancellation);
    previous = elapsedMs(stopwatch);

    auto flags = m_planFlagRepository->RestorePlanFlags(floors);
    co_await std::move(flags);
    auto flagStates = m_commentRepository->RestoreFlagCommentStates();
    co_await std::move(flagStates);
    const qint64 flagsMs = lap(QStringLiteral("RestorePlanFlags"));
    co_await nextPhase(cancellation);
    previous = elapsedMs(stopwatch);

    const std::shared_ptr<Floor> drawer = m_floorRepository->Drawer();
    if (!drawer)
        throw InvalidOperationError(QStringLiteral("Drawer not initialized"));
    QList<std::shared_ptr<Floor>> floorsAndDrawer = m_floorRepository->AllFloors();
    floorsAndDrawer.append(drawer);
    auto elements = m_elementRepository->LoadElementsFromDB(floorsAndDrawer, m_zoneRepository.get());
    co_await std::move(elements);
    SetLeftOutElements(m_elementRepository->LeftOutAtLoad());
    const qint64 elementsMs = lap(QStringLiteral("LoadElements"));
    co_await nextPhase(cancellation);
    previous = elapsedMs(stopwatch);

    auto tags = m_tagRepository->RestoreTags(m_elementRepository.get(), m_elementTypeRepository.get());
    co_await std::move(tags);
    const qint64 tagsMs = lap(QStringLiteral("RestoreTags"));
    co_await nextPhase(cancellation);
    previous = elapsedMs(stopwatch);

    // The comments, which the plan's symbols show, in turns of their own before the plan is drawn.
    auto comments = m_commentRepository->LoadAllComments();
    co_await std::move(comments);
    lap(QStringLiteral("LoadComments"));
    co_await nextPhase(cancellation);
    previous = elapsedMs(stopwatch);

    // What is left of the first floor's tiles belongs to the floors' figure.
    auto firstTiles = m_floorRepository->FinishRestoreFloors();
    co_await std::move(firstTiles);
    const qint64 tilesWaitMs = elapsedMs(stopwatch) - previous;
    previous += tilesWaitMs;
    const qint64 floorsTotalMs = floorsMs + tilesWaitMs;

    if (isNew) {
        auto system = CreateInitialSystem();
        co_await std::move(system);
        lap(QStringLiteral("CreateInitialSystem"));
    }

    MarkModelLoaded();
    ModelFinishedLoading.emit();
    const qint64 finishedEventMs = lap(QStringLiteral("ModelFinishedLoading"));

    const qint64 totalMs = elapsedMs(stopwatch);
    if (m_logger->IsEnabled(LogLevel::Information))
        m_logger->Log(LogLevel::Information, QStringLiteral("LogRestoreComplete"),
                      QStringLiteral("RestoreModel completed in {TotalMs}ms (types={TypesMs}ms, floors={FloorsMs}ms, "
                                     "zones={ZonesMs}ms, flags={FlagsMs}ms, elements={ElementsMs}ms, tags={TagsMs}ms, "
                                     "finishedEvent={FinishedEventMs}ms)"),
                      {totalMs, typesMs, floorsTotalMs, zonesMs, flagsMs, elementsMs, tagsMs, finishedEventMs}, nullptr);

    fireAndForget(warmUp(m_semanticSearchService, CollectSearchItems()));
    co_return firstFloor;
}

QCoro::Task<void> ModelInitializationService::CreateInitialSystem()
{
    std::shared_ptr<ActorCategory> category;
    for (const auto& type : m_elementTypeRepository->Actortypes().toVector()) {
        if (type && type->Identifier() == kFireAlarmPanelTypeIdentifier) {
            category = type->ActorCategory();
            break;
        }
    }
    auto creating = m_tagRepository->CreateSystem(QString::fromLatin1(kInitialSystemName), category);
    co_await std::move(creating);
    const std::shared_ptr<Project> project = m_projectRepository->Project();
    if (!project)
        throw InvalidOperationError(QStringLiteral("Project should be loaded at this point"));
    project->setShowDetectorTypeForSensors(false);
}

std::vector<SemanticSearchItem> ModelInitializationService::CollectSearchItems() const
{
    std::vector<SemanticSearchItem> items;
    for (const auto& element : m_elementRepository->GetList())
        items.emplace_back(element);
    for (const auto& tag : m_tagRepository->GetTags())
        if (auto system = std::dynamic_pointer_cast<VanrikSystem>(tag))
            items.emplace_back(std::move(system));
    for (const auto& zone : m_zoneRepository->GetList(nullptr))
        items.emplace_back(zone);
    for (const auto& floor : m_floorRepository->AllFloors())
        items.emplace_back(floor);
    return items;
}

void ModelInitializationService::ElementRepository_OnElementChanged(const ElementChangedEventArgs& change)
{
    if (change.PropertyName != QLatin1String(PlanElement::ZonesManualOverrideProperty))
        return;
    if (change.Element && !change.Element->ZonesManualOverride())
        change.Element->UpdateZones(m_zoneRepository.get());
}

void ModelInitializationService::FloorRepo_FloorDeleted(const FloorDeletedEventArgs& change)
{
    fireAndForget(deleteOnFloor(m_zoneRepository, m_elementRepository, change.Floor));
}

} // namespace vanrik

#pragma once

#include "data/service/IModelInitializationService.h"
#include "data/service/ISemanticSearchService.h"
#include "utility/Guid.h"
#include "utility/ILogger.h"
#include "utility/Signal.h"

#include <memory>

namespace vanrik {

class ICommentRepository;
class IElementRepository;
class IElementTypeRepository;
class IFloorRepository;
class IPlanFlagRepository;
class IProjectRepository;
class ITagRepository;
class IZoneRepository;
struct ElementChangedEventArgs;
struct FloorDeletedEventArgs;

class ModelInitializationService final : public IModelInitializationService
{
public:
    // The actuator type of the fire alarm control panel; its category becomes the initial system's.
    static const Guid kFireAlarmPanelTypeIdentifier;
    static constexpr const char* kInitialSystemName = "Brandmeldeanlage";

    // servesSwissMarket: the installation is set up for the Swiss market (new projects get region "de-CH").
    ModelInitializationService(std::shared_ptr<IFloorRepository> floorRepository,
                               std::shared_ptr<IElementTypeRepository> elementTypeRepository,
                               std::shared_ptr<IElementRepository> elementRepository,
                               std::shared_ptr<IZoneRepository> zoneRepository,
                               std::shared_ptr<ITagRepository> tagRepository,
                               std::shared_ptr<IPlanFlagRepository> planFlagRepository,
                               std::shared_ptr<ICommentRepository> commentRepository,
                               std::shared_ptr<IProjectRepository> projectRepository,
                               std::shared_ptr<ISemanticSearchService> semanticSearchService,
                               std::shared_ptr<ILogger> logger, bool servesSwissMarket = false);

    QCoro::Task<void> Initialize(bool isNew, bool isQuillet) override;
    QString DetermineRegion() const override;
    QCoro::Task<std::shared_ptr<Floor>> RestoreModel(std::function<void(double)> progress, bool isNew,
                                                     std::stop_token cancellation = {}) override;

private:
    void ElementRepository_OnElementChanged(const ElementChangedEventArgs& change);
    void FloorRepo_FloorDeleted(const FloorDeletedEventArgs& change);
    QCoro::Task<void> CreateInitialSystem();
    std::vector<SemanticSearchItem> CollectSearchItems() const;
    void LogPhase(const QString& phase, qint64 elapsedMs);

    std::shared_ptr<IFloorRepository> m_floorRepository;
    std::shared_ptr<IElementTypeRepository> m_elementTypeRepository;
    std::shared_ptr<IElementRepository> m_elementRepository;
    std::shared_ptr<IZoneRepository> m_zoneRepository;
    std::shared_ptr<ITagRepository> m_tagRepository;
    std::shared_ptr<IPlanFlagRepository> m_planFlagRepository;
    std::shared_ptr<ICommentRepository> m_commentRepository;
    std::shared_ptr<IProjectRepository> m_projectRepository;
    std::shared_ptr<ISemanticSearchService> m_semanticSearchService;
    std::shared_ptr<ILogger> m_logger;
    bool m_servesSwissMarket;

    // Live as long as the service; the repositories may outlive it.
    ScopedConnection m_zonesNeedElementUpdate;
    ScopedConnection m_elementChanged;
    ScopedConnection m_floorDeleted;
    ScopedConnection m_zonePositionChanged;
};

} // namespace vanrik

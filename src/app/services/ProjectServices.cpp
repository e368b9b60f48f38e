#include "app/services/ProjectServices.h"

#include "data/service/IFloorTileCache.h"
#include "data/service/ILinkAttributionService.h"
#include "data/service/INewsFeedService.h"
#include "data/settings/OnlineAddresses.h"

#include "app/services/CategoryLogger.h"
#include "app/services/IOverlayHost.h"
#include "app/services/ProjectOpenService.h"
#include "app/services/WindowServices.h"
#include "app/converters/ImageResourceHelper.h"
#include "api/VanrikApi.h"
#include "data/service/IVanrikWebLauncher.h"

#include "data/database/AttachmentDatabaseService.h"
#include "data/database/CommentDatabaseService.h"
#include "data/database/DatabaseSchema.h"
#include "data/database/ElementDatabaseService.h"
#include "data/database/ElementTypeDatabaseService.h"
#include "data/database/FloorDatabaseService.h"
#include "data/database/PlanFlagDatabaseService.h"
#include "data/database/ProjectDatabase.h"
#include "data/database/ProjectDatabaseService.h"
#include "data/database/TagDatabaseService.h"
#include "data/database/ZoneDatabaseService.h"
#include "data/repositories/AttachmentRepository.h"
#include "data/repositories/CommentRepository.h"
#include "data/repositories/ElementRepository.h"
#include "data/repositories/ElementTypeRepository.h"
#include "data/repositories/FloorRepository.h"
#include "data/repositories/PlanFlagRepository.h"
#include "data/repositories/ProjectRepository.h"
#include "data/repositories/TagRepository.h"
#include "data/repositories/ZoneRepository.h"
#include "data/service/AttachmentsCleanupService.h"
#include "data/service/DatabaseCleanupRunner.h"
#include "data/service/ElementConfigurationService.h"
#include "data/service/IExplorerService.h"
#include "data/service/ILoginService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/service/IUserRegion.h"
#include "data/service/IVanrikTelemetry.h"
#include "data/service/ModelInitializationService.h"
#include "ai/SemanticSearchService.h"
#include "data/service/IColorDisplayNameProvider.h"
#include "utility/IContext.h"
#include "data/service/ZonesCleanupService.h"
#include "app/controls/AlarmStateChooser.h"
#include "data/service/QuickConnectService.h"
#include "data/viewmodel/properties/ConnectListVM.h"
#include "data/service/CreateElementService.h"
#include "data/service/CreateZoneService.h"
#include "data/service/FocusService.h"
#include "data/service/InfoBarDismissalService.h"
#include "data/service/PasteBoardService.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/service/IPasteBoardService.h"
#include "data/service/MatrixExportPageVMRegistry.h"
#include "data/service/SelectionService.h"
#include "data/service/SystemHelperService.h"
#include "data/checker/ProjectCheckSnapshot.h"
#include "data/checker/ProjectChecker.h"
#include "data/checker/ProjectRuleSet.h"
#include "data/viewmodel/project/CreateBackupVM.h"
#include "data/viewmodel/checker/ErrorCheckingListVM.h"
#include "data/viewmodel/checker/ErrorCheckingListViewState.h"
#include "data/viewmodel/export/MatrixExportPageVM.h"
#include "data/viewmodel/canvas/DrawingCanvasSettings.h"
#include "data/viewmodel/project/VisualModel.h"
#include "data/viewmodel/gallery/MigrateConfigurationVM.h"
#include "data/settings/IAppSettings.h"
#include "platform/IPolicySettingsService.h"
#include "platform/IStateSaverFactory.h"
#include "utility/IContext.h"
#include "utility/IClock.h"
#include "utility/IDelay.h"
#include "utility/QtIntervalTimer.h"

namespace vanrik {

namespace {

constexpr auto Scoped = ServiceLifetime::Scoped;
constexpr auto Transient = ServiceLifetime::Transient;

// The registered category logger of T (see registerLoggers).
template <typename T>
std::shared_ptr<ILogger> logger(ServiceResolver& r)
{
    return r.Require<CategoryLogger<T>>();
}

// One logger per category, named by the class's full name as the log lines show it.
void registerLoggers(ServiceCollection& s)
{
    s.AddLogger<IVisualModel>(QStringLiteral("Vanrik.Data.ViewModel.IVisualModel"));
    s.AddLogger<Database>(QStringLiteral("Vanrik.Sqlite.Database"));
    s.AddLogger<ProjectDatabaseService>(QStringLiteral("Vanrik.Data.DatabaseAccess.ProjectDatabaseService"));
    s.AddLogger<ElementTypeDatabaseService>(QStringLiteral("Vanrik.Data.DatabaseAccess.ElementTypeDatabaseService"));
    s.AddLogger<FloorDatabaseService>(QStringLiteral("Vanrik.Data.DatabaseAccess.FloorDatabaseService"));
    s.AddLogger<ZoneDatabaseService>(QStringLiteral("Vanrik.Data.DatabaseAccess.ZoneDatabaseService"));
    s.AddLogger<PlanFlagDatabaseService>(QStringLiteral("Vanrik.Data.DatabaseAccess.PlanFlagDatabaseService"));
    s.AddLogger<TagDatabaseService>(QStringLiteral("Vanrik.Data.DatabaseAccess.TagDatabaseService"));
    s.AddLogger<CommentDatabaseService>(QStringLiteral("Vanrik.Data.DatabaseAccess.CommentDatabaseService"));
    s.AddLogger<AttachmentDatabaseService>(QStringLiteral("Vanrik.Data.DatabaseAccess.AttachmentDatabaseService"));
    s.AddLogger<ElementDatabaseService>(QStringLiteral("Vanrik.Data.DatabaseAccess.ElementDatabaseService"));
    s.AddLogger<FloorRepository>(QStringLiteral("Vanrik.Data.Repositories.FloorRepository"));
    s.AddLogger<CommentRepository>(QStringLiteral("Vanrik.Data.Repositories.CommentRepository"));
    s.AddLogger<AttachmentRepository>(QStringLiteral("Vanrik.Data.Repositories.AttachmentRepository"));
    s.AddLogger<ModelInitializationService>(QStringLiteral("Vanrik.Data.Service.ModelInitializationService"));
    s.AddLogger<ProjectOpenService>(QStringLiteral("Vanrik.Dudaza.Services.ProjectOpenService"));
    s.AddLogger<AttachmentsCleanupService>(QStringLiteral("Vanrik.Data.Service.AttachmentsCleanupService"));
    s.AddLogger<ZonesCleanupService>(QStringLiteral("Vanrik.Data.Service.ZonesCleanupService"));
    s.AddLogger<DatabaseCleanupRunner>(QStringLiteral("Vanrik.Data.Service.DatabaseCleanupRunner"));
    s.AddLogger<ProjectChecker>(QStringLiteral("Vanrik.Data.Checker.ProjectChecker"));
    s.AddLogger<ErrorCheckingListVM>(QStringLiteral("Vanrik.Data.ViewModel.ErrorCheckingListVM"));
    s.AddLogger<SemanticSearchService>(QStringLiteral("Vanrik.AI.Services.SemanticSearchService"));
    s.AddLogger<api::VanrikApi>(QStringLiteral("Vanrik.Api.VanrikApi"));
}

// Optional services: the shell registers them where they exist (clock for tests, sign-in and usage
// statistics with the online services); the project works without them.
std::shared_ptr<IClock> clock(ServiceResolver& r)
{
    auto c = r.Get<IClock>();
    return c ? c : systemClock();
}

std::shared_ptr<IVanrikAnalytics> analytics(ServiceResolver& r)
{
    auto a = r.Get<IVanrikAnalytics>();
    return a ? a : std::make_shared<NullVanrikAnalytics>();
}

// New projects take the installation's region; without one registered, "de-DE".
bool servesSwissMarket(ServiceResolver& r)
{
    const auto region = r.Get<IUserRegion>();
    return region && region->Region() == QLatin1String("de-CH");
}

// For classes that hold their collaborators by reference: the instance keeps them alive.
template <typename Impl, typename... Keep, typename... Args>
std::shared_ptr<Impl> holding(std::tuple<std::shared_ptr<Keep>...> keep, Args&&... args)
{
    return std::shared_ptr<Impl>(new Impl(std::forward<Args>(args)...), [keep = std::move(keep)](Impl* p) { delete p; });
}

} // namespace

void ProjectServices::Register(ServiceCollection& s)
{
    registerLoggers(s);
    s.AddSingleton<IDatabaseSchema, DatabaseSchema>();

    // The project file.
    s.Add<ProjectDatabase>(Scoped, [](ServiceResolver& r) {
        return std::make_shared<ProjectDatabase>(r.Require<IDatabaseSchema>(), logger<Database>(r));
    });
    s.AddForward<Database, ProjectDatabase>(Scoped);
    s.AddForward<IDatabase, ProjectDatabase>(Scoped);

    // Database services.
    s.Add<IProjectDatabaseService>(Scoped, [](ServiceResolver& r) {
        return std::make_shared<ProjectDatabaseService>(r.Require<IDatabase>(), logger<ProjectDatabaseService>(r));
    });
    s.Add<IElementTypeDatabaseService>(Scoped, [](ServiceResolver& r) {
        return std::make_shared<ElementTypeDatabaseService>(r.Require<IDatabase>(), logger<ElementTypeDatabaseService>(r));
    });
    s.Add<IFloorDatabaseService>(Scoped, [](ServiceResolver& r) {
        return std::make_shared<FloorDatabaseService>(r.Require<IDatabase>(), logger<FloorDatabaseService>(r));
    });
    s.Add<IZoneDatabaseService>(Scoped, [](ServiceResolver& r) {
        return std::make_shared<ZoneDatabaseService>(r.Require<IDatabase>(), logger<ZoneDatabaseService>(r));
    });
    s.Add<IPlanFlagDatabaseService>(Scoped, [](ServiceResolver& r) {
        return std::make_shared<PlanFlagDatabaseService>(r.Require<IDatabase>(), clock(r), logger<PlanFlagDatabaseService>(r));
    });
    s.Add<ITagDatabaseService>(Scoped, [](ServiceResolver& r) {
        return std::make_shared<TagDatabaseService>(r.Require<IDatabase>(), logger<TagDatabaseService>(r));
    });
    s.Add<ICommentDatabaseService>(Scoped, [](ServiceResolver& r) {
        return std::make_shared<CommentDatabaseService>(r.Require<IDatabase>(), logger<CommentDatabaseService>(r), clock(r));
    });
    s.Add<IAttachmentDatabaseService>(Scoped, [](ServiceResolver& r) {
        return std::make_shared<AttachmentDatabaseService>(r.Require<IDatabase>(), logger<AttachmentDatabaseService>(r),
                                                           clock(r));
    });
    s.Add<IElementDatabaseService>(Scoped, [](ServiceResolver& r) {
        // Position write failures go to crash reporting only.
        return std::make_shared<ElementDatabaseService>(r.Require<IDatabase>(), r.Get<ILoginService>(),
                                                        r.Get<IVanrikTelemetry>(), clock(r),
                                                        logger<ElementDatabaseService>(r));
    });

    // What the project windows set when they initialise their model.
    s.AddScoped<ProjectInfo>();
    s.AddForward<IProjectInfo, ProjectInfo>(Scoped);

    // Repositories.
    s.Add<IProjectRepository>(Scoped, [](ServiceResolver& r) {
        return std::make_shared<ProjectRepository>(r.Require<IProjectDatabaseService>(), r.Require<IPolicySettingsService>(),
                                                   analytics(r));
    });
    s.AddScoped<IElementTypeRepository, ElementTypeRepository, IElementTypeDatabaseService>();
    s.Add<IFloorRepository>(Scoped, [](ServiceResolver& r) {
        return std::make_shared<FloorRepository>(r.Require<IFloorDatabaseService>(), logger<FloorRepository>(r),
                                                 r.Get<IDelay>(), r.Get<IFloorTileCache>());
    });
    s.Add<IZoneRepository>(Scoped, [](ServiceResolver& r) {
        return std::make_shared<ZoneRepository>(r.Require<IZoneDatabaseService>(), clock(r));
    });
    s.AddScoped<ITagRepository, TagRepository, ITagDatabaseService>();
    s.AddScoped<IPlanFlagRepository, PlanFlagRepository, IPlanFlagDatabaseService, IZoneRepository>();
    s.Add<IElementRepository>(Scoped, [](ServiceResolver& r) {
        return std::make_shared<ElementRepository>(r.Require<IElementDatabaseService>(), r.Require<IElementTypeRepository>(),
                                                   r.Require<IVanrikTelemetry>(), r.Require<IProjectInfo>(),
                                                   r.Require<IZoneRepository>(), r.Require<ITagRepository>(), analytics(r));
    });
    s.Add<ICommentRepository>(Scoped, [](ServiceResolver& r) {
        return std::make_shared<CommentRepository>(r.Require<ICommentDatabaseService>(), r.Require<IZoneRepository>(),
                                                   r.Require<IElementRepository>(), r.Require<ITagRepository>(),
                                                   r.Require<IPlanFlagRepository>(), logger<CommentRepository>(r),
                                                   r.Require<IVanrikTelemetry>(), analytics(r));
    });
    s.Add<IAttachmentRepository>(Scoped, [](ServiceResolver& r) {
        return std::make_shared<AttachmentRepository>(r.Require<IAttachmentDatabaseService>(), r.Require<IZoneRepository>(),
                                                      r.Require<IElementRepository>(), r.Require<ITagRepository>(),
                                                      r.Require<IPlanFlagRepository>(), logger<AttachmentRepository>(r),
                                                      r.Require<IVanrikTelemetry>(), analytics(r));
    });

    // The restore of the model and the rules that span repositories while the project is open.
    // One per project, made on first use; the scope's end stops it and releases its model once it is idle.
    s.Add<ISemanticSearchService>(Scoped, [](ServiceResolver& r) {
        SemanticSearchService::Dependencies d;
        d.logger = logger<SemanticSearchService>(r);
        d.colorNames = r.Get<IColorDisplayNameProvider>();
        d.context = r.Get<IContext>();
        d.delay = r.Get<IDelay>();
        return std::make_shared<SemanticSearchService>(std::move(d));
    });
    s.Add<IModelInitializationService>(Scoped, [](ServiceResolver& r) {
        return std::make_shared<ModelInitializationService>(
            r.Require<IFloorRepository>(), r.Require<IElementTypeRepository>(), r.Require<IElementRepository>(),
            r.Require<IZoneRepository>(), r.Require<ITagRepository>(), r.Require<IPlanFlagRepository>(),
            r.Require<ICommentRepository>(), r.Require<IProjectRepository>(), r.Require<ISemanticSearchService>(),
            logger<ModelInitializationService>(r), servesSwissMarket(r));
    });

    // The page's model and its open. The page itself supplies the pop-up panel, the explorer and the
    // message boxes.
    s.AddScoped<SelectionService>();
    s.AddForward<IVanrikSelectionService, SelectionService>(Scoped);
    s.Add<IFocusService>(Scoped, [](ServiceResolver& r) {
        return std::make_shared<FocusService>(r.Require<IVanrikSelectionService>(), r.Get<IOpenDudazaWindowService>(),
                                              r.Require<IFloorRepository>());
    });
    s.Add<SystemHelperService>(Scoped, [](ServiceResolver& r) {
        return std::make_shared<SystemHelperService>(r.Require<IVanrikSelectionService>());
    });
    s.Add<IPasteBoardService>(Scoped, [](ServiceResolver& r) {
        return std::make_shared<PasteBoardService>(r.Require<IElementRepository>(), r.Require<IZoneRepository>(),
                                                   r.Require<ICommentRepository>(), r.Require<IProjectInfo>(),
                                                   r.Require<ITagRepository>(), r.Require<IVanrikSelectionService>(),
                                                   analytics(r), r.Require<IAttachmentRepository>(),
                                                   r.Get<IPolicySettingsService>());
    });
    s.Add<CreateElementService>(Scoped, [](ServiceResolver& r) {
        return std::make_shared<CreateElementService>(r.Require<IElementTypeRepository>(), r.Require<IFloorRepository>(),
                                                      r.Require<IElementRepository>(), r.Require<IZoneRepository>(),
                                                      r.Require<ITagRepository>(), r.Require<IProjectInfo>(),
                                                      analytics(r), r.Get<IPolicySettingsService>());
    });
    s.AddForward<ICreateElementService, CreateElementService>(Scoped);
    s.Add<CreateZoneService>(Scoped, [](ServiceResolver& r) {
        return std::make_shared<CreateZoneService>(r.Require<IElementRepository>(), r.Require<IZoneRepository>(),
                                                   r.Require<IProjectInfo>(), r.Get<IAppSettings>(),
                                                   r.Require<ICommentRepository>());
    });
    s.Add<IAlarmStateChooser>(Scoped, [](ServiceResolver& r) {
        return std::make_shared<AlarmStateChooser>(r.Get<IMessageBoxService>());
    });
    s.Add<IDrawingCanvasSettings>(Scoped, [](ServiceResolver& r) {
        return std::make_shared<DrawingCanvasSettings>(r.Require<IAppSettings>());
    });
    s.Add<VisualModel>(Scoped, [](ServiceResolver& r) {
        VisualModel::Services v;
        v.modelInitialization = r.Require<IModelInitializationService>();
        v.projectInfo = r.Require<ProjectInfo>();
        v.floors = r.Require<IFloorRepository>();
        v.zones = r.Require<IZoneRepository>();
        v.flags = r.Require<IPlanFlagRepository>();
        v.elements = r.Require<IElementRepository>();
        v.tags = r.Require<ITagRepository>();
        v.windows = r.Get<IOpenDudazaWindowService>();
        v.settings = r.Get<IAppSettings>();
        v.policies = r.Get<IPolicySettingsService>();
        v.selection = r.Require<IVanrikSelectionService>();
        v.focus = r.Require<IFocusService>();
        v.pasteBoard = r.Get<IPasteBoardService>();
        v.canvasSettings = v.settings ? r.Require<IDrawingCanvasSettings>() : nullptr;
        v.analytics = analytics(r);
        v.logger = logger<IVisualModel>(r);
        return std::make_shared<VisualModel>(std::move(v));
    });
    s.AddForward<IVisualModel, VisualModel>(Scoped);
    s.Add<QuickConnectService>(Scoped, [](ServiceResolver& r) {
        return std::make_shared<QuickConnectService>(r.Require<IVanrikSelectionService>(), r.Require<IProjectInfo>(),
                                                     r.Require<IAlarmStateChooser>(), r.Require<IElementRepository>());
    });
    s.Add<ConnectListVM>(Scoped, [](ServiceResolver& r) {
        return std::make_shared<ConnectListVM>(r.Require<VisualModel>(), r.Require<IVanrikSelectionService>(),
                                               r.Get<IMessageBoxService>(), r.Require<IElementRepository>(),
                                               r.Require<IProjectInfo>());
    });
    s.Add<IInfoBarDismissalService>(Scoped, [](ServiceResolver& r) {
        return std::make_shared<InfoBarDismissalService>(r.Require<IZoneRepository>(), r.Require<IFloorRepository>(),
                                                         r.Require<VisualModel>(), r.Require<IVanrikSelectionService>(),
                                                         r.Require<IElementRepository>(), r.Require<IContext>());
    });
    s.Add<ProjectOpenService>(Scoped, [](ServiceResolver& r) {
        ProjectOpenDependencies d;
        d.database = r.Require<ProjectDatabase>();
        d.visualModel = r.Require<IVisualModel>();
        d.messageBox = r.Get<IMessageBoxService>();
        d.explorer = r.Require<IExplorerService>();
        d.telemetry = r.Get<IVanrikTelemetry>();
        d.analytics = r.Get<IVanrikAnalytics>();
        d.modelInitialization = r.Require<IModelInitializationService>();
        d.projectRepository = r.Require<IProjectRepository>();
        d.elementConfiguration = r.Require<IElementConfigurationService>();
        d.overlays = r.Require<IOverlayHost>();
        d.cleanup = r.Require<DatabaseCleanupRunner>();
        d.settings = r.Get<IAppSettings>();
        d.logger = logger<ProjectOpenService>(r);
        d.context = r.Get<IContext>();
        return std::make_shared<ProjectOpenService>(std::move(d));
    });

    // The project check: one checker and one zen-mode switch per project, one list model per list.
    s.Add<ProjectChecker>(Scoped, [](ServiceResolver& r) {
        ProjectRuleSet::Services rules{r.Require<IElementRepository>(), r.Require<IElementTypeRepository>(),
                                       r.Require<IZoneRepository>(),    r.Require<IFloorRepository>(),
                                       r.Require<ITagRepository>(),     r.Require<IProjectRepository>(),
                                       r.Require<IProjectInfo>()};
        ProjectCheckSnapshot::Sources sources{rules.elements, rules.zones,   rules.floors,
                                              rules.tags,     rules.project, rules.projectInfo};
        return std::make_shared<ProjectChecker>(logger<ProjectChecker>(r), ProjectRuleSet::Create(rules),
                                                rules.projectInfo,
                                                [sources] { return ProjectCheckSnapshot::Take(sources); },
                                                std::make_shared<QtIntervalTimer>());
    });
    s.Add<IErrorCheckingListViewState>(Scoped, [](ServiceResolver& r) {
        return std::make_shared<ErrorCheckingListViewState>(r.Get<IStateSaverFactory>());
    });
    s.Add<ErrorCheckingListVM>(Transient, [](ServiceResolver& r) {
        ErrorCheckingListVM::Services v;
        v.visualModel = r.Get<VisualModel>();
        v.windows = r.Get<IOpenDudazaWindowService>();
        v.checker = r.Require<ProjectChecker>();
        v.context = r.Get<IContext>();
        v.selection = r.Get<IVanrikSelectionService>();
        v.projectInfo = r.Get<IProjectInfo>();
        v.modelInitialization = r.Get<IModelInitializationService>();
        v.viewState = r.Require<IErrorCheckingListViewState>();
        v.focus = r.Get<IFocusService>();
        v.logger = logger<ErrorCheckingListVM>(r);
        return std::make_shared<ErrorCheckingListVM>(std::move(v));
    });

    // Clean-up of old soft-deleted data: attachments first, then zones.
    s.Add<IDatabaseCleanupService>(Scoped, [](ServiceResolver& r) {
        auto attachments = r.Require<IAttachmentRepository>();
        return holding<AttachmentsCleanupService>(std::tuple{attachments}, *attachments, clock(r),
                                                  logger<AttachmentsCleanupService>(r));
    });
    s.Add<IDatabaseCleanupService>(Scoped, [](ServiceResolver& r) {
        auto zones = r.Require<IZoneRepository>();
        auto attachments = r.Require<IAttachmentRepository>();
        auto comments = r.Require<ICommentDatabaseService>();
        return holding<ZonesCleanupService>(std::tuple{zones, attachments, comments}, *zones, *attachments, *comments,
                                            clock(r), logger<ZonesCleanupService>(r));
    });
    s.AddArray<IDatabaseCleanupService>(Scoped);
    s.Add<DatabaseCleanupRunner>(Scoped, [](ServiceResolver& r) {
        return std::make_shared<DatabaseCleanupRunner>(*r.Require<ServiceArray<IDatabaseCleanupService>>(),
                                                       logger<DatabaseCleanupRunner>(r));
    });

    // Per request.
    s.Add<IElementConfigurationService>(Transient, [](ServiceResolver& r) {
        auto types = r.Require<IElementTypeRepository>();
        return holding<ElementConfigurationService>(std::tuple{types}, *types);
    });
    s.Add<CreateBackupVM>(Transient, [](ServiceResolver& r) {
        return std::make_shared<CreateBackupVM>(r.Require<IProjectRepository>(), r.Require<IMessageBoxService>(),
                                                r.Require<IExplorerService>(), r.Require<IVanrikTelemetry>(),
                                                r.Require<IDatabase>()->Path());
    });
    s.Add<MigrateConfigurationVM>(Transient, [](ServiceResolver& r) {
        auto delay = r.Get<IDelay>();
        return std::make_shared<MigrateConfigurationVM>(r.Require<IElementConfigurationService>(),
                                                        r.Require<IElementTypeRepository>(), r.Require<ITagRepository>(),
                                                        r.Require<IProjectRepository>(), r.Require<IElementRepository>(),
                                                        delay ? delay : realDelay());
    });
    // The export page: a view model per page, the latest one remembered for the preview's web API.
    s.AddScoped<MatrixExportPageVMRegistry>();
    s.Add<MatrixExportPageVM>(Transient, [](ServiceResolver& r) {
        MatrixExportPageVM::Services v;
        v.states = r.Get<IStateSaverFactory>();
        v.selection = r.Require<IVanrikSelectionService>();
        v.settings = r.Require<IAppSettings>();
        v.types = r.Require<IElementTypeRepository>();
        v.elements = r.Require<IElementRepository>();
        v.zones = r.Require<IZoneRepository>();
        v.project = r.Require<IProjectRepository>();
        v.tags = r.Require<ITagRepository>();
        v.projectInfo = r.Require<IProjectInfo>();
        v.registry = r.Require<MatrixExportPageVMRegistry>();
        v.policies = r.Get<IPolicySettingsService>();
        v.clock = clock(r);
        return MatrixExportPageVM::Create(std::move(v));
    });
    // The local web API of the web views: one per view, kept for the view's life.
    s.Add<api::VanrikApi>(Transient, [](ServiceResolver& r) {
        api::ApiServices v;
        v.types = r.Get<IElementTypeRepository>();
        v.elements = r.Get<IElementRepository>();
        v.zones = r.Get<IZoneRepository>();
        v.floors = r.Get<IFloorRepository>();
        v.tags = r.Get<ITagRepository>();
        v.project = r.Get<IProjectRepository>();
        v.settings = r.Get<IAppSettings>();
        v.policies = r.Get<IPolicySettingsService>();
        v.focus = r.Get<IFocusService>();
        v.windows = r.Get<IOpenDudazaWindowService>();
        v.launcher = r.Get<IVanrikWebLauncher>();
        v.registry = r.Get<MatrixExportPageVMRegistry>();
        v.feeds = r.Get<INewsFeedService>();
        v.links = r.Get<ILinkAttributionService>();
        if (const auto addresses = r.Get<OnlineAddresses>())
            v.helpSite = addresses->HelpSite;
        v.imageResource = [](const NText& name) { return ImageResourceHelper::GetImageFromResource(name); };
        v.logger = logger<api::VanrikApi>(r);
        return std::shared_ptr<api::VanrikApi>(api::VanrikApi::Create(v));
    });
    WindowServices::RegisterProject(s);
}

void ProjectServices::CloseProject(ServiceScope& scope)
{
    if (auto floors = scope.Get<IFloorRepository>())
        floors->ReleaseResources();
    scope.Dispose();
}

} // namespace vanrik

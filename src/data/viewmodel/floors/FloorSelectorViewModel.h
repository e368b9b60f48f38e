#pragma once

#include "data/model/FloorTiles.h"
#include "data/model/FloorType.h"
#include "data/service/PdfImportResult.h"
#include "data/viewmodel/project/DragFromCanvasArgs.h"
#include "data/viewmodel/project/DragFromSidebarArgs.h"
#include "data/viewmodel/floors/FloorViewModel.h"
#include "utility/DateTime.h"
#include "utility/ManualRelayCommand.h"
#include "utility/NText.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"
#include "utility/collections/PausibleObservableCollection.h"

#include <QByteArray>
#include <QCoroTask>
#include <QVector2D>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace vanrik {

class Floor;
class FloorElementCounts;
class IClock;
class IContext;
class IDatabase;
class ICreateElementService;
class IElementRepository;
class IFloorDatabaseService;
class IFloorRepository;
class IFocusService;
class ILogger;
class IMessageBoxService;
class IPDFImportService;
class IPolicySettingsService;
class IProjectInfo;
class IProjectRepository;
class IThumbnailCache;
class IVanrikAnalytics;
class IVanrikSelectionService;
class IZoneRepository;
class VisualModel;

// What the floor selector hands the PDF page selector: the file, what to do with the chosen page and turn, and
// the floor that receives the plan.
struct PdfPageSelectorParameter
{
    QByteArray PdfData;
    std::function<QCoro::Task<void>(int pageIndex, int rotation)> OnConfirm;
    std::function<void()> OnCancel;
    std::shared_ptr<Floor> TargetFloor;
};

// The project window's floors and schemas: listed in project order, selected, added, reordered, converted and
// deleted with every SortIndex equal to the page's position; and a page's plan taken from an image or a PDF page.
// The floors live in the floor repository, the selected one in the visual model; the two entry lists are rebuilt
// whenever the repository announces a change.
class FloorSelectorViewModel : public ViewModelBase
{
public:
    struct Services
    {
        std::shared_ptr<VisualModel> visual;
        std::shared_ptr<IVanrikSelectionService> selection;
        std::shared_ptr<IFocusService> focus;
        std::shared_ptr<ICreateElementService> createElement;
        std::shared_ptr<IFloorRepository> floors;
        std::shared_ptr<IFloorDatabaseService> floorData;
        std::shared_ptr<IElementRepository> elements;
        std::shared_ptr<IZoneRepository> zones;
        std::shared_ptr<IProjectRepository> project;
        std::shared_ptr<IThumbnailCache> thumbnails;
        std::shared_ptr<IContext> context;
        std::shared_ptr<IPolicySettingsService> policies;
        std::shared_ptr<IProjectInfo> projectInfo;
        std::shared_ptr<IMessageBoxService> messageBox;
        std::shared_ptr<IPDFImportService> pdfImport;
        std::shared_ptr<IVanrikAnalytics> analytics;
        std::shared_ptr<IClock> clock;
        std::shared_ptr<ILogger> logger;
        // The project file: a plan and what names it are written in one unit of it.
        std::shared_ptr<IDatabase> db;
    };

    using EntryList = PausibleObservableCollection<FloorViewModelPtr>;

    static constexpr const char* SelectedFloorProperty = "SelectedFloor";
    static constexpr const char* DrawerViewModelProperty = "DrawerViewModel";
    static constexpr const char* CurrentModeProperty = "CurrentMode";
    static constexpr const char* IsSchemaModeProperty = "IsSchemaMode";
    static constexpr const char* IsNormalFloorModeProperty = "IsNormalFloorMode";
    static constexpr const char* AddAboveCommandProperty = "AddAboveCommand";
    static constexpr const char* AddBelowCommandProperty = "AddBelowCommand";
    static constexpr const char* ItemsProperty = "Items";
    static constexpr const char* ShowEmptyHintProperty = "ShowEmptyHint";
    static constexpr const char* ShowDetailPanelProperty = "ShowDetailPanel";
    static constexpr const char* ConvertButtonVisibleProperty = "ConvertButtonVisible";
    static constexpr const char* ConvertButtonEnabledProperty = "ConvertButtonEnabled";
    static constexpr const char* CanConvertToSchemaProperty = "CanConvertToSchema";
    static constexpr const char* HasAtLeastOneSchemaProperty = "HasAtLeastOneSchema";
    static constexpr const char* InViewerModeProperty = "InViewerMode";
    static constexpr const char* IsLockButtonCheckedProperty = "IsLockButtonChecked";
    static constexpr const char* SelectedPdfSizeMMProperty = "SelectedPdfSizeMM";

    explicit FloorSelectorViewModel(Services services);
    ~FloorSelectorViewModel() override;
    FloorSelectorViewModel(const FloorSelectorViewModel&) = delete;
    FloorSelectorViewModel& operator=(const FloorSelectorViewModel&) = delete;

    const std::shared_ptr<VisualModel>& Parent() const noexcept { return m_s.visual; }
    EntryList& Floors() noexcept { return m_floors; }
    EntryList& Schema() noexcept { return m_schema; }
    EntryList& Items() noexcept { return IsSchemaMode() ? m_schema : m_floors; }
    const FloorViewModelPtr& DrawerViewModel() const noexcept { return m_drawer; }

    int CurrentMode() const noexcept { return m_currentMode; }
    void SetCurrentMode(int value);
    bool IsNormalFloorMode() const noexcept { return m_currentMode == 0; }
    bool IsSchemaMode() const noexcept { return m_currentMode == 1; }

    FloorViewModelPtr SelectedFloor() const;
    void SetSelectedFloor(const FloorViewModelPtr& value);

    bool HasAtLeastOneSchema() const { return m_schema.Count() > 0; }
    bool ShowEmptyHint() const { return IsSchemaMode() && m_schema.Count() == 0; }
    bool ShowDetailPanel() const { return !IsSchemaMode() || m_schema.Count() > 0; }
    bool CanConvertToSchema() const { return m_floors.Count() > 1 && !InViewerMode(); }
    bool ConvertButtonVisible() const;
    bool ConvertButtonEnabled() const { return IsSchemaMode() ? !InViewerMode() : CanConvertToSchema(); }
    bool InViewerMode() const;

    bool IsLockButtonChecked() const noexcept { return m_isLockButtonChecked; }
    void SetIsLockButtonChecked(bool value) { Set(m_isLockButtonChecked, value, IsLockButtonCheckedProperty); }
    const std::optional<QVector2D>& SelectedPdfSizeMM() const noexcept { return m_selectedPdfSizeMM; }
    void SetSelectedPdfSizeMM(const std::optional<QVector2D>& value);
    // The window the model's dialogs appear in; written by the floor editing page.
    std::optional<qint64> DialogWindowId;

    const std::shared_ptr<ManualRelayCommand>& AddFloorAbove();
    const std::shared_ptr<ManualRelayCommand>& AddFloor();
    const std::shared_ptr<ManualRelayCommand>& AddSchemaAbove();
    const std::shared_ptr<ManualRelayCommand>& AddSchema();
    const std::shared_ptr<ManualRelayCommand>& AddAboveCommand() { return IsSchemaMode() ? AddSchemaAbove() : AddFloorAbove(); }
    const std::shared_ptr<ManualRelayCommand>& AddBelowCommand() { return IsSchemaMode() ? AddSchema() : AddFloor(); }
    // The drawer's drop target; its parameter holds a DragFromCanvasArgs* or a DragFromSidebarArgs.
    const std::shared_ptr<ManualRelayCommand>& DropCommand();

    Signal<FloorSelectorViewModel*, const PdfPageSelectorParameter&> OpenPdfSelectorRequested;

    // The command bodies, awaitable.
    QCoro::Task<void> AddFloorAboveAsync();
    QCoro::Task<void> AddFloorAsync();
    QCoro::Task<void> AddSchemaAboveAsync();
    QCoro::Task<void> AddSchemaAsync();
    QCoro::Task<void> Drop(DragFromCanvasArgs& args);
    QCoro::Task<void> Drop(DragFromSidebarArgs args);

    void ConvertToSchema();
    void ConvertToFloor();
    QCoro::Task<void> DeleteFloorCommand(std::shared_ptr<Floor> floor);
    QCoro::Task<void> DeleteSelectedFloor();
    void EnsureSelectedFloorIsOfType(FloorType kind);

    // Reads the file (an unreadable one is reported like a bad plan) and imports it into the selected page.
    QCoro::Task<void> ImportBackground(QString path);
    // Sets the selected page's plan from the bytes; path may be none (data dropped without a file).
    QCoro::Task<void> ImportBackgroundCore(QByteArray bytes, NText path);
    QCoro::Task<void> LoadImage(std::shared_ptr<Floor> floor, QByteArray bytes, NText path);
    // The paper size given to the floor; (0, 0) when the page could not be imported.
    QCoro::Task<QVector2D> LoadPDF(std::shared_ptr<Floor> floor, QByteArray bytes, NText path, int pageIndex,
                                   int rotation);
    static bool IsPdf(const QByteArray& bytes, const NText& path);
    QCoro::Task<bool> BackupIfReplacementIsRisky(std::shared_ptr<Floor> floor);
    // Whole millimetres, halves to the even neighbour.
    static QVector2D RoundPaperSize(const QVector2D& sizeMM);

    void ResetSortIndexes();
    void ResetSchemaSortIndexes();
    void UpdateViewModelFromRepo();
    void Dispose();
    // Records a usage event unless the administrator turned usage statistics off.
    void track(const QString& eventName) const;

    // A raster that was read, identified and decoded, with its tiles cut and what the floor stores with it; Ok false
    // for bad input.
    struct PreparedRaster
    {
        bool Ok = false;
        TileGrids Tiles;
        QByteArray Bytes; // as stored: a damaged PNG's checksums repaired
        QString Hash;
    };
    // A picture becomes a plan with at most this many pixels on either side: as many as a PDF page becomes high
    // (its width after a quarter turn).
    static constexpr int kMaxPlanSide = 10000;
    // Decodes (unless decoded is given) and cuts the tiles; Ok false for bytes that are no image, a picture cut short
    // or damaged, and a picture larger than a plan (judged from its header, before anything is decoded). Callable on
    // any thread.
    static PreparedRaster PrepareRaster(const QByteArray& encoded, const QImage& decoded);

private:

    // A command enabled unless in viewer mode, created on first use, that runs body.
    const std::shared_ptr<ManualRelayCommand>& addCommand(std::shared_ptr<ManualRelayCommand>& field,
                                                          QCoro::Task<void> (FloorSelectorViewModel::*body)());
    FloorViewModelPtr makeEntry(const std::shared_ptr<Floor>& floor) const;
    void fillLists();
    void onFloorsChanged();
    void onEntriesChanged(EntryList& list, const CollectionChange<FloorViewModelPtr>& change);
    void onVisualPropertyChanged(const QString& name);
    QCoro::Task<void> refreshSelectedPdfSize(std::shared_ptr<Floor> floor);
    void setFloorType(Floor& floor, FloorType type);
    void selectFloor(const std::shared_ptr<Floor>& floor);
    int floorCount() const { return m_floors.Count(); }
    // Viewer mode and a read-only file take no drop, like every other input.
    bool refusesInput() const;
    // Shows the one message of a plan that could not be imported, when asked to.
    QCoro::Task<void> showPlanNotLoaded(bool when = true);
    QCoro::Task<void> keepAFloorPlan(std::shared_ptr<Floor> deleted);
    QCoro::Task<void> focusSelection();
    static QCoro::Task<std::optional<QVector2D>> pageSize(std::shared_ptr<IPDFImportService> pdfImport, QByteArray bytes);
    static QCoro::Task<std::optional<QByteArray>> storedPdf(std::shared_ptr<Floor> floor,
                                                            std::shared_ptr<IFloorDatabaseService> data);
    static QCoro::Task<PdfImportResult> importPage(std::shared_ptr<IPDFImportService> pdfImport, QByteArray bytes,
                                                   int pageIndex, int rotation, std::optional<double> dpi,
                                                   QVector2D paper, std::optional<QVector2D> pixels);
    static QCoro::Task<void> backupProject(std::shared_ptr<IProjectRepository> project);
    static QCoro::Task<std::optional<QVector2D>> measureStoredPdf(std::shared_ptr<Floor> floor,
                                                                  std::shared_ptr<IFloorDatabaseService> floorData,
                                                                  std::shared_ptr<IPDFImportService> pdfImport);
    static QCoro::Task<void> measureInto(std::shared_ptr<Floor> floor, std::shared_ptr<IFloorDatabaseService> floorData,
                                         std::shared_ptr<IPDFImportService> pdfImport, std::optional<QVector2D>& size);
    // The floor's new name when an import from this path names it after the file; none when it keeps its name.
    static NText nameFromFile(const Floor& floor, const NText& path);
    QCoro::Task<void> importImage(std::shared_ptr<Floor> floor, QByteArray bytes, NText path);
    QCoro::Task<void> importPdf(std::shared_ptr<Floor> floor, QByteArray bytes, NText path);
    void moveBeforeFirstSchema(const std::shared_ptr<Floor>& added);
    QCoro::Task<PreparedRaster> prepareRaster(QByteArray encoded, QImage decoded);
    PdfPageSelectorParameter selectorParameter(const std::shared_ptr<Floor>& floor, const QByteArray& bytes,
                                               const NText& path);
    QCoro::Task<void> confirmPdfPage(std::shared_ptr<bool> alive, std::shared_ptr<Floor> floor, QByteArray bytes,
                                     NText path, int pageIndex, int rotation);
    // The raster with its file's name, and the floor's new name when it takes the file's (shortName).
    QCoro::Task<void> writeImage(std::shared_ptr<Floor> floor, NText path, PreparedRaster raster, NText shortName);
    QCoro::Task<void> storeImage(std::shared_ptr<Floor> floor, NText path, PreparedRaster raster, NText shortName);
    QCoro::Task<void> writePdfPlan(std::shared_ptr<Floor> floor, PdfImportResult result, PreparedRaster raster,
                                   QString name, QVector2D paper, NText shortName);
    // LoadPDF, the floor taking shortName with the plan when one is given.
    QCoro::Task<QVector2D> loadPdf(std::shared_ptr<Floor> floor, QByteArray bytes, NText path, int pageIndex,
                                   int rotation, NText shortName);
    // A new plan with what belongs to it; the values left none stay as the floor has them.
    struct PlanChange
    {
        PreparedRaster Raster;
        NText ShortName;
        NText PdfName;
        std::optional<QByteArray> Pdf; // with PdfImportTime; empty bytes keep no PDF
        std::optional<DateTime> PdfImportTime;
        std::optional<QVector2D> PaperSizeMM;
    };
    // The plan and its values in one unit of the project file, then on the floor: all of it, or nothing and the
    // floor as it was, as the file holds it.
    QCoro::Task<void> replacePlan(std::shared_ptr<Floor> floor, PlanChange change);
    static QCoro::Task<void> writePlan(std::shared_ptr<IFloorDatabaseService> data, std::shared_ptr<Floor> stored,
                                       PlanChange change);
    void logStoreFailure(const Floor& floor, const std::exception_ptr& failure) const;

    Services m_s;
    std::shared_ptr<FloorElementCounts> m_counts;
    EntryList m_floors;
    EntryList m_schema;
    FloorViewModelPtr m_drawer;
    int m_currentMode = 0;
    bool m_isLockButtonChecked = false;
    std::optional<QVector2D> m_selectedPdfSizeMM;
    std::shared_ptr<ManualRelayCommand> m_addFloorAbove;
    std::shared_ptr<ManualRelayCommand> m_addFloor;
    std::shared_ptr<ManualRelayCommand> m_addSchemaAbove;
    std::shared_ptr<ManualRelayCommand> m_addSchema;
    std::shared_ptr<ManualRelayCommand> m_dropCommand;
    std::vector<ScopedConnection> m_connections;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    quint64 m_pdfSizeRequest = 0;
    bool m_disposed = false;
};

} // namespace vanrik


#include "data/viewmodel/floors/FloorSelectorViewModel.h"

#include "data/database/IFloorDatabaseService.h"
#include "data/model/Floor.h"
#include "data/model/PlanElement.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/IProjectRepository.h"
#include "data/service/FloorElementCounts.h"
#include "data/service/ICreateElementService.h"
#include "data/service/IFocusService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IPDFImportService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/service/ProjectWriteUnit.h"
#include "data/strings/Resources.h"
#include "data/viewmodel/project/VisualModel.h"
#include "platform/IPolicySettingsService.h"
#include "utility/CaptureFailure.h"
#include "utility/DateTime.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/IClock.h"
#include "utility/ILogger.h"
#include "utility/ImageHeaderReader.h"
#include "utility/ImageSharpHelpers.h"
#include "utility/NotImplementedError.h"
#include "utility/PNGParser.h"
#include "utility/SystemClock.h"

#include <QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

namespace vanrik {

namespace {

const QString kDefaultFloorName = QStringLiteral("EG");

// Clears the floor's loading flag however the import ends.
class LoadingGuard
{
public:
    explicit LoadingGuard(std::shared_ptr<Floor> floor) : m_floor(std::move(floor)) {}
    LoadingGuard(const LoadingGuard&) = delete;
    LoadingGuard& operator=(const LoadingGuard&) = delete;
    ~LoadingGuard()
    {
        if (m_floor)
            m_floor->SetIsLoading(false);
    }

private:
    std::shared_ptr<Floor> m_floor;
};

QCoro::Task<void> nothingToWrite()
{
    co_return;
}

QString fileNameOf(const NText& path)
{
    return path && !path->isEmpty() ? QFileInfo(*path).fileName() : QString();
}

} // namespace

FloorSelectorViewModel::FloorSelectorViewModel(Services services) : m_s(std::move(services))
{
    if (m_s.projectInfo) {
        m_connections.emplace_back(m_s.projectInfo->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(IProjectInfo::InViewerModeProperty)) {
                OnPropertyChanged(InViewerModeProperty);
                OnPropertyChanged(ConvertButtonEnabledProperty);
            }
        }));
    }
    if (!m_s.visual)
        throw ArgumentNullError(QStringLiteral("vm"));
    if (!m_s.floors)
        throw ArgumentNullError(QStringLiteral("floorRepository"));
    if (!m_s.clock)
        m_s.clock = std::make_shared<SystemClock>();
    // One count per floor for all entries, kept from the repository's events; entries are rebuilt, counts stay.
    if (m_s.elements)
        m_counts = std::make_shared<FloorElementCounts>(m_s.elements);
    m_s.visual->RefreshCanvasDimensions();
    m_connections.emplace_back(
        m_s.visual->PropertyChanged.connect([this](const QString& name) { onVisualPropertyChanged(name); }));
    m_connections.emplace_back(
        m_s.floors->FloorsChanged().connect([this](const FloorsChangedEventArgs&) { onFloorsChanged(); }));
    fillLists();
    if (const auto drawer = m_s.floors->Drawer())
        m_drawer = makeEntry(drawer);
    m_connections.emplace_back(m_floors.CollectionChanged.connect(
        [this](const CollectionChange<FloorViewModelPtr>& change) { onEntriesChanged(m_floors, change); }));
    m_connections.emplace_back(m_schema.CollectionChanged.connect(
        [this](const CollectionChange<FloorViewModelPtr>& change) { onEntriesChanged(m_schema, change); }));
    OnPropertyChanged(SelectedFloorProperty);
}

FloorSelectorViewModel::~FloorSelectorViewModel()
{
    Dispose();
}

FloorViewModelPtr FloorSelectorViewModel::makeEntry(const std::shared_ptr<Floor>& floor) const
{
    return std::make_shared<FloorViewModel>(m_s.visual, floor, m_s.thumbnails, m_s.selection, m_s.elements,
                                            m_s.context, m_counts);
}

void FloorSelectorViewModel::fillLists()
{
    for (const auto& floor : m_s.floors->AllFloors()) {
        if (floor->FloorType() == FloorType::Schema)
            m_schema.Add(makeEntry(floor));
        else
            m_floors.Add(makeEntry(floor));
    }
}

// --- properties ---

void FloorSelectorViewModel::SetCurrentMode(int value)
{
    if (m_currentMode == value)
        return;
    m_currentMode = value;
    for (const char* name : {CurrentModeProperty, IsSchemaModeProperty, IsNormalFloorModeProperty,
                             AddAboveCommandProperty, AddBelowCommandProperty, ItemsProperty, ShowEmptyHintProperty,
                             ShowDetailPanelProperty, ConvertButtonVisibleProperty, ConvertButtonEnabledProperty})
        OnPropertyChanged(name);
}

FloorViewModelPtr FloorSelectorViewModel::SelectedFloor() const
{
    const auto& selected = m_s.visual->SelectedFloor();
    if (!selected)
        return nullptr;
    for (const EntryList* list : {&m_floors, &m_schema}) {
        for (const auto& entry : *list) {
            if (entry->Floor() == selected)
                return entry;
        }
    }
    return nullptr;
}

void FloorSelectorViewModel::SetSelectedFloor(const FloorViewModelPtr& value)
{
    if (!value || !value->Floor())
        return;
    m_s.visual->SetSelectedFloor(value->Floor());
}

bool FloorSelectorViewModel::InViewerMode() const
{
    return m_s.projectInfo && m_s.projectInfo->InViewerMode();
}

bool FloorSelectorViewModel::ConvertButtonVisible() const
{
    return IsSchemaMode() || !(m_s.projectInfo && m_s.projectInfo->InQuilletMode());
}

void FloorSelectorViewModel::SetSelectedPdfSizeMM(const std::optional<QVector2D>& value)
{
    Set(m_selectedPdfSizeMM, value, SelectedPdfSizeMMProperty);
}

void FloorSelectorViewModel::track(const QString& eventName) const
{
    if (m_s.analytics && (!m_s.policies || m_s.policies->IsTelemetryEnabled()))
        m_s.analytics->TrackEvent(eventName);
}

void FloorSelectorViewModel::selectFloor(const std::shared_ptr<Floor>& floor)
{
    if (floor)
        m_s.visual->SetSelectedFloor(floor);
}

// --- renumbering and rebuilding ---

void FloorSelectorViewModel::ResetSortIndexes()
{
    int index = 1;
    for (const auto& entry : m_floors) {
        if (entry->Floor()->SortIndex() != index)
            entry->Floor()->SetSortIndex(index);
        ++index;
    }
}

void FloorSelectorViewModel::ResetSchemaSortIndexes()
{
    int index = m_floors.Count() + 1;
    for (const auto& entry : m_schema) {
        if (entry->Floor()->SortIndex() != index)
            entry->Floor()->SetSortIndex(index);
        ++index;
    }
}

void FloorSelectorViewModel::UpdateViewModelFromRepo()
{
    m_floors.setIsPaused(true);
    m_schema.setIsPaused(true);
    for (EntryList* list : {&m_floors, &m_schema}) {
        for (const auto& entry : *list)
            entry->Dispose();
        list->Clear();
    }
    fillLists();
    m_floors.setIsPaused(false);
    m_schema.setIsPaused(false);
    OnPropertyChanged(SelectedFloorProperty);
}

void FloorSelectorViewModel::onFloorsChanged()
{
    if (m_disposed)
        return;
    if (!m_drawer) {
        if (const auto drawer = m_s.floors->Drawer()) {
            m_drawer = makeEntry(drawer);
            OnPropertyChanged(DrawerViewModelProperty);
        }
    }
    m_s.visual->RefreshCanvasDimensions();
    UpdateViewModelFromRepo();
    for (const auto* command : {&m_addFloorAbove, &m_addFloor}) {
        if (*command)
            (*command)->setIsEnabled(!InViewerMode());
    }
}

void FloorSelectorViewModel::onEntriesChanged(EntryList& list, const CollectionChange<FloorViewModelPtr>& change)
{
    const bool isFloors = &list == &m_floors;
    if (change.action == CollectionChangeAction::Add) {
        const FloorViewModelPtr entry = change.newItems.empty() ? nullptr : change.newItems.front();
        if (!entry)
            throw InvalidOperationError(QStringLiteral("Sorting went wrong"));
        const int before = entry->Floor()->SortIndex();
        if (isFloors)
            ResetSortIndexes();
        else
            ResetSchemaSortIndexes();
        const int after = entry->Floor()->SortIndex();
        m_s.floors->MoveFloor(before - 1, after - 1);
    } else if (change.action == CollectionChangeAction::Reset) {
        OnPropertyChanged(SelectedFloorProperty);
    }
    if (isFloors) {
        OnPropertyChanged(CanConvertToSchemaProperty);
        OnPropertyChanged(ConvertButtonEnabledProperty);
    } else {
        OnPropertyChanged(HasAtLeastOneSchemaProperty);
        OnPropertyChanged(ShowEmptyHintProperty);
        OnPropertyChanged(ShowDetailPanelProperty);
    }
}

void FloorSelectorViewModel::onVisualPropertyChanged(const QString& name)
{
    if (name != QLatin1String(VisualModel::SelectedFloorProperty))
        return;
    OnPropertyChanged(SelectedFloorProperty);
    if (const auto floor = m_s.visual->SelectedFloor())
        fireAndForget(refreshSelectedPdfSize(floor));
    else
        SetSelectedPdfSizeMM(std::nullopt);
}

// Coroutines here keep every local that lives across a suspension at function scope: the compiler this project
// builds with destroys block-scoped ones twice.
// Static, holding its services itself: it may finish after the model is gone.
QCoro::Task<std::optional<QVector2D>> FloorSelectorViewModel::measureStoredPdf(
    std::shared_ptr<Floor> floor, std::shared_ptr<IFloorDatabaseService> floorData,
    std::shared_ptr<IPDFImportService> pdfImport)
{
    std::optional<QByteArray> pdf;
    std::optional<QVector2D> size;
    if (!floorData || !pdfImport)
        co_return size;
    auto load = floor->GetPDF(*floorData);
    pdf = co_await std::move(load);
    if (!pdf || pdf->isEmpty())
        co_return size;
    auto measure = pdfImport->GetPageSizeInMM(*pdf, 0);
    size = co_await std::move(measure);
    co_return size;
}

QCoro::Task<void> FloorSelectorViewModel::measureInto(std::shared_ptr<Floor> floor,
                                                     std::shared_ptr<IFloorDatabaseService> floorData,
                                                     std::shared_ptr<IPDFImportService> pdfImport,
                                                     std::optional<QVector2D>& size)
{
    auto measure = measureStoredPdf(std::move(floor), std::move(floorData), std::move(pdfImport));
    size = co_await std::move(measure);
}

QCoro::Task<void> FloorSelectorViewModel::refreshSelectedPdfSize(std::shared_ptr<Floor> floor)
{
    const quint64 request = ++m_pdfSizeRequest;
    const std::shared_ptr<bool> alive = m_alive;
    std::optional<QVector2D> size;
    std::exception_ptr failure;
    auto measure = captureFailure(measureInto(floor, m_s.floorData, m_s.pdfImport, size), failure);
    co_await std::move(measure);
    if (failure)
        size.reset();
    // A later selection has asked meanwhile: its answer counts.
    if (*alive && request == m_pdfSizeRequest)
        SetSelectedPdfSizeMM(size);
}

// --- commands ---

const std::shared_ptr<ManualRelayCommand>& FloorSelectorViewModel::addCommand(
    std::shared_ptr<ManualRelayCommand>& field, QCoro::Task<void> (FloorSelectorViewModel::*body)())
{
    return ManualRelayCommand::CreateRelayCommand(
        field, [this, body](const QVariant&) { fireAndForget((this->*body)()); }, !InViewerMode());
}

const std::shared_ptr<ManualRelayCommand>& FloorSelectorViewModel::AddFloorAbove()
{
    return addCommand(m_addFloorAbove, &FloorSelectorViewModel::AddFloorAboveAsync);
}

const std::shared_ptr<ManualRelayCommand>& FloorSelectorViewModel::AddFloor()
{
    return addCommand(m_addFloor, &FloorSelectorViewModel::AddFloorAsync);
}

const std::shared_ptr<ManualRelayCommand>& FloorSelectorViewModel::AddSchemaAbove()
{
    return addCommand(m_addSchemaAbove, &FloorSelectorViewModel::AddSchemaAboveAsync);
}

const std::shared_ptr<ManualRelayCommand>& FloorSelectorViewModel::AddSchema()
{
    return addCommand(m_addSchema, &FloorSelectorViewModel::AddSchemaAsync);
}

const std::shared_ptr<ManualRelayCommand>& FloorSelectorViewModel::DropCommand()
{
    return ManualRelayCommand::CreateRelayCommand(
        m_dropCommand,
        [this](const QVariant& parameter) {
            if (parameter.canConvert<DragFromCanvasArgs*>()) {
                if (auto* args = parameter.value<DragFromCanvasArgs*>())
                    fireAndForget(Drop(*args));
            } else if (parameter.canConvert<DragFromSidebarArgs>()) {
                fireAndForget(Drop(parameter.value<DragFromSidebarArgs>()));
            }
        },
        true);
}

void FloorSelectorViewModel::setFloorType(Floor& floor, FloorType type)
{
    floor.SetFloorType(type);
    // The repository announces the change while the setter runs; rebuilding here keeps the lists right even if
    // that announcement ever comes later.
    UpdateViewModelFromRepo();
}

QCoro::Task<void> FloorSelectorViewModel::AddFloorAboveAsync()
{
    track(QStringLiteral("AddFloor"));
    auto create = m_s.floors->CreateFloor(QString());
    const auto floor = co_await std::move(create);
    selectFloor(floor);
    ResetSortIndexes();
    ResetSchemaSortIndexes();
}

QCoro::Task<void> FloorSelectorViewModel::AddFloorAsync()
{
    track(QStringLiteral("AddFloor"));
    const int n = floorCount() + 1;
    auto create = m_s.floors->CreateFloorBelow(QString());
    const auto floor = co_await std::move(create);
    floor->SetSortIndex(n);
    selectFloor(floor);
    m_s.floors->MoveFloor(int(m_s.floors->AllFloors().size()) - 1, floorCount() - 1);
    UpdateViewModelFromRepo();
    ResetSchemaSortIndexes();
}

QCoro::Task<void> FloorSelectorViewModel::AddSchemaAboveAsync()
{
    track(QStringLiteral("AddSchema"));
    const int n = floorCount() + 1;
    auto create = m_s.floors->CreateFloor(QString());
    const auto floor = co_await std::move(create);
    setFloorType(*floor, FloorType::Schema);
    floor->SetSortIndex(n);
    UpdateViewModelFromRepo();
    m_s.floors->MoveFloor(0, floorCount());
    UpdateViewModelFromRepo();
    ResetSortIndexes();
    ResetSchemaSortIndexes();
    selectFloor(floor);
}

QCoro::Task<void> FloorSelectorViewModel::AddSchemaAsync()
{
    if (InViewerMode())
        co_return;
    track(QStringLiteral("AddSchema"));
    auto create = m_s.floors->CreateFloorBelow(QString());
    const auto floor = co_await std::move(create);
    setFloorType(*floor, FloorType::Schema);
    selectFloor(floor);
}

void FloorSelectorViewModel::ConvertToSchema()
{
    const auto selected = SelectedFloor();
    if (!selected)
        return;
    track(QStringLiteral("ConvertToSchema"));
    const auto floor = selected->Floor();
    const int s = floor->SortIndex();
    setFloorType(*floor, FloorType::Schema);
    m_s.floors->MoveFloor(s - 1, floorCount());
    UpdateViewModelFromRepo();
    ResetSortIndexes();
    ResetSchemaSortIndexes();
    if (m_floors.Count() > 0)
        selectFloor(m_floors.at(0)->Floor());
}

void FloorSelectorViewModel::ConvertToFloor()
{
    const auto selected = SelectedFloor();
    if (!selected)
        return;
    track(QStringLiteral("ConvertToFloor"));
    const auto floor = selected->Floor();
    const int s = floor->SortIndex();
    setFloorType(*floor, FloorType::NormalFloor);
    m_s.floors->MoveFloor(s - 1, floorCount() - 1);
    UpdateViewModelFromRepo();
    ResetSortIndexes();
    ResetSchemaSortIndexes();
    if (m_schema.Count() > 0)
        selectFloor(m_schema.at(0)->Floor());
}

// No coroutine here keeps a named object in a block across a suspension: the compiler this project builds with
// destroys those twice. Conditional steps are coroutines of their own that return at once when there is nothing
// to do.
QCoro::Task<void> FloorSelectorViewModel::DeleteFloorCommand(std::shared_ptr<Floor> floor)
{
    auto keep = keepAFloorPlan(floor);
    co_await std::move(keep);
    track(QStringLiteral("DeleteFloor"));
    auto remove = m_s.floors->DeleteFloor(floor);
    const std::shared_ptr<Floor> next = co_await std::move(remove);
    selectFloor(next);
}

QCoro::Task<void> FloorSelectorViewModel::keepAFloorPlan(std::shared_ptr<Floor> deleted)
{
    const auto all = m_s.floors->AllFloors();
    const auto floorPlans = std::count_if(all.begin(), all.end(),
                                          [](const auto& f) { return f->FloorType() == FloorType::NormalFloor; });
    // The project keeps a floor plan. Only deleting that last floor plan needs a new one; a schema leaves it be.
    if (floorPlans != 1 || deleted->FloorType() != FloorType::NormalFloor)
        co_return;
    track(QStringLiteral("AddFloor"));
    auto create = m_s.floors->CreateFloorBelow(QString());
    const std::shared_ptr<Floor> added = co_await std::move(create);
    moveBeforeFirstSchema(added);
}

void FloorSelectorViewModel::moveBeforeFirstSchema(const std::shared_ptr<Floor>& added)
{
    // Where a floor added below stands.
    const auto now = m_s.floors->AllFloors();
    const int last = int(now.size()) - 1;
    const auto firstSchema = std::find_if(now.begin(), now.end(), [&](const auto& f) {
        return f != added && f->FloorType() == FloorType::Schema;
    });
    const int target = int(firstSchema - now.begin());
    if (target < last)
        m_s.floors->MoveFloor(last, target);
    UpdateViewModelFromRepo();
}

QCoro::Task<void> FloorSelectorViewModel::DeleteSelectedFloor()
{
    if (InViewerMode())
        co_return;
    const auto floor = m_s.visual->SelectedFloor();
    if (!floor)
        throw InvalidOperationError(QStringLiteral("No floor selected to delete"));
    const FloorType kind = floor->FloorType();
    auto remove = DeleteFloorCommand(floor);
    co_await std::move(remove);
    m_s.visual->RefreshCanvasDimensions();
    ResetSortIndexes();
    ResetSchemaSortIndexes();
    const auto selected = m_s.visual->SelectedFloor();
    if (kind == FloorType::Schema) {
        if (selected && selected->FloorType() != FloorType::Schema && m_schema.Count() > 0)
            selectFloor(m_schema.at(0)->Floor());
    } else if (selected && selected->FloorType() != FloorType::NormalFloor && m_floors.Count() > 0) {
        selectFloor(m_floors.at(0)->Floor());
    }
}

void FloorSelectorViewModel::EnsureSelectedFloorIsOfType(FloorType kind)
{
    const auto selected = SelectedFloor();
    if (!selected || selected->Floor()->FloorType() == kind)
        return;
    if (kind == FloorType::NormalFloor) {
        if (m_floors.Count() > 0)
            selectFloor(m_floors.at(0)->Floor());
        return;
    }
    if (kind == FloorType::Schema) {
        if (m_schema.Count() == 0)
            throw InvalidOperationError(QStringLiteral("Project doesn't have any schema"));
        selectFloor(m_schema.at(0)->Floor());
        return;
    }
    throw NotImplementedError(QStringLiteral("Unknown floor type"));
}

bool FloorSelectorViewModel::refusesInput() const
{
    return m_s.projectInfo && (m_s.projectInfo->InViewerMode() || m_s.projectInfo->FileIsReadOnly());
}

QCoro::Task<void> FloorSelectorViewModel::Drop(DragFromCanvasArgs& args)
{
    if (!args.Element || refusesInput())
        co_return;
    m_s.floors->MoveElementToDrawer(args.Element, m_s.zones.get());
    args.Handled = true;
}

QCoro::Task<void> FloorSelectorViewModel::Drop(DragFromSidebarArgs args)
{
    if (args.Kind == DragFromSidebarArgs::kPlanFlag || !args.ElementTypeId || !m_s.createElement || refusesInput())
        co_return;
    m_s.visual->SetInputState(ViewInputState::Normal);
    if (m_s.selection)
        m_s.selection->SetSelectedElement(nullptr);
    auto create = m_s.createElement->CreateElementInDrawer(*args.ElementTypeId);
    const auto element = co_await std::move(create);
    if (m_s.selection)
        m_s.selection->SetSelectedElement(element);
    m_s.visual->SetShowDrawer(true);
    auto focus = focusSelection();
    co_await std::move(focus);
}

QCoro::Task<void> FloorSelectorViewModel::focusSelection()
{
    if (!m_s.focus || !m_s.selection)
        co_return;
    auto focus = m_s.focus->FocusAndSelectElement(m_s.selection->SelectedElement());
    co_await std::move(focus);
}

// --- plan import ---

bool FloorSelectorViewModel::IsPdf(const QByteArray& bytes, const NText& path)
{
    if (path && path->size() >= 4 && path->endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return true;
    return bytes.size() >= 5 && bytes.startsWith("%PDF-");
}

QVector2D FloorSelectorViewModel::RoundPaperSize(const QVector2D& sizeMM)
{
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return QVector2D(float(std::nearbyint(double(sizeMM.x()))), float(std::nearbyint(double(sizeMM.y()))));
}

QCoro::Task<void> FloorSelectorViewModel::showPlanNotLoaded(bool when)
{
    if (!when || !m_s.messageBox)
        co_return;
    auto show = m_s.messageBox->Show(Resources::Text(u"FloorSelectorViewModel_PlanNotLoaded"),
                                     Resources::Text(u"FloorSelectorViewModel_ErrorTitle"), {}, DialogWindowId);
    co_await std::move(show);
}

QCoro::Task<void> FloorSelectorViewModel::ImportBackground(QString path)
{
    std::optional<QByteArray> bytes;
    auto read = QtConcurrent::run([path]() -> std::optional<QByteArray> {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    });
    bytes = co_await std::move(read);
    if (!bytes && m_s.logger)
        m_s.logger->LogWarning(QStringLiteral("The plan file {Path} cannot be read"), {path});
    auto show = showPlanNotLoaded(!bytes);
    co_await std::move(show);
    if (!bytes)
        co_return;
    auto import = ImportBackgroundCore(*bytes, path);
    co_await std::move(import);
}

FloorSelectorViewModel::PreparedRaster FloorSelectorViewModel::PrepareRaster(const QByteArray& encoded,
                                                                            const QImage& decoded)
{
    PreparedRaster prepared;
    try {
        if (!decoded.isNull()) {
            prepared.Tiles = FloorTiles::CalculateFromImage(decoded);
        } else {
            // The header decides before any pixel is allocated: a picture may be as large as a rendered page.
            const auto info = ImageHeaderReader::Identify(encoded);
            if (!info || !FloorTiles::FitsAllocationLimit(info->Width, info->Height) ||
                std::max(info->Width, info->Height) > kMaxPlanSide)
                return prepared;
            // A reader would fill what is missing with grey and call the picture read: a cut picture is refused by
            // its header when it can be, else by the decoder.
            if (ImageHeaderReader::IsTruncatedJpeg(encoded))
                return prepared;
            prepared.Tiles = FloorTiles::CalculateFromImage(FloorTiles::DecodeRaster(encoded, true));
        }
        prepared.Bytes = encoded;
        PNGParser::RepairIfNeeded(prepared.Bytes);
        prepared.Hash = Floor::ComputePlanHash(prepared.Bytes);
        prepared.Ok = !prepared.Tiles.Tiles.isEmpty();
    } catch (const std::exception&) {
        prepared = {};
    }
    return prepared;
}

QCoro::Task<FloorSelectorViewModel::PreparedRaster> FloorSelectorViewModel::prepareRaster(QByteArray encoded,
                                                                                          QImage decoded)
{
    auto work = QtConcurrent::run([encoded, decoded] { return PrepareRaster(encoded, decoded); });
    PreparedRaster prepared = co_await std::move(work);
    co_return prepared;
}

QCoro::Task<void> FloorSelectorViewModel::ImportBackgroundCore(QByteArray bytes, NText path)
{
    const auto floor = m_s.visual->SelectedFloor();
    if (!floor)
        co_return;
    auto import = IsPdf(bytes, path) ? importPdf(floor, bytes, path) : importImage(floor, bytes, path);
    co_await std::move(import);
}

NText FloorSelectorViewModel::nameFromFile(const Floor& floor, const NText& path)
{
    if (!path || path->isEmpty())
        return std::nullopt;
    const QString shortName = floor.ShortName();
    if (shortName.isEmpty() || (!floor.PlanHash() && shortName == kDefaultFloorName))
        return QFileInfo(*path).completeBaseName().trimmed();
    return std::nullopt;
}

// Bad input is found before anything about the floor changes.
QCoro::Task<void> FloorSelectorViewModel::importImage(std::shared_ptr<Floor> floor, QByteArray bytes, NText path)
{
    floor->SetIsLoading(true);
    LoadingGuard loading(floor);
    auto prepare = prepareRaster(bytes, QImage());
    const PreparedRaster raster = co_await std::move(prepare);
    if (!raster.Ok)
        floor->SetIsLoading(false);
    auto show = showPlanNotLoaded(!raster.Ok);
    co_await std::move(show);
    if (!raster.Ok) {
        m_s.visual->RefreshCanvasDimensions();
        co_return;
    }
    auto store = storeImage(floor, path, raster, nameFromFile(*floor, path));
    co_await std::move(store);
}

QCoro::Task<std::optional<QVector2D>> FloorSelectorViewModel::pageSize(std::shared_ptr<IPDFImportService> pdfImport,
                                                                        QByteArray bytes)
{
    if (!pdfImport)
        co_return std::nullopt;
    auto measure = pdfImport->GetPageSizeInMM(bytes, 0);
    std::optional<QVector2D> size = co_await std::move(measure);
    co_return size;
}

QCoro::Task<void> FloorSelectorViewModel::importPdf(std::shared_ptr<Floor> floor, QByteArray bytes, NText path)
{
    auto measure = pageSize(m_s.pdfImport, bytes);
    const std::optional<QVector2D> firstPage = co_await std::move(measure);
    auto show = showPlanNotLoaded(!firstPage);
    co_await std::move(show);
    if (!firstPage)
        co_return;
    // The floor keeps its name until a page is confirmed: a cancelled choice changes nothing.
    LoadingGuard loading(floor);
    auto backup = BackupIfReplacementIsRisky(floor);
    const bool goOn = co_await std::move(backup);
    if (!goOn)
        co_return;
    if (OpenPdfSelectorRequested.handlerCount() > 0)
        OpenPdfSelectorRequested.emit(this, selectorParameter(floor, bytes, path));
}

PdfPageSelectorParameter FloorSelectorViewModel::selectorParameter(const std::shared_ptr<Floor>& floor,
                                                                   const QByteArray& bytes, const NText& path)
{
    PdfPageSelectorParameter parameter;
    parameter.PdfData = bytes;
    parameter.TargetFloor = floor;
    parameter.OnCancel = [] {};
    const std::shared_ptr<bool> alive = m_alive;
    parameter.OnConfirm = [this, alive, floor, bytes, path](int pageIndex, int rotation) {
        return confirmPdfPage(alive, floor, bytes, path, pageIndex, rotation);
    };
    return parameter;
}

QCoro::Task<void> FloorSelectorViewModel::confirmPdfPage(std::shared_ptr<bool> alive, std::shared_ptr<Floor> floor,
                                                         QByteArray bytes, NText path, int pageIndex, int rotation)
{
    QVector2D size;
    if (!*alive)
        co_return;
    floor->SetIsLoading(true);
    LoadingGuard loading(floor);
    auto load = loadPdf(floor, bytes, path, pageIndex, rotation, nameFromFile(*floor, path));
    size = co_await std::move(load);
    // A failed import leaves the stored PDF, and with it the size on offer, and the name as they were.
    if (size == QVector2D(0, 0))
        co_return;
    if (*alive)
        SetSelectedPdfSizeMM(size);
}

QCoro::Task<void> FloorSelectorViewModel::LoadImage(std::shared_ptr<Floor> floor, QByteArray bytes, NText path)
{
    auto prepare = prepareRaster(bytes, QImage());
    const PreparedRaster raster = co_await std::move(prepare);
    if (!raster.Ok)
        floor->SetIsLoading(false);
    auto show = showPlanNotLoaded(!raster.Ok);
    co_await std::move(show);
    if (!raster.Ok) {
        m_s.visual->RefreshCanvasDimensions();
        co_return;
    }
    auto store = storeImage(floor, path, raster, std::nullopt);
    co_await std::move(store);
}

QCoro::Task<std::optional<QByteArray>> FloorSelectorViewModel::storedPdf(std::shared_ptr<Floor> floor,
                                                                         std::shared_ptr<IFloorDatabaseService> data)
{
    if (!data)
        co_return std::nullopt;
    auto load = floor->GetPDF(*data);
    std::optional<QByteArray> pdf = co_await std::move(load);
    co_return pdf;
}

QCoro::Task<void> FloorSelectorViewModel::writePlan(std::shared_ptr<IFloorDatabaseService> data,
                                                    std::shared_ptr<Floor> stored, PlanChange change)
{
    // Each task named at function scope before it is awaited.
    auto raster = data->UpdateFloorData(stored.get(), change.Raster.Bytes, FloorDataKind::Background);
    co_await std::move(raster);
    auto pdf = change.Pdf ? data->UpdateFloorData(stored.get(), *change.Pdf, FloorDataKind::Pdf) : nothingToWrite();
    co_await std::move(pdf);
    auto values = data->UpdateFloor(stored.get());
    co_await std::move(values);
}

QCoro::Task<void> FloorSelectorViewModel::replacePlan(std::shared_ptr<Floor> floor, PlanChange change)
{
    if (!m_s.floorData)
        throw InvalidOperationError(QStringLiteral("The plan cannot be stored without the floor data service."));
    // The file first, through a copy of the floor that nobody listens to: the floor itself changes only once the
    // file holds all of it.
    auto stored = std::make_shared<Floor>(floor->InternalName());
    stored->CopyValuesFrom(*floor);
    stored->SetPlanHash(change.Raster.Hash);
    if (change.ShortName)
        stored->SetShortName(change.ShortName);
    if (change.PdfName)
        stored->SetPdfName(change.PdfName);
    if (change.Pdf)
        stored->SetPdfImportTime(change.PdfImportTime);
    if (change.PaperSizeMM)
        stored->SetPaperSizeMM(*change.PaperSizeMM);
    ProjectWriteUnit unit(m_s.db);
    auto begin = unit.Begin();
    co_await std::move(begin);
    // A failure leaves the unit to be rolled back at its end, and the floor as it was.
    auto write = writePlan(m_s.floorData, stored, change);
    co_await std::move(write);
    auto commit = unit.Commit();
    co_await std::move(commit);

    // The floor shows what the file holds now; the writes its announcements cause find their rows as they are.
    auto show = floor->SetBackgroundImage(change.Raster.Bytes, change.Raster.Tiles);
    co_await std::move(show);
    if (change.Pdf)
        floor->ReleasePdf();
    floor->SetInternalName(stored->InternalName());
    floor->SetPdfName(stored->PdfName());
    floor->SetPdfImportTime(stored->PdfImportTime());
    floor->SetPaperSizeMM(stored->PaperSizeMM());
}

QCoro::Task<void> FloorSelectorViewModel::writeImage(std::shared_ptr<Floor> floor, NText path, PreparedRaster raster,
                                                     NText shortName)
{
    auto load = storedPdf(floor, m_s.floorData);
    const std::optional<QByteArray> oldPdf = co_await std::move(load);
    PlanChange change;
    change.Raster = std::move(raster);
    change.ShortName = std::move(shortName);
    if (path && !path->isEmpty())
        change.PdfName = fileNameOf(path);
    // A PDF stored for the old plan would be drawn under the new image by the plan exports.
    if (oldPdf && !oldPdf->isEmpty())
        change.Pdf = QByteArray("");
    auto replace = replacePlan(floor, std::move(change));
    co_await std::move(replace);
}

QCoro::Task<void> FloorSelectorViewModel::storeImage(std::shared_ptr<Floor> floor, NText path, PreparedRaster raster,
                                                     NText shortName)
{
    std::exception_ptr failure;
    auto write = captureFailure(writeImage(floor, path, raster, shortName), failure);
    co_await std::move(write);
    if (failure) {
        logStoreFailure(*floor, failure);
        floor->SetIsLoading(false);
    }
    auto show = showPlanNotLoaded(failure != nullptr);
    co_await std::move(show);
    m_s.visual->RefreshCanvasDimensions();
}

void FloorSelectorViewModel::logStoreFailure(const Floor& floor, const std::exception_ptr& failure) const
{
    if (!m_s.logger)
        return;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        m_s.logger->LogError(QStringLiteral("The plan of floor {Floor} could not be stored"), {floor.ShortName()}, &e);
    } catch (...) {
        m_s.logger->LogError(QStringLiteral("The plan of floor {Floor} could not be stored"), {floor.ShortName()});
    }
}

QCoro::Task<void> FloorSelectorViewModel::writePdfPlan(std::shared_ptr<Floor> floor, PdfImportResult result,
                                                       PreparedRaster raster, QString name, QVector2D paper,
                                                       NText shortName)
{
    if (!raster.Ok)
        co_return;
    PlanChange change;
    change.Raster = std::move(raster);
    change.ShortName = std::move(shortName);
    change.PdfName = name;
    change.Pdf = result.RawData.isNull() ? QByteArray("") : result.RawData;
    change.PdfImportTime = m_s.clock->utcNow();
    change.PaperSizeMM = paper;
    auto replace = replacePlan(floor, std::move(change));
    co_await std::move(replace);
}

QCoro::Task<PdfImportResult> FloorSelectorViewModel::importPage(std::shared_ptr<IPDFImportService> pdfImport,
                                                                 QByteArray bytes, int pageIndex, int rotation,
                                                                 std::optional<double> dpi, QVector2D paper,
                                                                 std::optional<QVector2D> pixels)
{
    if (!pdfImport)
        co_return PdfImportResult {};
    auto import = pdfImport->ImportPDFPage(bytes, pageIndex, rotation, dpi, paper, pixels);
    PdfImportResult result = co_await std::move(import);
    co_return result;
}

QCoro::Task<QVector2D> FloorSelectorViewModel::LoadPDF(std::shared_ptr<Floor> floor, QByteArray bytes, NText path,
                                                       int pageIndex, int rotation)
{
    auto load = loadPdf(std::move(floor), std::move(bytes), std::move(path), pageIndex, rotation, std::nullopt);
    QVector2D size = co_await std::move(load);
    co_return size;
}

QCoro::Task<QVector2D> FloorSelectorViewModel::loadPdf(std::shared_ptr<Floor> floor, QByteArray bytes, NText path,
                                                       int pageIndex, int rotation, NText shortName)
{
    std::optional<double> dpi;
    std::optional<QVector2D> pixels;
    PdfImportResult result;
    PreparedRaster raster;
    QVector2D paper;
    std::exception_ptr failure;
    if (const auto& plan = floor->RawPlan()) {
        if (const auto info = ImageHeaderReader::Identify(plan->RawData())) {
            const auto [known, value] = ImageSharpHelpers::GetDPI(info->Metadata);
            if (known)
                dpi = value;
            pixels = QVector2D(float(info->Width), float(info->Height));
        }
    }
    auto import = importPage(m_s.pdfImport, bytes, pageIndex, rotation, dpi, floor->PaperSizeMM(), pixels);
    result = co_await std::move(import);
    // Empty bytes prepare to nothing.
    auto prepare = prepareRaster(result.Image, result.Raster);
    raster = co_await std::move(prepare);
    result.Raster = QImage();
    paper = RoundPaperSize(result.PaperSizeInMM);
    auto write = captureFailure(
        writePdfPlan(floor, result, raster, path && !path->isEmpty() ? fileNameOf(path) : QStringLiteral("unknown.pdf"),
                     paper, shortName),
        failure);
    co_await std::move(write);
    if (failure)
        logStoreFailure(*floor, failure);
    m_s.visual->RefreshCanvasDimensions();
    const bool imported = raster.Ok && !failure;
    if (!imported)
        floor->SetIsLoading(false);
    auto show = showPlanNotLoaded(!imported);
    co_await std::move(show);
    co_return imported ? paper : QVector2D(0, 0);
}

QCoro::Task<void> FloorSelectorViewModel::backupProject(std::shared_ptr<IProjectRepository> project)
{
    if (!project)
        co_return;
    auto backup = project->BackupDatabase();
    co_await std::move(backup);
}

QCoro::Task<bool> FloorSelectorViewModel::BackupIfReplacementIsRisky(std::shared_ptr<Floor> floor)
{
    MessageBoxResult answer = MessageBoxResult::None;
    if (!floor->PlanHash() || floor->PaperSizeMM() != QVector2D(0, 0))
        co_return true;
    if (!m_s.messageBox)
        co_return false;
    auto ask = m_s.messageBox->ShowYesNo(Resources::Text(u"FloorSelectorViewModel_CorrectReplacement"),
                                                Resources::Text(u"FloorSelectorViewModel_CorrectReplacementTitle"),
                                                Resources::Text(u"FloorSelectorViewModel_CorrectReplacementReplace"),
                                                Resources::Text(u"FloorSelectorViewModel_CorrectReplacementCancel"),
                                                {}, DialogWindowId);
    answer = co_await std::move(ask);
    if (answer != MessageBoxResult::Yes)
        co_return false;
    floor->SetIsLoading(true);
    auto backup = backupProject(m_s.project);
    co_await std::move(backup);
    co_return true;
}

void FloorSelectorViewModel::Dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    *m_alive = false;
    m_connections.clear();
    for (EntryList* list : {&m_floors, &m_schema}) {
        for (const auto& entry : *list)
            entry->Dispose();
    }
    m_floors.setIsPaused(true);
    m_schema.setIsPaused(true);
    m_floors.Clear();
    m_schema.Clear();
    if (m_drawer) {
        m_drawer->Dispose();
        m_drawer.reset();
        OnPropertyChanged(DrawerViewModelProperty);
    }
}

} // namespace vanrik

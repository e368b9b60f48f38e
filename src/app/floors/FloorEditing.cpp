#include "app/floors/FloorEditing.h"

#include "app/AppServices.h"
#include "app/floors/DimensionEditor.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/services/IFilePickerBackend.h"
#include "app/services/VanrikFileOpenPicker.h"
#include "app/floors/FloorEditingNavigation.h"
#include "data/model/Floor.h"
#include "data/service/IMessageBoxService.h"
#include "data/viewmodel/floors/FloorSelectorViewModel.h"
#include "data/viewmodel/project/VisualModel.h"
#include "platform/IStateSaverFactory.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"

#include <QBuffer>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

namespace vanrik {

namespace {

const QString kLockProperty = QStringLiteral("IsLockButtonChecked");

} // namespace

FloorEditing::FloorEditing(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FloorEditing"));
    m_vm = AppServices::Require<FloorSelectorViewModel>();
    // Every dialog of the model appears in the floor editing window.
    m_vm->DialogWindowId = FloorEditingNavigation::kWindowId;
    m_messages = AppServices::Get<IMessageBoxService>();
    m_stateSavers = AppServices::Get<IStateSaverFactory>();
    m_pickers = AppServices::Get<IFilePickerBackend>();

    auto* root = new QHBoxLayout(this);
    // The list with its add buttons.
    auto* left = new QVBoxLayout();
    m_addAbove = new QPushButton(this);
    m_addAbove->setObjectName(QStringLiteral("AddAboveButton"));
    m_addAbove->setIcon(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::UpArrow));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("FloorList"));
    m_list->setMinimumWidth(240);
    m_list->setDragDropMode(QAbstractItemView::InternalMove);
    m_list->setDefaultDropAction(Qt::MoveAction);
    m_emptyHint = new QLabel(this);
    m_emptyHint->setObjectName(QStringLiteral("EmptyHint"));
    m_emptyHint->setText(qtTrId("SchemaEditing_EmptyHint"));
    m_emptyHint->setWordWrap(true);
    m_emptyHint->setAlignment(Qt::AlignCenter);
    m_emptyHint->setCursor(Qt::PointingHandCursor);
    m_emptyHint->installEventFilter(this);
    m_addBelow = new QPushButton(this);
    m_addBelow->setObjectName(QStringLiteral("AddBelowButton"));
    m_addBelow->setIcon(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::DownArrow));
    left->addWidget(m_addAbove);
    left->addWidget(m_list, 1);
    left->addWidget(m_emptyHint, 1);
    left->addWidget(m_addBelow);
    root->addLayout(left);

    // The selected page.
    m_detail = new QWidget(this);
    m_detail->setObjectName(QStringLiteral("DetailPanel"));
    auto* detail = new QVBoxLayout(m_detail);
    m_heading = new QLabel(m_detail);
    m_heading->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold;"));
    m_name = new QLineEdit(m_detail);
    m_name->setObjectName(QStringLiteral("NameBox"));
    m_name->setPlaceholderText(qtTrId("FloorEditing_Name_Placeholder"));
    auto* planRow = new QHBoxLayout();
    m_planFile = new QLineEdit(m_detail);
    m_planFile->setObjectName(QStringLiteral("PlanFileBox"));
    m_planFile->setReadOnly(true);
    m_pdfMark = new QLabel(m_detail);
    m_pdfMark->setObjectName(QStringLiteral("PdfMark"));
    m_pdfMark->setPixmap(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::PDF, 20).pixmap(20, 20));
    planRow->addWidget(m_planFile, 1);
    planRow->addWidget(m_pdfMark);
    m_insertPlan = new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::OpenFile, 18), QString(), m_detail);
    m_insertPlan->setObjectName(QStringLiteral("InsertPlanButton"));
    m_replacePlan = new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::OpenFile, 18), QString(), m_detail);
    m_replacePlan->setObjectName(QStringLiteral("ReplacePlanButton"));
    for (QPushButton* button : {m_insertPlan, m_replacePlan}) {
        button->setAcceptDrops(true);
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this] { fireAndForget(AddPlanFromPicker()); });
    }
    m_dragCaption = new QLabel(qtTrId("FloorEditing_DragCaption"), m_detail);
    m_dragCaption->setObjectName(QStringLiteral("DragCaption"));
    m_dragCaption->setStyleSheet(QStringLiteral("font-weight: 600;"));
    m_dragCaption->setVisible(false);
    m_dimensions = new DimensionEditor(m_detail);
    m_convert = new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Switch, 18), QString(), m_detail);
    m_convert->setObjectName(QStringLiteral("ConvertButton"));
    m_delete = new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Delete, 18), QString(), m_detail);
    m_delete->setObjectName(QStringLiteral("DeleteButton"));
    detail->addWidget(m_heading);
    detail->addWidget(new QLabel(qtTrId("FloorEditing_Name_Header"), m_detail));
    detail->addWidget(m_name);
    detail->addSpacing(8);
    detail->addWidget(new QLabel(qtTrId("FloorEditing_Plan_Header"), m_detail));
    detail->addLayout(planRow);
    detail->addWidget(m_insertPlan);
    detail->addWidget(m_replacePlan);
    detail->addWidget(m_dragCaption);
    detail->addSpacing(8);
    detail->addWidget(new QLabel(qtTrId("FloorEditing_PaperSize_Header"), m_detail));
    detail->addWidget(m_dimensions);
    detail->addStretch(1);
    auto* actions = new QHBoxLayout();
    actions->addWidget(m_convert);
    actions->addWidget(m_delete);
    actions->addStretch(1);
    detail->addLayout(actions);
    root->addWidget(m_detail, 1);

    connect(m_addAbove, &QPushButton::clicked, this, [this] { m_vm->AddAboveCommand()->Execute(); });
    connect(m_addBelow, &QPushButton::clicked, this, [this] { m_vm->AddBelowCommand()->Execute(); });
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_refreshing || row < 0 || row >= m_vm->Items().Count())
            return;
        m_vm->SetSelectedFloor(m_vm->Items().at(row));
    });
    connect(m_list->model(), &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int start, int, const QModelIndex&, int row) {
                if (m_refreshing)
                    return;
                const int to = row > start ? row - 1 : row;
                // The list is rebuilt from the model afterwards; not inside the view's own move.
                QMetaObject::invokeMethod(this, [this, start, to] { MoveEntry(start, to); }, Qt::QueuedConnection);
            });
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (const auto floor = m_vm->Parent()->SelectedFloor())
            floor->SetShortName(text);
    });
    connect(m_dimensions, &DimensionEditor::ParentDimensionChanged, this, [this](QVector2D size) {
        if (m_refreshing)
            return;
        if (const auto floor = m_vm->Parent()->SelectedFloor())
            floor->SetPaperSizeMM(size);
    });
    connect(m_dimensions, &DimensionEditor::IsAspectRatioLockedChanged, this, [this](bool locked) {
        if (!m_refreshing)
            m_vm->SetIsLockButtonChecked(locked);
    });
    connect(m_delete, &QPushButton::clicked, this, [this] { fireAndForget(DeleteSelected()); });
    connect(m_convert, &QPushButton::clicked, this, [this] {
        if (m_vm->IsSchemaMode())
            m_vm->ConvertToFloor();
        else
            m_vm->ConvertToSchema();
    });
    refreshTexts();
}

FloorEditing::~FloorEditing()
{
    *m_alive = false;
}

QString FloorEditing::modeText(const char* schemaKey, const char* floorKey) const
{
    return qtTrId(m_vm->CurrentMode() == 1 ? schemaKey : floorKey);
}

QString FloorEditing::AddAboveText() const
{
    return modeText("SchemaEditing_AddFloorAbove_Text", "FloorEditing_AddFloorAbove_Text");
}

QString FloorEditing::AddBelowText() const
{
    return modeText("SchemaEditing_AddFloorBelow_Text", "FloorEditing_AddFloorBelow_Text");
}

QString FloorEditing::EditSelectedText() const
{
    return modeText("SchemaEditing_EditSelected_Text", "FloorEditing_EditSelected_Text");
}

QString FloorEditing::ReplacePlanText() const
{
    return modeText("SchemaEditing_ReplacePlan_ButtonText", "FloorEditing_ReplacePlan_ButtonText");
}

QString FloorEditing::DeleteText() const
{
    return modeText("SchemaEditing_Delete_ButtonText", "FloorEditing_Delete_ButtonText");
}

QString FloorEditing::InsertPlanText() const
{
    return modeText("SchemaEditing_InsertPlan_ButtonText", "FloorEditing_InsertPlan_ButtonText");
}

QString FloorEditing::ConvertButtonText() const
{
    return modeText("SchemaEditing_ConvertToFloorButton_ButtonText", "FloorEditing_ConvertToSchemaButton_ButtonText");
}

void FloorEditing::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    ensureSelectionOfMode();
    m_modelConnections.push_back(m_vm->PropertyChanged.connect([this](const QString& name) { onViewModelChanged(name); }));
    for (auto* list : {&m_vm->Floors(), &m_vm->Schema()})
        m_modelConnections.push_back(list->CollectionChanged.connect([this](const auto&) {
            fillList();
            refresh();
        }));
    fillList();
    followSelectedFloor();
    refreshTexts();
    if (m_list->currentItem())
        m_list->scrollToItem(m_list->currentItem());
    UpdateStateSaver();
}

void FloorEditing::Unload()
{
    if (!m_loaded)
        return;
    m_loaded = false;
    SaveState();
    m_modelConnections.clear();
    m_floorConnection.disconnect();
}

void FloorEditing::ensureSelectionOfMode()
{
    try {
        m_vm->EnsureSelectedFloorIsOfType(m_vm->CurrentMode() == 1 ? FloorType::Schema : FloorType::NormalFloor);
    } catch (const InvalidOperationError&) {
        // A project without schemas: the empty hint offers to add one.
    }
}

void FloorEditing::onViewModelChanged(const QString& name)
{
    if (name == QLatin1String(FloorSelectorViewModel::IsSchemaModeProperty)) {
        ensureSelectionOfMode();
        fillList();
        refreshTexts();
        UpdateStateSaver();
    } else if (name == QLatin1String(FloorSelectorViewModel::SelectedFloorProperty)) {
        followSelectedFloor();
        if (m_list->currentItem())
            m_list->scrollToItem(m_list->currentItem());
        return;
    }
    refresh();
}

void FloorEditing::followSelectedFloor()
{
    m_floorConnection.disconnect();
    if (const auto floor = m_vm->Parent()->SelectedFloor())
        m_floorConnection = floor->PropertyChanged.connect([this](const QString&) { refresh(); });
    refresh();
}

void FloorEditing::fillList()
{
    m_refreshing = true;
    m_list->clear();
    for (const auto& entry : m_vm->Items()) {
        auto* item = new QListWidgetItem(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Floor, 20),
                                         entry->Floor()->ShortName() + QStringLiteral("  ") +
                                             entry->NumberOfElementsOnFloorGermanString(),
                                         m_list);
        item->setSizeHint(QSize(220, 36));
    }
    m_refreshing = false;
}

void FloorEditing::refresh()
{
    m_refreshing = true;
    const bool viewer = m_vm->InViewerMode();
    const auto selected = m_vm->SelectedFloor();
    const auto floor = m_vm->Parent()->SelectedFloor();
    int row = -1;
    for (int i = 0; i < m_vm->Items().Count(); ++i)
        if (m_vm->Items().at(i) == selected)
            row = i;
    if (m_list->currentRow() != row)
        m_list->setCurrentRow(row);
    for (int i = 0; i < m_list->count() && i < m_vm->Items().Count(); ++i) {
        const auto& entry = m_vm->Items().at(i);
        const QString text = entry->Floor()->ShortName() + QStringLiteral("  ") + entry->NumberOfElementsOnFloorGermanString();
        if (m_list->item(i)->text() != text)
            m_list->item(i)->setText(text);
    }
    m_list->setDragDropMode(viewer ? QAbstractItemView::NoDragDrop : QAbstractItemView::InternalMove);
    m_list->setVisible(!m_vm->ShowEmptyHint());
    m_emptyHint->setVisible(m_vm->ShowEmptyHint());
    m_addAbove->setEnabled(m_vm->AddAboveCommand()->IsEnabled());
    m_addBelow->setEnabled(m_vm->AddBelowCommand()->IsEnabled());
    m_detail->setVisible(m_vm->ShowDetailPanel());

    const bool hasPlan = selected && selected->HasPlan();
    if (floor && m_name->text() != floor->ShortName())
        m_name->setText(floor->ShortName());
    m_name->setEnabled(!viewer && floor);
    m_planFile->setText(floor && floor->PdfName() ? *floor->PdfName() : QString());
    m_planFile->setVisible(hasPlan);
    m_pdfMark->setVisible(selected && selected->HasPdfPlan());
    m_insertPlan->setVisible(!hasPlan);
    m_replacePlan->setVisible(hasPlan);
    for (QPushButton* button : {m_insertPlan, m_replacePlan, m_delete})
        button->setEnabled(!viewer);
    m_convert->setVisible(m_vm->ConvertButtonVisible());
    m_convert->setEnabled(m_vm->ConvertButtonEnabled());
    m_dimensions->SetIsAspectRatioLocked(m_vm->IsLockButtonChecked());
    m_dimensions->SetPDFDimension(m_vm->SelectedPdfSizeMM());
    m_dimensions->SetParentDimension(floor ? floor->PaperSizeMM() : QVector2D(0, 0));
    m_refreshing = false;
}

void FloorEditing::refreshTexts()
{
    m_addAbove->setText(AddAboveText());
    m_addBelow->setText(AddBelowText());
    m_heading->setText(EditSelectedText());
    m_replacePlan->setText(ReplacePlanText());
    m_delete->setText(DeleteText());
    m_insertPlan->setText(InsertPlanText());
    m_convert->setText(ConvertButtonText());
    Q_EMIT TextsChanged();
}

void FloorEditing::SaveState()
{
    if (m_stateSaver)
        m_stateSaver->SaveProperty(m_vm->IsLockButtonChecked(), kLockProperty);
}

void FloorEditing::UpdateStateSaver()
{
    if (!m_stateSavers)
        return;
    SaveState();
    m_stateSaver = m_stateSavers->Create(m_vm->CurrentMode() == 1 ? QStringLiteral("schemalockbuttonenabled")
                                                                  : QStringLiteral("floorlockbuttonenabled"));
    RestoreState();
}

void FloorEditing::RestoreState()
{
    if (!m_stateSaver)
        return;
    try {
        const auto value = m_stateSaver->LoadValue(kLockProperty);
        if (value)
            m_vm->SetIsLockButtonChecked(value->kind == TypedIniKind::DWord && value->dword == 1);
    } catch (const std::exception&) {
        // An unreadable value counts as nothing stored.
    }
    // The value is written again when the mode is left.
    m_stateSaver->RemoveProperty(kLockProperty);
}

void FloorEditing::MoveEntry(int from, int to)
{
    auto& items = m_vm->Items();
    if (m_vm->InViewerMode() || from == to || from < 0 || to < 0 || from >= items.Count() || to >= items.Count())
        return;
    const auto entry = items.at(from);
    items.RemoveAt(from);
    items.Insert(to, entry);
}

FloorEditing::PlanDrop FloorEditing::ReadDrop(const QMimeData* data)
{
    PlanDrop drop;
    if (!data)
        return drop;
    if (data->hasImage()) {
        const QVariant value = data->imageData();
        QImage image = value.metaType() == QMetaType::fromType<QImage>() ? value.value<QImage>() : QImage();
        if (image.isNull() && value.metaType() == QMetaType::fromType<QByteArray>())
            image = QImage::fromData(value.toByteArray());
        if (image.isNull()) {
            drop.kind = PlanDrop::NoImage;
            return drop;
        }
        QBuffer buffer(&drop.bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        drop.kind = PlanDrop::Image;
        return drop;
    }
    if (data->hasUrls() && !data->urls().isEmpty()) {
        // Only the first item counts; a folder or a remote address is no plan.
        const QUrl first = data->urls().constFirst();
        if (!first.isLocalFile())
            return drop;
        const QFileInfo info(first.toLocalFile());
        if (info.isDir())
            return drop;
        drop.kind = PlanDrop::File;
        drop.path = info.filePath();
    }
    return drop;
}

bool FloorEditing::AcceptsDrop(const QMimeData* data) const
{
    return data && !m_vm->InViewerMode() && (data->hasImage() || data->hasUrls());
}

QCoro::Task<void> FloorEditing::importDrop(PlanDrop drop)
{
    std::shared_ptr<FloorSelectorViewModel> vm = m_vm;
    std::shared_ptr<IMessageBoxService> messages = m_messages;
    if (vm->InViewerMode())
        co_return;
    if (drop.kind == PlanDrop::NoImage) {
        // One message is enough: the bytes are not handed on to be refused a second time.
        if (messages) {
            auto show = messages->Show(qtTrId("FloorEditing_ImageLoadError_Text"), qtTrId("FloorEditing_ImageLoadError_Title"),
                                       {}, FloorEditingNavigation::kWindowId);
            co_await std::move(show);
        }
        co_return;
    }
    if (drop.kind == PlanDrop::Image) {
        vm->track(QStringLiteral("ImportBackground"));
        auto import = vm->ImportBackgroundCore(drop.bytes, std::nullopt);
        co_await std::move(import);
    } else if (drop.kind == PlanDrop::File) {
        vm->track(QStringLiteral("ImportBackground"));
        auto import = vm->ImportBackground(drop.path);
        co_await std::move(import);
    }
}

QCoro::Task<void> FloorEditing::AddPlanFromPicker()
{
    std::shared_ptr<FloorSelectorViewModel> vm = m_vm;
    std::optional<QString> path;
    if (!m_pickers || vm->InViewerMode())
        co_return;
    VanrikFileOpenPicker picker(m_pickers, window());
    picker.Request().openExtensions = {QStringLiteral(".pdf"), QStringLiteral(".png")};
    picker.Request().startFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    auto pick = picker.PickSingleFileAsync();
    path = co_await std::move(pick);
    if (!path)
        co_return;
    vm->track(QStringLiteral("ImportBackground"));
    auto import = vm->ImportBackground(*path);
    co_await std::move(import);
}

QCoro::Task<void> FloorEditing::DeleteSelected()
{
    std::shared_ptr<FloorSelectorViewModel> vm = m_vm;
    MessageBoxResult answer = MessageBoxResult::Cancel;
    if (!m_messages || vm->InViewerMode())
        co_return;
    auto ask = m_messages->ShowOkCancel(modeText("SchemaEditing_DeleteConfirm_Text", "FloorEditing_DeleteConfirm_Text"),
                                        modeText("SchemaEditing_DeleteConfirm_Title", "FloorEditing_DeleteConfirm_Title"),
                                        qtTrId("FloorEditing_DeleteConfirm_OkButton_Text"),
                                        qtTrId("FloorEditing_DeleteConfirm_CancelButton_Text"), {},
                                        FloorEditingNavigation::kWindowId);
    answer = co_await std::move(ask);
    if (answer != MessageBoxResult::OK)
        co_return;
    auto remove = vm->DeleteSelectedFloor();
    co_await std::move(remove);
}

bool FloorEditing::eventFilter(QObject* watched, QEvent* event)
{
    const bool planButton = watched == m_insertPlan || watched == m_replacePlan;
    if (planButton && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove)) {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        const bool accepted = AcceptsDrop(drag->mimeData());
        if (accepted) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        m_dragCaption->setVisible(accepted);
        return true;
    }
    if (planButton && event->type() == QEvent::DragLeave) {
        m_dragCaption->setVisible(false);
        return true;
    }
    if (planButton && event->type() == QEvent::Drop) {
        m_dragCaption->setVisible(false);
        auto* drop = static_cast<QDropEvent*>(event);
        if (!AcceptsDrop(drop->mimeData())) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        fireAndForget(DropOnPlanButton(drop->mimeData()));
        return true;
    }
    if (watched == m_emptyHint && event->type() == QEvent::MouseButtonRelease) {
        if (m_vm->IsSchemaMode() && m_vm->AddSchema()->IsEnabled())
            m_vm->AddSchema()->Execute();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vanrik

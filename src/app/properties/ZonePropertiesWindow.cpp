#include "app/properties/ZonePropertiesWindow.h"

#include "app/AppServices.h"
#include "app/controls/ColorPickerButton.h"
#include "app/comments/CommentsList.h"
#include "app/checker/ErrorCheckingList.h"
#include "app/properties/PrimaryPictureLabel.h"
#include "app/properties/ImagesList.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/controls/VanrikPreviewWebViewFactory.h"
#include "app/controls/VanrikProgressBar.h"
#include "app/properties/ViewerTextBox.h"
#include "app/checker/WarningNumber.h"
#include "app/controls/ZonePreview.h"
#include "app/navigation/ModalPopupWindow.h"
#include "app/navigation/OverlayHelper.h"
#include "data/model/VanrikColors.h"
#include "data/model/Zone.h"
#include "data/service/IFocusService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/PageParameterHelpers.h"
#include "data/service/ZonePropertiesPageParameter.h"
#include "data/viewmodel/checker/ErrorCheckingListVM.h"
#include "data/viewmodel/export/MatrixExportPageVM.h"
#include "data/viewmodel/properties/ZonePropertiesViewModel.h"
#include "uicomponents/VanrikColorExtensions.h"
#include "utility/FireAndForget.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vanrik {

ZonePropertiesWindow::ZonePropertiesWindow(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("ZonePropertiesWindow"));
    m_vm = AppServices::Require<ZonePropertiesViewModel>();
    m_matrixVM = AppServices::Get<MatrixExportPageVM>();
    m_projectInfo = AppServices::Get<IProjectInfo>();
    m_focus = AppServices::Get<IFocusService>();
    m_messages = AppServices::Get<IMessageBoxService>();
    m_vm->setReadOnly(m_projectInfo && m_projectInfo->InViewerMode());
    build();
    m_connections.emplace_back(m_vm->PropertyChanged.connect([this](const QString&) { refresh(); }));
    if (m_matrixVM)
        m_connections.emplace_back(m_matrixVM->PropertyChanged.connect([this](const QString& name) {
            if (name != u"IsLoading")
                return;
            if (m_matrixVM->IsLoading()) {
                if (auto* popup = OverlayHelper::AddFixedSizeOverlay(new VanrikProgressBar(), m_previewHost, QString(),
                                                                     false, QMargins()))
                    popup->SetDisableClosing(true);
            } else {
                OverlayHelper::RemoveAllOverlays(m_previewHost);
            }
        }));
    connect(this, &Page::Loaded, this, [this] { fireAndForget(onLoaded()); });
    connect(this, &Page::Unloaded, this, [this] { onUnloaded(); });
    refresh();
}

ZonePropertiesWindow::~ZonePropertiesWindow()
{
    *m_alive = false;
    onUnloaded();
}

VanrikWindowId ZonePropertiesWindow::WindowIdOf(const Zone* zone)
{
    return VanrikWindowId{kWindowIdBase, zone && zone->Id() ? *zone->Id() : 0};
}

VanrikWindowId ZonePropertiesWindow::Id() const
{
    return WindowIdOf(m_vm ? m_vm->Zone().get() : nullptr);
}

void ZonePropertiesWindow::build()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    m_band = new QWidget(this);
    m_band->setObjectName(QStringLiteral("ColorBand"));
    m_band->setAutoFillBackground(true);
    m_band->installEventFilter(this);
    auto* band = new QHBoxLayout(m_band);
    band->setContentsMargins(12, 8, 12, 8);
    m_zonePreview = new ZonePreview(m_band);
    m_zonePreview->setFixedSize(28, 28);
    band->addWidget(m_zonePreview);
    m_heading = new QLabel(m_band);
    QFont bold = m_heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    m_heading->setFont(bold);
    band->addWidget(m_heading, 1);
    m_findingsCount = new WarningNumber(m_band);
    m_findingsCount->setObjectName(QStringLiteral("FindingsCount"));
    m_findingsCount->setToolTip(qtTrId("ZonePropertiesWindow_FindingsHeader"));
    m_findingsCount->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    band->addWidget(m_findingsCount, 0, Qt::AlignVCenter);
    layout->addWidget(m_band);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("Tabs"));
    // The tab view takes the zone's colour as the band does: behind its tabs and behind its pages, whose frame the
    // style would otherwise fill with its own colour.
    m_tabs->setAutoFillBackground(true);
    if (auto* pages = m_tabs->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly))
        pages->setAutoFillBackground(true);
    layout->addWidget(m_tabs, 1);

    auto* general = new QWidget(m_tabs);
    auto* g = new QVBoxLayout(general);
    m_name = new ViewerTextBox(general);
    m_name->setObjectName(QStringLiteral("NameBox"));
    m_name->SetHeader(qtTrId("ZonePropertiesWindow_Name"));
    m_description = new ViewerTextBox(general);
    m_description->setObjectName(QStringLiteral("DescriptionBox"));
    m_description->SetHeader(qtTrId("ZonePropertiesWindow_Description"));
    m_additional = new ViewerTextBox(general);
    m_additional->setObjectName(QStringLiteral("AdditionalDescriptionBox"));
    m_additional->SetHeader(qtTrId("ZonePropertiesWindow_AdditionalDescription"));
    g->addWidget(m_name);
    g->addWidget(m_description);
    g->addWidget(m_additional);
    auto* colorRow = new QHBoxLayout();
    colorRow->addWidget(new QLabel(qtTrId("ZonePropertiesWindow_Color"), general));
    m_color = new ColorPickerButton(general);
    m_color->setObjectName(QStringLiteral("ColorButton"));
    // The colours offered are those new zones receive.
    m_color->SetCustomPalette(ZoneColorPalette());
    colorRow->addWidget(m_color);
    colorRow->addStretch(1);
    g->addLayout(colorRow);
    m_sensorless = new QCheckBox(qtTrId("ZonePropertiesWindow_Sensorless"), general);
    m_sensorless->setObjectName(QStringLiteral("SensorlessBox"));
    g->addWidget(m_sensorless);
    m_primaryImage = new PrimaryPictureLabel(QSize(240, 160), general);
    m_primaryImage->setObjectName(QStringLiteral("PrimaryImage"));
    g->addWidget(m_primaryImage);
    try {
        if (auto listVM = AppServices::Get<ErrorCheckingListVM>()) {
            auto* header = new QLabel(qtTrId("ZonePropertiesWindow_FindingsHeader"), general);
            header->setObjectName(QStringLiteral("FindingsHeader"));
            QFont strong = header->font();
            strong.setBold(true);
            header->setFont(strong);
            m_findingsHeader = header;
            g->addWidget(header);
            m_errorList = new ErrorCheckingList(listVM, general);
            m_errorList->setObjectName(QStringLiteral("ErrorCheckingListPropWindow"));
            m_errorList->SetShowZenModeToggle(true);
            g->addWidget(m_errorList, 1);
            m_connections.emplace_back(listVM->PropertyChanged.connect([this](const QString&) { refresh(); }));
            m_findingsCount->SetErrorCheckingList(listVM);
        }
    } catch (const std::exception&) {
        // Without the checker the window shows no findings.
    }
    g->addStretch(1);
    m_tabs->addTab(general, qtTrId("ZonePropertiesWindow_TabGeneral"));

    auto* commentsAndImages = new QWidget(m_tabs);
    auto* c = new QVBoxLayout(commentsAndImages);
    m_comments = new CommentsList(commentsAndImages);
    c->addWidget(m_comments, 1);
    m_images = new ImagesList(commentsAndImages);
    c->addWidget(m_images, 1);
    m_tabs->addTab(commentsAndImages, qtTrId("ZonePropertiesWindow_TabComments"));

    m_previewTab = new QWidget(m_tabs);
    auto* p = new QGridLayout(m_previewTab);
    auto* zoomOut = new QToolButton(m_previewTab);
    zoomOut->setIcon(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::ZoomOut));
    auto* zoomIn = new QToolButton(m_previewTab);
    zoomIn->setIcon(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::ZoomIn));
    auto* refreshButton = new QToolButton(m_previewTab);
    refreshButton->setIcon(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Refresh));
    p->addWidget(zoomOut, 0, 0);
    p->addWidget(zoomIn, 0, 1);
    p->addWidget(refreshButton, 0, 2, Qt::AlignLeft);
    m_previewHost = new QWidget(m_previewTab);
    auto* host = new QVBoxLayout(m_previewHost);
    host->setContentsMargins(0, 0, 0, 0);
    m_preview = VanrikPreviewWebViewFactory::Create(m_previewHost);
    host->addWidget(m_preview->Widget());
    p->addWidget(m_previewHost, 1, 0, 1, 3);
    p->setRowStretch(1, 1);
    p->setColumnStretch(2, 1);
    connect(zoomOut, &QToolButton::clicked, this, [this] { m_preview->ZoomOut(); });
    connect(zoomIn, &QToolButton::clicked, this, [this] { m_preview->ZoomIn(); });
    connect(refreshButton, &QToolButton::clicked, this, [this] { fireAndForget(m_preview->RefreshAndSendData(true, true)); });
    if (m_vm->ShowInspectionbookPreview())
        m_tabs->addTab(m_previewTab, qtTrId("ZonePropertiesWindow_TabPreview"));
    else
        m_previewTab->hide();

    auto* bottom = new QHBoxLayout();
    bottom->setContentsMargins(12, 0, 12, 0);
    bottom->addStretch(1);
    auto* close = new QPushButton(qtTrId("ZonePropertiesWindow_Close"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    connect(close, &QPushButton::clicked, this, [this] { ModalPopupWindow::GoBackOrClose(this); });
    bottom->addWidget(close);
    layout->addLayout(bottom);

    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (!m_refreshing && index >= 0)
            m_vm->setSelectedTabIndex(index);
    });
    const auto onText = [this](ViewerTextBox* box, auto setter) {
        connect(box, &ViewerTextBox::TextChanged, this, [this, setter](const NText& value) {
            if (!m_refreshing && m_vm->Zone())
                setter(*m_vm->Zone(), value);
        });
    };
    onText(m_name, [](Zone& z, const NText& v) { z.SetName(v.value_or(QString())); });
    onText(m_description, [](Zone& z, const NText& v) { z.SetDescription(v); });
    onText(m_additional, [](Zone& z, const NText& v) { z.SetAdditionalDescription(v); });
    connect(m_color, &ColorPickerButton::SelectedColorChanged, this, [this](const VanrikColor& color) {
        if (!m_refreshing && m_vm->Zone() && !m_vm->ReadOnly())
            m_vm->Zone()->SetZoneColor(color);
    });
    connect(m_sensorless, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_refreshing && m_vm->Zone())
            m_vm->Zone()->SetIsSensorless(on);
    });
}

void ZonePropertiesWindow::OnNavigatedTo(const NavigationEventArgs& e)
{
    if (const auto* parameter = std::any_cast<ZonePropertiesPageParameter>(&e.Parameter)) {
        if (parameter->Zone) {
            m_vm->setZone(parameter->Zone);
            UpdateTitle();
            // The title bar keeps the system's colours here: the window manager draws it.
            m_zoneListener = parameter->Zone->PropertyChanged.connect([this](const QString& name) {
                if (name == Zone::NameProperty)
                    UpdateTitle();
                refresh();
            });
            m_zonePreview->SetZone(parameter->Zone);
            m_comments->SetWindowId(WindowId());
            m_comments->SetZone(parameter->Zone);
            m_images->SetTarget(parameter->Zone);
            if (m_errorList)
                m_errorList->SetElement(parameter->Zone);
        }
        if (parameter->InitialTab)
            m_vm->setSelectedTabIndex(kCommentsTab);
        if (parameter->ScrollToCommentId && parameter->ScrollToCommentId != m_vm->ScrollToCommentId()) {
            m_vm->setScrollToCommentId(parameter->ScrollToCommentId);
            m_comments->SetScrollToCommentId(parameter->ScrollToCommentId);
        }
        refresh();
    }
    Page::OnNavigatedTo(e);
}

void ZonePropertiesWindow::OnNavigatedFrom(const NavigationEventArgs& e)
{
    Page::OnNavigatedFrom(e);
    m_zoneListener.disconnect();
}

bool ZonePropertiesWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_band && event->type() == QEvent::MouseButtonDblClick) {
        if (m_focus && m_vm->Zone())
            fireAndForget(m_focus->FocusAndSelectElement(m_vm->Zone()));
        return true;
    }
    return Page::eventFilter(watched, event);
}

void ZonePropertiesWindow::UpdateTitle()
{
    QString title = qtTrId("ZonePropertiesWindow_Title");
    if (m_vm->Zone())
        title += QStringLiteral(" - ") + m_vm->Zone()->Name();
    m_title = title;
    ModalPopupWindow::SetTitle(this, title);
}

void ZonePropertiesWindow::refresh()
{
    const bool was = m_refreshing;
    m_refreshing = true;
    const auto& zone = m_vm->Zone();
    const bool readOnly = m_vm->ReadOnly();
    m_tabs->setCurrentIndex(std::min(m_vm->SelectedTabIndex(), m_tabs->count() - 1));
    const QColor background = zone ? VanrikColorExtensions::ToColor(VanrikColor::ConvertToOpaqueVanrikColor(
                                         zone->ZoneColor(), VanrikColors::White))
                                   : palette().color(QPalette::Window);
    for (QWidget* coloured : {m_band, static_cast<QWidget*>(m_tabs)}) {
        QPalette shown = coloured->palette();
        shown.setColor(QPalette::Window, background);
        coloured->setPalette(shown);
    }
    m_heading->setText(zone ? zone->LongName() : qtTrId("ZonePropertiesWindow_Title"));
    m_name->SetText(zone ? NText(zone->Name()) : NText());
    m_description->SetText(zone ? zone->Description() : NText());
    m_additional->SetText(zone ? zone->AdditionalDescription() : NText());
    for (ViewerTextBox* box : {m_name, m_description, m_additional})
        box->SetReadOnly(readOnly);
    if (zone)
        m_color->SetSelectedColor(zone->ZoneColor());
    m_color->setEnabled(!readOnly);
    m_sensorless->setChecked(zone && zone->IsSensorless());
    m_sensorless->setEnabled(!readOnly);
    m_sensorless->setVisible(!m_vm->InQuilletMode());
    m_primaryImage->setVisible(m_vm->ShouldShowZonePrimaryImage());
    if (m_vm->ShouldShowZonePrimaryImage())
        m_primaryImage->SetPicture(zone->PrimaryImage());
    if (m_findingsHeader)
        m_findingsHeader->setVisible(!m_errorList->ViewModel()->ZenMode());
    m_refreshing = was;
}

QCoro::Task<void> ZonePropertiesWindow::onLoaded()
{
    UpdateTitle();
    if (m_matrixVM) {
        m_matrixVM->setSelectingActuatorCategoriesNeeded(false);
        m_matrixVM->setSelectedExportType(ExportType::Pruefbuch);
        m_matrixVM->setSelectingZoneNeeded(true);
        m_matrixVM->setZoneFilter(ZoneFilter::ShowSelectedZone);
        m_matrixVM->setSelectedZone(m_vm->Zone());
        m_matrixVM->setNavigationEnabled(false);
    }
    auto alive = m_alive;
    if (m_matrixVM && m_vm->ShowInspectionbookPreview()) {
        auto init = m_preview->InitializeWebView(m_matrixVM);
        co_await init;
        if (!*alive)
            co_return;
    }
    if (m_messages) {
        m_registeredKey = WindowId();
        m_registered = true;
        auto messages = m_messages;
        auto registering = messages->RegisterWindow(m_registeredKey, this);
        co_await registering;
    }
}

void ZonePropertiesWindow::onUnloaded()
{
    if (m_registered && m_messages) {
        m_messages->UnregisterWindow(m_registeredKey);
        m_registered = false;
    }
    if (m_preview)
        m_preview->Close();
    m_connections.clear();
    m_zoneListener.disconnect();
    if (m_matrixVM) {
        m_matrixVM->Dispose();
        m_matrixVM.reset();
    }
    if (m_vm)
        m_vm->Dispose();
}

} // namespace vanrik

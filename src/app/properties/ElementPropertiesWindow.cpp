#include "app/properties/ElementPropertiesWindow.h"

#include "app/AppServices.h"
#include "app/controls/ColorPickerButton.h"
#include "app/comments/CommentsList.h"
#include "app/checker/ErrorCheckingList.h"
#include "app/properties/PrimaryPictureLabel.h"
#include "app/utility/TextOrEmpty.h"
#include "app/properties/ImagesList.h"
#include "app/controls/ScanCompletedEventArgs.h"
#include "app/controls/ScannerButton.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/controls/VanrikPreviewWebViewFactory.h"
#include "app/controls/VanrikProgressBar.h"
#include "app/properties/ViewerTextBox.h"
#include "app/checker/WarningNumber.h"
#include "app/properties/ManualZones.h"
#include "app/navigation/ModalPopupWindow.h"
#include "app/navigation/OverlayHelper.h"
#include "app/canvas/PlanElementControl.h"
#include "data/model/Actor.h"
#include "data/model/PlanElement.h"
#include "data/model/PlanElementType.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/repositories/IElementRepository.h"
#include "data/service/ElementPropertiesPageParameter.h"
#include "data/service/ICreateElementService.h"
#include "data/service/IFocusService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/PageParameterHelpers.h"
#include "data/viewmodel/properties/ElementPropertiesViewModel.h"
#include "data/service/EnumLabelOptions.h"
#include "data/viewmodel/checker/ErrorCheckingListVM.h"
#include "data/viewmodel/export/MatrixExportPageVM.h"
#include "utility/FireAndForget.h"
#include "uicomponents/AsTyped.h"

#include <QCheckBox>
#include <QCoroTimer>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vanrik {

namespace {

constexpr int kTypeIconSize = 32;

void fillOptions(QComboBox* box, const QList<BindableKeyValuePair>& options)
{
    for (const auto& o : options)
        box->addItem(o.Value, o.Key);
}

// Shows the key's option, or no selection when the list does not hold it.
void selectKey(QComboBox* box, int key)
{
    const QSignalBlocker block(box);
    box->setCurrentIndex(box->findData(key));
}

// Moves the keyboard stops of a widget made late (in their own order) to follow the stops before the place it was
// made for, as though it had been made there.
void placeInFocusOrder(QWidget* late, QWidget* place)
{
    std::vector<QWidget*> stops;
    for (QWidget* w = late; w == late || late->isAncestorOf(w); w = w->nextInFocusChain()) {
        if (w->focusPolicy() != Qt::NoFocus)
            stops.push_back(w);
        if (w->nextInFocusChain() == late)
            break;
    }
    QWidget* before = place;
    while (before->focusPolicy() == Qt::NoFocus && before->previousInFocusChain() != place)
        before = before->previousInFocusChain();
    for (QWidget* stop : stops) {
        QWidget::setTabOrder(before, stop);
        before = stop;
    }
}

ViewerTextBox* textBox(QWidget* parent, const char* name, const QString& header)
{
    auto* box = new ViewerTextBox(parent);
    box->setObjectName(QLatin1String(name));
    box->SetHeader(header);
    return box;
}

QPushButton* link(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; color: palette(link); border: none; }"));
    return b;
}

// A page that scrolls. The area is no stop of its own: Tab goes from the tab bar to the page's first control, and
// the area scrolls every control that takes the focus into sight.
QWidget* scrolled(QWidget* content, QWidget* parent, const QString& name)
{
    auto* area = new QScrollArea(parent);
    area->setFocusPolicy(Qt::NoFocus);
    area->setAccessibleName(name);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    return area;
}

} // namespace

ElementPropertiesWindow::ElementPropertiesWindow(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("ElementPropertiesWindow"));
    m_vm = AppServices::Require<ElementPropertiesViewModel>();
    m_matrixVM = AppServices::Get<MatrixExportPageVM>();
    m_focus = AppServices::Get<IFocusService>();
    m_projectInfo = AppServices::Get<IProjectInfo>();
    m_messages = AppServices::Get<IMessageBoxService>();
    m_elements = AppServices::Get<IElementRepository>();
    // Taken once: a later change of the project's flags does not reach an open window.
    m_vm->setReadOnly(m_projectInfo && m_projectInfo->InViewerMode());
    m_vm->setIsReallyReadOnly(m_projectInfo && m_projectInfo->FileIsReadOnly());
    build();
    SetTitle();
    m_connections.emplace_back(m_vm->PropertyChanged.connect([this](const QString& n) { handleViewModelPropertyChanged(n); }));
    if (m_matrixVM)
        m_connections.emplace_back(
            m_matrixVM->PropertyChanged.connect([this](const QString& n) { handleMatrixExportVMPropertyChanged(n); }));
    m_connections.emplace_back(m_vm->AllSystems().CollectionChanged.connect([this](const auto&) { refillSystems(); }));
    connect(this, &Page::Loaded, this, [this] { fireAndForget(onLoaded()); });
    connect(this, &Page::Unloaded, this, [this] { onUnloaded(); });
    refillSystems();
    refresh();
    fireAndForget(buildFindings());
}

ElementPropertiesWindow::~ElementPropertiesWindow()
{
    *m_alive = false;
    onUnloaded();
}

VanrikWindowId ElementPropertiesWindow::WindowIdOf(const PlanElement* element)
{
    return VanrikWindowId{kWindowIdBase, element && element->PlanElementId() ? *element->PlanElementId() : 0};
}

VanrikWindowId ElementPropertiesWindow::Id() const
{
    return WindowIdOf(m_vm ? m_vm->Element().get() : nullptr);
}

void ElementPropertiesWindow::build()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);

    // One compact row: pictogram, kind and type, the number, favourite and the findings badge.
    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("ElementHeader"));
    m_header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_header->installEventFilter(this);
    auto* head = new QHBoxLayout(m_header);
    head->setContentsMargins(0, 0, 0, 0);
    head->setSpacing(10);
    m_typeIcon = new QLabel(m_header);
    m_typeIcon->setObjectName(QStringLiteral("TypeIcon"));
    m_typeIcon->setFixedSize(kTypeIconSize, kTypeIconSize);
    m_typeIcon->setAlignment(Qt::AlignCenter);
    head->addWidget(m_typeIcon, 0, Qt::AlignVCenter);
    m_caption = new QLabel(m_header);
    m_caption->setObjectName(QStringLiteral("Caption"));
    m_typeName = new QLabel(m_header);
    m_typeName->setObjectName(QStringLiteral("TypeName"));
    QFont bold = m_typeName->font();
    bold.setBold(true);
    m_typeName->setFont(bold);
    m_detectorShort = new QLabel(m_header);
    auto* typeLine = new QHBoxLayout();
    typeLine->setSpacing(6);
    typeLine->addWidget(m_caption);
    typeLine->addWidget(m_typeName);
    typeLine->addWidget(m_detectorShort);
    typeLine->addStretch(1);
    head->addLayout(typeLine, 1);
    m_number = textBox(m_header, "NumberBox", qtTrId("ElementPropertiesWindow_Number"));
    m_number->setFixedWidth(170);
    head->addWidget(m_number, 0, Qt::AlignVCenter);
    m_favorite = new QToolButton(m_header);
    m_favorite->setObjectName(QStringLiteral("FavoriteButton"));
    m_favorite->setCheckable(true);
    m_favorite->setAutoRaise(true);
    m_favorite->setToolTip(qtTrId("ElementPropertiesWindow_Favorite"));
    m_favorite->setAccessibleName(qtTrId("ElementPropertiesWindow_Favorite"));
    head->addWidget(m_favorite, 0, Qt::AlignBottom);
    m_warningNumber = new WarningNumber(m_header);
    m_warningNumber->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    head->addWidget(m_warningNumber, 0, Qt::AlignBottom);
    layout->addWidget(m_header);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("Tabs"));
    layout->addWidget(m_tabs, 1);

    m_generalTab = scrolled(buildGeneralTab(), m_tabs, qtTrId("ElementPropertiesWindow_TabGeneral"));
    m_tabs->addTab(m_generalTab, qtTrId("ElementPropertiesWindow_TabGeneral"));

    auto* zones = new QWidget();
    auto* zonesLayout = new QVBoxLayout(zones);
    m_manualZonesBox = new QCheckBox(qtTrId("ElementPropertiesWindow_ManualZones"), zones);
    m_manualZonesBox->setObjectName(QStringLiteral("ManualZonesBox"));
    zonesLayout->addWidget(m_manualZonesBox);
    m_manualZones = new ManualZones(zones);
    zonesLayout->addWidget(m_manualZones, 1);
    // The list scrolls its rows itself.
    m_zonesTab = zones;
    m_tabs->addTab(m_zonesTab, qtTrId("ElementPropertiesWindow_TabZones"));

    // Its list comes a turn after the window (buildFindings).
    m_zenTab = new QWidget(m_tabs);
    new QVBoxLayout(m_zenTab);
    m_tabs->addTab(m_zenTab, qtTrId("ElementPropertiesWindow_TabFindings"));

    m_commentsTab = new QWidget(m_tabs);
    auto* commentsLayout = new QVBoxLayout(m_commentsTab);
    m_comments = new CommentsList(m_commentsTab);
    commentsLayout->addWidget(m_comments);
    m_tabs->addTab(m_commentsTab, qtTrId("ElementPropertiesWindow_TabComments"));

    m_imagesTab = new QWidget(m_tabs);
    auto* imagesLayout = new QVBoxLayout(m_imagesTab);
    m_primaryImage = new PrimaryPictureLabel(QSize(240, 160), m_imagesTab);
    m_primaryImage->setObjectName(QStringLiteral("PrimaryImage"));
    m_primaryImage->setAlignment(Qt::AlignCenter);
    imagesLayout->addWidget(m_primaryImage);
    m_images = new ImagesList(m_imagesTab);
    imagesLayout->addWidget(m_images, 1);
    m_tabs->addTab(m_imagesTab, qtTrId("ElementPropertiesWindow_TabImages"));

    m_previewTab = new QWidget(m_tabs);
    auto* previewLayout = new QGridLayout(m_previewTab);
    const auto previewButton = [this](VanrikFontIcon::Glyph glyph, const QString& name) {
        auto* button = new QToolButton(m_previewTab);
        button->setIcon(VanrikFontIcon::CreateFontIcon(glyph));
        button->setToolTip(name);
        button->setAccessibleName(name);
        return button;
    };
    // The preview's buttons do what the export page's buttons over the same preview do, and say so alike.
    auto* zoomOut = previewButton(VanrikFontIcon::ZoomOut, qtTrId("ExportPage_ZoomOut"));
    auto* zoomIn = previewButton(VanrikFontIcon::ZoomIn, qtTrId("ExportPage_ZoomIn"));
    auto* refreshButton = previewButton(VanrikFontIcon::Refresh, qtTrId("ExportPage_Refresh"));
    previewLayout->addWidget(zoomOut, 0, 0);
    previewLayout->addWidget(zoomIn, 0, 1);
    previewLayout->addWidget(refreshButton, 0, 2, Qt::AlignLeft);
    m_previewHost = new QWidget(m_previewTab);
    m_previewHost->setObjectName(QStringLiteral("PreviewHost"));
    auto* hostLayout = new QVBoxLayout(m_previewHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    m_preview = VanrikPreviewWebViewFactory::Create(m_previewHost);
    hostLayout->addWidget(m_preview->Widget());
    previewLayout->addWidget(m_previewHost, 1, 0, 1, 3);
    previewLayout->setRowStretch(1, 1);
    previewLayout->setColumnStretch(2, 1);
    connect(zoomOut, &QToolButton::clicked, this, [this] { m_preview->ZoomOut(); });
    connect(zoomIn, &QToolButton::clicked, this, [this] { m_preview->ZoomIn(); });
    connect(refreshButton, &QToolButton::clicked, this, [this] { fireAndForget(m_preview->RefreshAndSendData(true, true)); });
    m_tabs->addTab(m_previewTab, qtTrId("ElementPropertiesWindow_TabPreview"));

    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (!m_refreshing && index >= 0)
            m_vm->setSelectedTabIndex(index);
    });

    auto* bottom = new QHBoxLayout();
    bottom->addStretch(1);
    auto* close = new QPushButton(qtTrId("ElementPropertiesWindow_Close"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    connect(close, &QPushButton::clicked, this, [this] { ModalPopupWindow::GoBackOrClose(this); });
    bottom->addWidget(close);
    layout->addLayout(bottom);

    // Write-backs: only what the user changes goes into the element.
    const auto onText = [this](ViewerTextBox* box, void (PlanElement::*setter)(const NText&)) {
        connect(box, &ViewerTextBox::TextChanged, this, [this, setter](const NText& value) {
            if (!m_refreshing && m_vm->Element())
                (m_vm->Element().get()->*setter)(value);
        });
    };
    onText(m_number, &PlanElement::setNumber);
    onText(m_alarmState, &PlanElement::setAlarmState);
    onText(m_abbreviation, &PlanElement::setAlarmStateAbbreviation);
    onText(m_kopplerISP, &PlanElement::setKopplerISP);
    onText(m_kopplerSteuergruppe, &PlanElement::setKopplerSteuergruppe);
    onText(m_koppelpunkt, &PlanElement::setKoppelpunkt);
    onText(m_locationKoppler, &PlanElement::setLocationKoppler);
    onText(m_productName, &PlanElement::setProductName);
    onText(m_location, &PlanElement::setLocationInRoom);
    onText(m_special, &PlanElement::setSpecialVerificationProperties);
    connect(m_favorite, &QToolButton::toggled, this, [this](bool on) {
        if (!m_refreshing && m_vm->Element())
            m_vm->Element()->setIsFavorite(on);
    });
    connect(m_outside, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_refreshing && m_vm->Element())
            m_vm->Element()->setIsOutside(on);
    });
    connect(m_autonomous, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_refreshing)
            if (auto actor = m_vm->ActuatorElement())
                actor->setIsAutonomous(on);
    });
    connect(m_manualZonesBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_refreshing && m_vm->Element())
            m_vm->Element()->setZonesManualOverride(on);
    });
    connect(m_color, &ColorPickerButton::SelectedColorChanged, this, [this](const VanrikColor& c) {
        if (m_refreshing)
            return;
        if (auto* sensor = dynamic_cast<Sensor*>(m_vm->Element().get()))
            sensor->setAlarmStateColor(c);
    });
    const auto onPick = [this](QComboBox* box, void (ElementPropertiesViewModel::*setter)(int)) {
        connect(box, &QComboBox::activated, this, [this, box, setter](int index) {
            if (index >= 0)
                (m_vm.get()->*setter)(box->itemData(index).toInt());
        });
    };
    onPick(m_connectedBy, &ElementPropertiesViewModel::setBindableElementConnectBy);
    onPick(m_wiring, &ElementPropertiesViewModel::setBindableElementConnectedByWiringTyp);
    onPick(m_kopplerPosition, &ElementPropertiesViewModel::setBindableElementKopplerPositionInRoom);
    onPick(m_positionInRoom, &ElementPropertiesViewModel::setBindableElementPositionInRoom);
    onPick(m_detectorType, &ElementPropertiesViewModel::setBindableElementDetectorType);
    connect(m_system, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= m_vm->AllSystems().Count() || !m_vm->Element())
            return;
        m_vm->Element()->setMainSystem(m_vm->AllSystems()[index]);
    });
    connect(m_systemClose, &QToolButton::clicked, this, [this] { m_vm->ClearSystemSelection(); });
    connect(m_addAlarmState, &QPushButton::clicked, this, [this] { fireAndForget(AddPreAlarmClicked()); });
    connect(m_removeCode, &QPushButton::clicked, this, [this] {
        if (!m_vm->ReadOnly() && m_vm->Element())
            m_vm->Element()->setIdentificationCode(std::nullopt);
    });
    connect(m_twoDetectorLink, &QPushButton::clicked, this, [this] {
        if (auto* sensor = dynamic_cast<Sensor*>(m_vm->Element().get()))
            sensor->MarkAsTwoSensorRequirement();
    });
    connect(m_suggestionLink, &QPushButton::clicked, this, [this] {
        if (m_vm->Element() && m_vm->ClosestElementWithLocation())
            m_vm->Element()->setLocationInRoom(m_vm->ClosestElementWithLocation()->LocationInRoom());
    });
    connect(m_scanner, &ScannerButton::ScanCompleted, this,
            [this](ScannerButton*, const ScanCompletedEventArgs& args) {
                fireAndForget(IdentificationScannerButton_ScanCompleted(args.Code));
            });
}

// The findings' view model gathers the project's findings as it is made: the window shows first, and its findings
// follow in a later turn, in their place of the focus order. That turn is a timer's, not a posted one: posted, it
// would run in the same batch of events as the window's opening, with no turn of the loop's timers in between.
// The preview's first work (its page's navigation and the copy of the model its sheets are built from) starts after
// the findings, so that it falls into a later turn than theirs.
QCoro::Task<void> ElementPropertiesWindow::buildFindings()
{
    QPointer<ElementPropertiesWindow> self(this);
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    // Closed meanwhile: its project may be gone with it.
    if (!self || m_unloaded)
        co_return;
    try {
        if (auto listVM = AppServices::Get<ErrorCheckingListVM>()) {
            m_errorList = new ErrorCheckingList(listVM, m_zenTab);
            m_errorList->setObjectName(QStringLiteral("ErrorCheckingListPropWindow"));
            m_zenTab->layout()->addWidget(m_errorList);
            // Made last, the list would come last in the focus order; it belongs where its tab stands.
            placeInFocusOrder(m_errorList, m_zenTab);
            m_warningNumber->SetErrorCheckingList(listVM);
            if (m_vm->Element())
                m_errorList->SetElement(m_vm->Element());
        }
    } catch (const std::exception&) {
        // Without the checker the findings tab stays empty; the rest of the window works.
    }
    m_findingsMade = true;
    if (m_previewWaiting)
        startPreview();
}

QWidget* ElementPropertiesWindow::buildGeneralTab()
{
    auto* page = new QWidget();
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(8);

    // How the type takes part in the default trigger scheme: a wrapped line where the tab gives it the width.
    m_typeExplanation = new QLabel(page);
    m_typeExplanation->setObjectName(QStringLiteral("TypeExplanation"));
    m_typeExplanation->setWordWrap(true);
    m_typeExplanation->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(m_typeExplanation);

    // Alarm state and its children.
    m_alarmState = textBox(page, "AlarmStateBox", qtTrId("ElementPropertiesWindow_AlarmState"));
    layout->addWidget(m_alarmState);
    m_abbreviationPanel = new QWidget(page);
    auto* abbreviationLayout = new QVBoxLayout(m_abbreviationPanel);
    abbreviationLayout->setContentsMargins(0, 0, 0, 0);
    m_abbreviation = textBox(m_abbreviationPanel, "AbbreviationBox", qtTrId("ElementPropertiesWindow_Abbreviation"));
    abbreviationLayout->addWidget(m_abbreviation);
    layout->addWidget(m_abbreviationPanel);
    m_colorPanel = new QWidget(page);
    auto* colorLayout = new QHBoxLayout(m_colorPanel);
    colorLayout->setContentsMargins(0, 0, 0, 0);
    colorLayout->addWidget(new QLabel(qtTrId("ElementPropertiesWindow_AlarmStateColor"), m_colorPanel));
    m_color = new ColorPickerButton(m_colorPanel);
    m_color->setObjectName(QStringLiteral("AlarmStateColor"));
    m_color->setAccessibleName(qtTrId("ElementPropertiesWindow_AlarmStateColor"));
    colorLayout->addWidget(m_color);
    colorLayout->addStretch(1);
    layout->addWidget(m_colorPanel);
    m_childRows = new QWidget(page);
    m_childRows->setObjectName(QStringLiteral("ChildRows"));
    auto* childLayout = new QVBoxLayout(m_childRows);
    childLayout->setContentsMargins(16, 0, 0, 0);
    layout->addWidget(m_childRows);
    m_addAlarmState = new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Add),
                                      qtTrId("ElementPropertiesWindow_AddAlarmState"), page);
    m_addAlarmState->setObjectName(QStringLiteral("AddAlarmStateButton"));
    layout->addWidget(m_addAlarmState, 0, Qt::AlignLeft);

    // System.
    auto* systemRow = new QHBoxLayout();
    auto* systemLabel = new QLabel(qtTrId("ElementPropertiesWindow_System"), page);
    m_system = new QComboBox(page);
    m_system->setObjectName(QStringLiteral("SystemBox"));
    m_system->setMinimumWidth(220);
    m_systemClose = new QToolButton(page);
    m_systemClose->setObjectName(QStringLiteral("SystemCloseButton"));
    m_systemClose->setIcon(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Cancel));
    m_systemClose->setAutoRaise(true);
    m_systemClose->setToolTip(qtTrId("ElementPropertiesWindow_NoSystem"));
    m_systemClose->setAccessibleName(qtTrId("ElementPropertiesWindow_NoSystem"));
    systemLabel->setBuddy(m_system);
    systemRow->addWidget(systemLabel);
    systemRow->addWidget(m_system, 1);
    systemRow->addWidget(m_systemClose);
    layout->addLayout(systemRow);

    // Connection details: editable in viewer mode, locked only when the file cannot be written.
    auto* connection = new QFormLayout();
    m_connectedBy = new QComboBox(page);
    m_connectedBy->setObjectName(QStringLiteral("ConnectionKindBox"));
    fillOptions(m_connectedBy, EnumLabelOptions::ConnectionTypes());
    m_wiring = new QComboBox(page);
    m_wiring->setObjectName(QStringLiteral("WiringTypeBox"));
    fillOptions(m_wiring, EnumLabelOptions::WiringTypes());
    connection->addRow(qtTrId("ElementPropertiesWindow_ConnectionKind"), m_connectedBy);
    connection->addRow(qtTrId("ElementPropertiesWindow_WiringType"), m_wiring);
    layout->addLayout(connection);
    m_kopplerPanel = new QWidget(page);
    m_kopplerPanel->setObjectName(QStringLiteral("KopplerPanel"));
    auto* kopplerLayout = new QHBoxLayout(m_kopplerPanel);
    kopplerLayout->setContentsMargins(0, 0, 0, 0);
    m_kopplerISP = textBox(m_kopplerPanel, "KopplerISPBox", qtTrId("ElementPropertiesWindow_KopplerISP"));
    m_kopplerSteuergruppe =
        textBox(m_kopplerPanel, "KopplerSteuergruppeBox", qtTrId("ElementPropertiesWindow_KopplerSteuergruppe"));
    kopplerLayout->addWidget(m_kopplerISP);
    kopplerLayout->addWidget(m_kopplerSteuergruppe);
    layout->addWidget(m_kopplerPanel);
    m_kopplerOrGAPanel = new QWidget(page);
    m_kopplerOrGAPanel->setObjectName(QStringLiteral("KopplerOrGAPanel"));
    auto* gaLayout = new QVBoxLayout(m_kopplerOrGAPanel);
    gaLayout->setContentsMargins(0, 0, 0, 0);
    auto* gaRow = new QHBoxLayout();
    m_koppelpunkt = textBox(m_kopplerOrGAPanel, "KoppelpunktBox", qtTrId("ElementPropertiesWindow_Koppelpunkt"));
    m_locationKoppler =
        textBox(m_kopplerOrGAPanel, "LocationKopplerBox", qtTrId("ElementPropertiesWindow_LocationKoppler"));
    gaRow->addWidget(m_koppelpunkt);
    gaRow->addWidget(m_locationKoppler);
    gaLayout->addLayout(gaRow);
    auto* kopplerPositionRow = new QFormLayout();
    m_kopplerPosition = new QComboBox(m_kopplerOrGAPanel);
    m_kopplerPosition->setObjectName(QStringLiteral("KopplerPositionBox"));
    fillOptions(m_kopplerPosition, EnumLabelOptions::PositionsInRoom());
    kopplerPositionRow->addRow(qtTrId("ElementPropertiesWindow_KopplerPosition"), m_kopplerPosition);
    gaLayout->addLayout(kopplerPositionRow);
    layout->addWidget(m_kopplerOrGAPanel);
    m_detailsAuthor = new QLabel(page);
    m_detailsAuthor->setObjectName(QStringLiteral("ConnectionDetailsAuthor"));
    m_wiringAuthor = new QLabel(page);
    m_wiringAuthor->setObjectName(QStringLiteral("WiringTypeAuthor"));
    for (QLabel* l : {m_detailsAuthor, m_wiringAuthor}) {
        l->setWordWrap(true);
        l->setEnabled(false);
        layout->addWidget(l);
    }

    // Planning fields.
    m_productName = textBox(page, "ProductNameBox", qtTrId("ElementPropertiesWindow_ProductName"));
    layout->addWidget(m_productName);
    m_location = textBox(page, "LocationBox", qtTrId("ElementPropertiesWindow_LocationInRoom"));
    layout->addWidget(m_location);
    m_suggestionPanel = new QWidget(page);
    m_suggestionPanel->setObjectName(QStringLiteral("SuggestionPanel"));
    auto* suggestionLayout = new QHBoxLayout(m_suggestionPanel);
    suggestionLayout->setContentsMargins(0, 0, 0, 0);
    suggestionLayout->addWidget(new QLabel(qtTrId("ElementPropertiesWindow_Suggestion"), m_suggestionPanel));
    m_suggestionLink = link(m_suggestionPanel, "SuggestionLink");
    suggestionLayout->addWidget(m_suggestionLink);
    suggestionLayout->addStretch(1);
    layout->addWidget(m_suggestionPanel);
    m_positionPanel = new QWidget(page);
    auto* positionLayout = new QFormLayout(m_positionPanel);
    positionLayout->setContentsMargins(0, 0, 0, 0);
    m_positionInRoom = new QComboBox(m_positionPanel);
    m_positionInRoom->setObjectName(QStringLiteral("PositionInRoomBox"));
    fillOptions(m_positionInRoom, EnumLabelOptions::PositionsInRoom());
    positionLayout->addRow(qtTrId("ElementPropertiesWindow_PositionInRoom"), m_positionInRoom);
    layout->addWidget(m_positionPanel);
    m_detectorPanel = new QWidget(page);
    m_detectorPanel->setObjectName(QStringLiteral("DetectorPanel"));
    auto* detectorLayout = new QFormLayout(m_detectorPanel);
    detectorLayout->setContentsMargins(0, 0, 0, 0);
    m_detectorType = new QComboBox(m_detectorPanel);
    m_detectorType->setObjectName(QStringLiteral("DetectorTypeBox"));
    fillOptions(m_detectorType, EnumLabelOptions::DetectorTypes());
    detectorLayout->addRow(qtTrId("ElementPropertiesWindow_DetectorType"), m_detectorType);
    layout->addWidget(m_detectorPanel);
    m_special = textBox(page, "SpecialBox", m_vm->SpecialPropertiesLabel());
    layout->addWidget(m_special);
    m_twoDetectorPanel = new QWidget(page);
    m_twoDetectorPanel->setObjectName(QStringLiteral("TwoDetectorPanel"));
    auto* twoLayout = new QHBoxLayout(m_twoDetectorPanel);
    twoLayout->setContentsMargins(0, 0, 0, 0);
    m_twoDetectorLink = link(m_twoDetectorPanel, "TwoDetectorLink");
    m_twoDetectorLink->setText(qtTrId("ElementPropertiesWindow_TwoDetector"));
    twoLayout->addWidget(m_twoDetectorLink);
    twoLayout->addStretch(1);
    layout->addWidget(m_twoDetectorPanel);
    m_outside = new QCheckBox(qtTrId("ElementPropertiesWindow_Outside"), page);
    m_outside->setObjectName(QStringLiteral("OutsideBox"));
    layout->addWidget(m_outside);
    m_autonomous = new QCheckBox(qtTrId("ElementPropertiesWindow_Autonomous"), page);
    m_autonomous->setObjectName(QStringLiteral("AutonomousBox"));
    layout->addWidget(m_autonomous);

    // Identification code.
    m_scanner = new ScannerButton(page);
    m_scanner->setObjectName(QStringLiteral("IdentificationScannerButton"));
    m_scanner->SetLabel(qtTrId("ElementPropertiesWindow_AddIdentificationCode"));
    layout->addWidget(m_scanner, 0, Qt::AlignLeft);
    m_codePanel = new QWidget(page);
    m_codePanel->setObjectName(QStringLiteral("CodePanel"));
    auto* codeLayout = new QHBoxLayout(m_codePanel);
    codeLayout->setContentsMargins(0, 0, 0, 0);
    auto* check = new QLabel(m_codePanel);
    check->setPixmap(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::CheckboxChecked).pixmap(16, 16));
    m_codeText = new QLabel(qtTrId("ElementPropertiesWindow_IdentificationCode"), m_codePanel);
    m_codeText->setObjectName(QStringLiteral("CodeText"));
    m_removeCode = new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Delete),
                                   qtTrId("ElementPropertiesWindow_RemoveCode"), m_codePanel);
    m_removeCode->setObjectName(QStringLiteral("RemoveCodeButton"));
    codeLayout->addWidget(check);
    codeLayout->addWidget(m_codeText);
    codeLayout->addWidget(m_removeCode);
    codeLayout->addStretch(1);
    layout->addWidget(m_codePanel);
    layout->addStretch(1);
    return page;
}

void ElementPropertiesWindow::OnNavigatedTo(const NavigationEventArgs& e)
{
    std::optional<ElementPropertiesPageParameter> parameter;
    if (PageParameterHelpers::IsExpectedPageParameters(e.Parameter, parameter)) {
        if (parameter->Element) {
            m_vm->setElement(parameter->Element);
            SetTitle();
        }
        // The comments tab wherever it stands: with the findings hidden it is one place further left.
        if (parameter->InitialTab)
            m_vm->setSelectedTabIndex(m_tabs->indexOf(m_commentsTab));
        if (parameter->ScrollToCommentId && parameter->ScrollToCommentId != m_vm->ScrollToCommentId()) {
            m_vm->setScrollToCommentId(parameter->ScrollToCommentId);
            m_comments->SetScrollToCommentId(parameter->ScrollToCommentId);
        }
    }
    Page::OnNavigatedTo(e);
}

void ElementPropertiesWindow::OnNavigatedFrom(const NavigationEventArgs& e)
{
    Page::OnNavigatedFrom(e);
}

bool ElementPropertiesWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_header && event->type() == QEvent::MouseButtonDblClick) {
        if (m_focus && m_vm->Element())
            fireAndForget(m_focus->FocusAndSelectElement(m_vm->Element()));
        return true;
    }
    return Page::eventFilter(watched, event);
}

void ElementPropertiesWindow::SetTitle()
{
    const auto& element = m_vm->Element();
    QString title;
    if (dynamic_cast<const Sensor*>(element.get()))
        title = qtTrId("ElementPropertiesWindow_TitleSensor");
    else if (m_projectInfo && m_projectInfo->InQuilletMode())
        title = qtTrId("ElementPropertiesWindow_TitleSystem");
    else
        title = qtTrId("ElementPropertiesWindow_TitleActuator");
    if (element && element->Number())
        title += QStringLiteral(" - ") + *element->Number();
    m_title = title;
    // The tab view hands its focus to its tab bar, yet a reader lists it as a control of its own.
    m_tabs->setAccessibleName(title);
    ModalPopupWindow::SetTitle(this, title);
}

bool ElementPropertiesWindow::SetTabPresent(QTabWidget* tabs, QWidget* tab, const QString& label, bool present,
                                            int position)
{
    const int index = tabs->indexOf(tab);
    if (present && index < 0) {
        tabs->insertTab(std::min(tabs->count(), position), tab, label);
        return true;
    }
    if (!present && index >= 0) {
        tabs->removeTab(index);
        return true;
    }
    return false;
}

void ElementPropertiesWindow::AdjustVisibleTabs()
{
    // The selected tab is kept by what it shows: a tab coming or going moves the ones after it.
    QWidget* selected =
        m_tabs->count() > 0 ? m_tabs->widget(std::clamp(m_vm->SelectedTabIndex(), 0, m_tabs->count() - 1)) : nullptr;
    const bool wasRefreshing = m_refreshing;
    m_refreshing = true;
    bool changed = SetTabPresent(m_tabs, m_previewTab, qtTrId("ElementPropertiesWindow_TabPreview"),
                                 m_vm->ShowPreviewTab(), kPreviewTabPosition);
    changed |= SetTabPresent(m_tabs, m_commentsTab, qtTrId("ElementPropertiesWindow_TabComments"), true,
                             kCommentsTabPosition);
    changed |= SetTabPresent(m_tabs, m_imagesTab, qtTrId("ElementPropertiesWindow_TabImages"), true, kImagesTabPosition);
    changed |= SetTabPresent(m_tabs, m_zenTab, qtTrId("ElementPropertiesWindow_TabFindings"), !m_vm->ZenMode(),
                             kZenModeTabPosition);
    m_refreshing = wasRefreshing;
    if (!changed)
        return;
    m_tabs->updateGeometry();
    const int at = selected ? m_tabs->indexOf(selected) : -1;
    m_vm->setSelectedTabIndex(at >= 0 ? at : std::max(m_tabs->currentIndex(), 0));
}

QString ElementPropertiesWindow::FormatDate(const std::optional<DateTime>& date)
{
    if (!date)
        return QString();
    return QLocale().toString(date->toQDateTime(), QLocale::ShortFormat);
}

void ElementPropertiesWindow::handleViewModelPropertyChanged(const QString& name)
{
    if (name == QLatin1String(ElementPropertiesViewModel::ZenModeProperty)) {
        AdjustVisibleTabs();
    } else if (name == QLatin1String(ElementPropertiesViewModel::ElementProperty)) {
        if (m_matrixVM) {
            if (auto sensor = std::dynamic_pointer_cast<Sensor>(m_vm->Element())) {
                m_matrixVM->setIsPreviewShowing(true);
                m_matrixVM->setSelectedSensor(sensor);
            } else {
                m_matrixVM->setIsPreviewShowing(false);
            }
        }
        AdjustVisibleTabs();
        followElement();
    }
    refresh();
}

void ElementPropertiesWindow::handleMatrixExportVMPropertyChanged(const QString& name)
{
    if (name != u"IsLoading")
        return;
    if (m_matrixVM->IsLoading()) {
        auto* bar = new VanrikProgressBar();
        if (auto* popup = OverlayHelper::AddFixedSizeOverlay(bar, m_previewHost, QString(), false, QMargins()))
            popup->SetDisableClosing(true);
    } else {
        OverlayHelper::RemoveAllOverlays(m_previewHost);
    }
}

void ElementPropertiesWindow::followElement()
{
    m_elementConnections.clear();
    const auto& element = m_vm->Element();
    if (!element) {
        rebuildChildRows();
        return;
    }
    m_elementConnections.emplace_back(element->PropertyChanged.connect([this](const QString& name) {
        refresh();
        if (name == QLatin1String(PlanElement::NumberProperty))
            SetTitle();
        if (name == QLatin1String(PlanElement::MainSystemProperty))
            refreshSystemSelection();
    }));
    m_elementConnections.emplace_back(element->Children().CollectionChanged.connect([this](const auto&) {
        rebuildChildRows();
        refresh();
    }));
    if (m_vm->ClosestElementWithLocation())
        m_elementConnections.emplace_back(
            m_vm->ClosestElementWithLocation()->PropertyChanged.connect([this](const QString&) { refresh(); }));
    m_manualZones->SetTargetElement(element);
    m_comments->SetWindowId(WindowId());
    m_comments->SetElement(element);
    m_comments->SetScrollToCommentId(m_vm->ScrollToCommentId());
    m_images->SetTarget(element);
    if (m_errorList)
        m_errorList->SetElement(element);
    rebuildChildRows();
    refreshSystemSelection();
}

void ElementPropertiesWindow::rebuildChildRows()
{
    m_childConnections.clear();
    auto* layout = static_cast<QVBoxLayout*>(m_childRows->layout());
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    const auto& element = m_vm->Element();
    if (!element)
        return;
    const bool viewer = m_vm->ReadOnly();
    for (const auto& child : element->Children()) {
        auto* row = new QWidget(m_childRows);
        row->setObjectName(QStringLiteral("ChildRow"));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        auto* state = textBox(row, "ChildAlarmState", qtTrId("ElementPropertiesWindow_AlarmState"));
        state->SetText(child->AlarmState());
        state->SetReadOnly(viewer);
        h->addWidget(state, 1);
        std::weak_ptr<PlanElement> weak = child;
        connect(state, &ViewerTextBox::TextChanged, this, [this, weak](const NText& v) {
            if (auto c = weak.lock(); c && !m_refreshing)
                c->setAlarmState(v);
        });
        if (auto sensor = std::dynamic_pointer_cast<Sensor>(child)) {
            auto* color = new ColorPickerButton(row);
            color->setObjectName(QStringLiteral("ChildColor"));
            color->setAccessibleName(qtTrId("ElementPropertiesWindow_AlarmStateColor"));
            color->SetSelectedColor(sensor->AlarmStateColor());
            color->setEnabled(!viewer);
            auto* restore = new QToolButton(row);
            restore->setObjectName(QStringLiteral("RestoreColorButton"));
            restore->setIcon(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Restore));
            restore->setToolTip(qtTrId("ElementPropertiesWindow_RestoreColor"));
            restore->setAccessibleName(qtTrId("ElementPropertiesWindow_RestoreColor"));
            restore->setAutoRaise(true);
            restore->setEnabled(!viewer);
            connect(color, &ColorPickerButton::SelectedColorChanged, this, [this, weak](const VanrikColor& c) {
                if (m_vm->ReadOnly())
                    return;
                if (auto s = std::dynamic_pointer_cast<Sensor>(weak.lock()))
                    s->setAlarmStateColor(c);
            });
            connect(restore, &QToolButton::clicked, this, [this, weak] {
                if (auto c = weak.lock())
                    RestoreDefaultColor(c);
            });
            m_childConnections.emplace_back(sensor->PropertyChanged.connect([color, state, weak](const QString&) {
                if (auto s = std::dynamic_pointer_cast<Sensor>(weak.lock())) {
                    const QSignalBlocker b1(color);
                    color->SetSelectedColor(s->AlarmStateColor());
                    const QSignalBlocker b2(state);
                    state->SetText(s->AlarmState());
                }
            }));
            h->addWidget(color, 0, Qt::AlignBottom);
            h->addWidget(restore, 0, Qt::AlignBottom);
        } else {
            auto* abbreviation = textBox(row, "ChildAbbreviation", qtTrId("ElementPropertiesWindow_Abbreviation"));
            abbreviation->SetText(child->AlarmStateAbbreviation());
            abbreviation->SetReadOnly(viewer);
            connect(abbreviation, &ViewerTextBox::TextChanged, this, [this, weak](const NText& v) {
                if (auto c = weak.lock(); c && !m_refreshing)
                    c->setAlarmStateAbbreviation(v);
            });
            m_childConnections.emplace_back(child->PropertyChanged.connect([abbreviation, state, weak](const QString&) {
                if (auto c = weak.lock()) {
                    const QSignalBlocker b1(abbreviation);
                    abbreviation->SetText(c->AlarmStateAbbreviation());
                    const QSignalBlocker b2(state);
                    state->SetText(c->AlarmState());
                }
            }));
            h->addWidget(abbreviation);
        }
        auto* remove = new QToolButton(row);
        remove->setObjectName(QStringLiteral("RemoveChildButton"));
        remove->setIcon(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Delete));
        remove->setToolTip(qtTrId("ElementPropertiesWindow_RemoveAlarmState"));
        remove->setAccessibleName(qtTrId("ElementPropertiesWindow_RemoveAlarmState"));
        remove->setAutoRaise(true);
        remove->setVisible(!viewer);
        connect(remove, &QToolButton::clicked, this, [this, weak] {
            if (auto c = weak.lock())
                fireAndForget(RemovePreAlarmClicked(c));
        });
        h->addWidget(remove, 0, Qt::AlignBottom);
        layout->addWidget(row);
    }
}

void ElementPropertiesWindow::RestoreDefaultColor(const std::shared_ptr<PlanElement>& child)
{
    auto sensor = std::dynamic_pointer_cast<Sensor>(child);
    if (!sensor || m_vm->ReadOnly())
        return;
    int n = 0;
    if (const auto parent = sensor->Parent())
        n = parent->Children().IndexOf(child) + 1;
    sensor->setAlarmStateColor(ICreateElementService::DefaultAlarmStateColor(n));
}

QCoro::Task<void> ElementPropertiesWindow::AddPreAlarmClicked()
{
    if (m_projectInfo && m_projectInfo->InViewerMode())
        co_return;
    auto vm = m_vm;
    co_await vm->AddPreAlarm();
}

QCoro::Task<void> ElementPropertiesWindow::RemovePreAlarmClicked(std::shared_ptr<PlanElement> child)
{
    auto vm = m_vm;
    co_await vm->RemovePreAlarm(std::move(child));
}

void ElementPropertiesWindow::refillSystems()
{
    const QSignalBlocker block(m_system);
    m_system->clear();
    for (const auto& system : m_vm->AllSystems())
        m_system->addItem(system->BeautifulName());
    refreshSystemSelection();
}

void ElementPropertiesWindow::refreshSystemSelection()
{
    const QSignalBlocker block(m_system);
    const auto element = m_vm->Element();
    const auto current = element ? element->MainSystem() : nullptr;
    m_system->setCurrentIndex(current ? m_vm->AllSystems().IndexOf(current) : -1);
}

void ElementPropertiesWindow::refresh()
{
    const bool wasRefreshing = m_refreshing;
    m_refreshing = true;
    const auto& element = m_vm->Element();
    const bool viewer = m_vm->ReadOnly();
    const bool fileLocked = m_vm->IsReallyReadOnly();
    const bool quillet = m_projectInfo && m_projectInfo->InQuilletMode();
    const bool sensor = m_vm->IsSensor();
    const bool actor = m_vm->IsActor();

    m_tabs->setCurrentIndex(std::min(m_vm->SelectedTabIndex(), m_tabs->count() - 1));
    if (element) {
        m_typeIcon->setPixmap(PlanElementControl::TypePictogram(element->ElementType(), sensor, kTypeIconSize));
        m_typeName->setText(element->ElementType() ? textOrEmpty(element->ElementType()->Name()) : QString());
    }
    m_caption->setText(sensor ? qtTrId("ElementPropertiesWindow_CaptionSensor")
                              : (quillet ? qtTrId("ElementPropertiesWindow_CaptionSystem")
                                         : qtTrId("ElementPropertiesWindow_CaptionActuator")));
    m_typeExplanation->setText(m_vm->TypeGlobalExplanationText());
    m_detectorShort->setText(m_vm->ElementTypeDetectorTypeString());
    m_detectorShort->setVisible(sensor);

    const auto setBox = [](ViewerTextBox* box, const NText& value, bool readOnly) {
        box->SetText(value);
        box->SetReadOnly(readOnly);
    };
    setBox(m_number, element ? element->Number() : NText(), viewer);
    setBox(m_alarmState, element ? element->AlarmState() : NText(), viewer);
    setBox(m_abbreviation, element ? element->AlarmStateAbbreviation() : NText(), viewer);
    m_abbreviation->setVisible(actor);
    m_abbreviationPanel->setVisible(m_vm->ShowFirstAbbreviationField() && actor);
    m_favorite->setChecked(element && element->IsFavorite());
    m_favorite->setIcon(VanrikFontIcon::CreateFontIcon(element && element->IsFavorite() ? VanrikFontIcon::Favorite
                                                                                         : VanrikFontIcon::UnFavorite));
    m_favorite->setEnabled(!viewer);
    m_colorPanel->setVisible(sensor);
    if (auto* s = dynamic_cast<Sensor*>(element.get()))
        m_color->SetSelectedColor(s->AlarmStateColor());
    m_color->setEnabled(!viewer);
    m_addAlarmState->setVisible(m_vm->ShowAddPreAlarmButton());
    m_addAlarmState->setEnabled(!viewer);
    m_system->setEnabled(!viewer);
    m_systemClose->setVisible(!viewer);

    selectKey(m_connectedBy, m_vm->BindableElementConnectBy());
    selectKey(m_wiring, m_vm->BindableElementConnectedByWiringTyp());
    selectKey(m_kopplerPosition, m_vm->BindableElementKopplerPositionInRoom());
    selectKey(m_positionInRoom, m_vm->BindableElementPositionInRoom());
    selectKey(m_detectorType, m_vm->BindableElementDetectorType());
    m_connectedBy->setEnabled(!fileLocked);
    m_wiring->setEnabled(!fileLocked);
    m_kopplerPosition->setEnabled(!fileLocked);
    m_kopplerPanel->setVisible(element && element->HasKoppler());
    m_kopplerOrGAPanel->setVisible(element && element->HasKopplerOrGA());
    setBox(m_kopplerISP, element ? element->KopplerISP() : NText(), fileLocked);
    setBox(m_kopplerSteuergruppe, element ? element->KopplerSteuergruppe() : NText(), fileLocked);
    setBox(m_koppelpunkt, element ? element->Koppelpunkt() : NText(), fileLocked);
    setBox(m_locationKoppler, element ? element->LocationKoppler() : NText(), fileLocked);
    const auto stamp = [](const NText& author, const std::optional<DateTime>& when, const QString& what) {
        if (!author && !when)
            return QString();
        return qtTrId("ElementPropertiesWindow_ChangedBy").arg(what, textOrEmpty(author), FormatDate(when));
    };
    m_detailsAuthor->setText(element ? stamp(element->ConnectionDetailsAuthor(), element->ConnectionDetailsUpdated(),
                                             qtTrId("ElementPropertiesWindow_ConnectionKind"))
                                     : QString());
    m_detailsAuthor->setVisible(!m_detailsAuthor->text().isEmpty());
    m_wiringAuthor->setText(element ? stamp(element->ConnectedByWiringTypAuthor(), element->ConnectedByWiringTypUpdated(),
                                            qtTrId("ElementPropertiesWindow_WiringType"))
                                    : QString());
    m_wiringAuthor->setVisible(!m_wiringAuthor->text().isEmpty());

    setBox(m_productName, element ? element->ProductName() : NText(), viewer);
    m_productName->setVisible(!quillet);
    setBox(m_location, element ? element->LocationInRoom() : NText(), viewer);
    m_location->setVisible(!quillet);
    m_suggestionPanel->setVisible(m_vm->ShowLocationSuggestion() && !quillet);
    m_suggestionLink->setText(m_vm->ClosestElementWithLocation()
                                  ? textOrEmpty(m_vm->ClosestElementWithLocation()->LocationInRoom())
                                  : QString());
    m_positionPanel->setVisible(!quillet);
    m_positionInRoom->setEnabled(!viewer);
    m_detectorPanel->setVisible(m_vm->ShowDetectorField());
    m_detectorType->setEnabled(!viewer);
    setBox(m_special, element ? element->SpecialVerificationProperties() : NText(), viewer);
    m_twoDetectorPanel->setVisible(m_vm->Show2SensorShortcut());
    m_outside->setChecked(element && element->IsOutside());
    m_outside->setEnabled(!viewer);
    const auto actorElement = m_vm->ActuatorElement();
    m_autonomous->setChecked(actorElement && actorElement->IsAutonomous());
    m_autonomous->setEnabled(!viewer);
    m_autonomous->setVisible(actor);
    m_manualZonesBox->setChecked(element && element->ZonesManualOverride());
    m_manualZonesBox->setEnabled(!viewer);

    const bool hasCode = m_vm->HasIdentificationCode();
    m_scanner->setVisible(!hasCode);
    m_scanner->SetIsScanEnabled(!viewer);
    m_codePanel->setVisible(hasCode);
    const NText displayable = m_vm->DisplayableIdentificationCode();
    m_codeText->setToolTip(displayable ? AsTyped::ToolTip(*displayable) : qtTrId("ElementPropertiesWindow_IdentificationCodeNotDisplayable"));
    m_removeCode->setEnabled(!viewer);

    m_primaryImage->setVisible(m_vm->ShouldShowPlanElementPrimaryImage());
    if (m_vm->ShouldShowPlanElementPrimaryImage())
        m_primaryImage->SetPicture(element->PrimaryImage());
    m_refreshing = wasRefreshing;
}

QCoro::Task<void> ElementPropertiesWindow::IdentificationScannerButton_ScanCompleted(QString code)
{
    const auto element = m_vm->Element();
    if (m_vm->ReadOnly() || !element || isNullOrWhiteSpace(NText(code)))
        co_return;
    const QString trimmed = code.trimmed();
    const auto owner = m_elements ? m_elements->GetElementByIdentificationCode(trimmed) : nullptr;
    if (!owner || owner == element) {
        element->setIdentificationCode(trimmed);
        co_return;
    }
    if (!m_messages)
        co_return;
    auto messages = m_messages;
    auto shown = messages->Show(qtTrId("ElementPropertiesWindow_IdentificationCodeDuplicate"),
                                qtTrId("ElementPropertiesWindow_IdentificationCodeDuplicateTitle"), QVariant(), WindowId());
    co_await shown;
}

QCoro::Task<void> ElementPropertiesWindow::onLoaded()
{
    AdjustVisibleTabs();
    SetTitle();
    refresh();
    if (m_matrixVM) {
        m_matrixVM->setSelectingActuatorCategoriesNeeded(false);
        m_matrixVM->setSelectedExportType(ExportType::Pruefplan);
        m_matrixVM->setSelectingSensorNeeded(true);
        m_matrixVM->setNavigationEnabled(false);
    }
    auto alive = m_alive;
    if (m_messages) {
        m_registeredKey = WindowId();
        m_registered = true;
        auto messages = m_messages;
        auto registering = messages->RegisterWindow(m_registeredKey, this);
        co_await registering;
        if (!*alive)
            co_return;
    }
    m_previewWaiting = true;
    if (m_findingsMade)
        startPreview();
}

void ElementPropertiesWindow::startPreview()
{
    m_previewWaiting = false;
    if (m_matrixVM && m_vm->ShowPreviewTab()) {
        fireAndForget(m_preview->InitializeWebView(m_matrixVM));
    }
}

void ElementPropertiesWindow::onUnloaded()
{
    m_unloaded = true;
    if (m_registered && m_messages) {
        m_messages->UnregisterWindow(m_registeredKey);
        m_registered = false;
    }
    if (m_preview)
        m_preview->Close();
    if (m_matrixVM) {
        m_matrixVM->Dispose();
        m_matrixVM.reset();
    }
    m_elementConnections.clear();
    m_childConnections.clear();
    m_connections.clear();
    if (m_vm)
        m_vm->setElement(nullptr);
}

} // namespace vanrik

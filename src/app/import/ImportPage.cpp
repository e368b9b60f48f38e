#include "app/import/ImportPage.h"

#include "app/AppServices.h"
#include "app/controls/DragAndDropHelper.h"
#include "app/controls/FlowLayout.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/services/IFilePickerBackend.h"
#include "app/services/VanrikFileOpenPicker.h"
#include "app/export/ExportSuccess.h"
#include "app/navigation/Frame.h"
#include "app/navigation/ModalPopupWindow.h"
#include "data/model/CommonStringFormatters.h"
#include "data/service/IMessageBoxService.h"
#include "data/viewmodel/import/ImportViewModel.h"
#include "utility/FireAndForget.h"
#include "uicomponents/AsTyped.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace vanrik {

namespace {

QString format(const char* key, int value)
{
    return CommonStringFormatters::FormatComposite(qtTrId(key), {QString::number(value)});
}


const QColor kImportCardErrorColor(0xb0, 0x00, 0x20);

QFont importCardFont(QFont font, bool bold)
{
    font.setWeight(bold ? QFont::DemiBold : QFont::Normal);
    return font;
}

QPalette importCardErrorPalette(QPalette palette)
{
    palette.setColor(QPalette::WindowText, kImportCardErrorColor);
    return palette;
}

// Cards made per turn of the event loop: a few milliseconds of work.
constexpr std::size_t kImportCardsPerTurn = 40;

QLabel* wrappingLabel(const QString& text, QWidget* parent, const QString& name = QString())
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

} // namespace

ImportPage::ImportPage(QWidget* parent)
    : ImportPage(AppServices::Get<ImportViewModel>(), AppServices::Get<IMessageBoxService>(),
                 AppServices::Get<IFilePickerBackend>(), parent)
{
}

ImportPage::ImportPage(std::shared_ptr<ImportViewModel> vm, std::shared_ptr<IMessageBoxService> messages,
                       std::shared_ptr<IFilePickerBackend> pickers, QWidget* parent)
    : Page(parent), m_vm(std::move(vm)), m_messages(std::move(messages)), m_pickers(std::move(pickers))
{
    setObjectName(QStringLiteral("ImportPage"));
    setAcceptDrops(true);
    build();
    if (m_vm)
        bind();
    connect(this, &Page::Loaded, this, [this] {
        if (m_messages && !m_registered) {
            m_registered = true;
            fireAndForget(m_messages->RegisterWindow(kWindowId, this));
        }
        ModalPopupWindow::SetTitle(this, qtTrId("ImportPage_WindowTitle"));
    });
    connect(this, &Page::Unloaded, this, [this] {
        if (m_messages && m_registered) {
            m_registered = false;
            m_messages->UnregisterWindow(kWindowId);
        }
    });
}

ImportPage::~ImportPage()
{
    *m_alive = false;
    m_cardConnections.clear();
    m_subscriptions.clear();
    if (m_messages && m_registered)
        m_messages->UnregisterWindow(kWindowId);
}

QString ImportPage::HideTrailingIndexOne(const QString& text)
{
    return text.endsWith(QStringLiteral(" 1")) ? text.left(text.size() - 2) : text;
}

void ImportPage::build()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(8);

    // What the file holds.
    auto* kinds = new QHBoxLayout();
    m_actuators = new QRadioButton(qtTrId("ImportPage_KindActuators"), this);
    m_actuators->setObjectName(QStringLiteral("KindActuators"));
    m_sensors = new QRadioButton(qtTrId("ImportPage_KindSensors"), this);
    m_sensors->setObjectName(QStringLiteral("KindSensors"));
    m_connections = new QRadioButton(qtTrId("ImportPage_KindConnections"), this);
    m_connections->setObjectName(QStringLiteral("KindConnections"));
    auto* group = new QButtonGroup(this);
    for (QRadioButton* b : {m_actuators, m_sensors, m_connections}) {
        group->addButton(b);
        kinds->addWidget(b);
    }
    kinds->addStretch(1);
    layout->addLayout(kinds);
    m_actuatorsHint = wrappingLabel(qtTrId("ImportPage_ActuatorsHint"), this, QStringLiteral("ActuatorsHint"));
    m_sensorsHint = wrappingLabel(qtTrId("ImportPage_SensorsHint"), this, QStringLiteral("SensorsHint"));
    m_connectionsHint = wrappingLabel(qtTrId("ImportPage_ConnectionsHint"), this, QStringLiteral("ConnectionsHint"));
    for (QLabel* hint : {m_actuatorsHint, m_sensorsHint, m_connectionsHint}) {
        hint->setStyleSheet(QStringLiteral("color: palette(mid);"));
        layout->addWidget(hint);
    }

    // The file.
    auto* fileRow = new QHBoxLayout();
    m_fileButton = new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::OpenFile),
                                   qtTrId("ImportPage_ChooseFile"), this);
    m_fileButton->setObjectName(QStringLiteral("FileButton"));
    fileRow->addWidget(m_fileButton);
    fileRow->addWidget(new QLabel(qtTrId("ImportPage_DropHint"), this));
    m_dragCaption = new QLabel(qtTrId("ImportPage_DragCaption"), this);
    m_dragCaption->setObjectName(QStringLiteral("DragCaption"));
    m_dragCaption->setStyleSheet(QStringLiteral("font-weight: 600;"));
    m_dragCaption->setVisible(false);
    fileRow->addWidget(m_dragCaption);
    fileRow->addStretch(1);
    layout->addLayout(fileRow);

    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("ErrorNotice"));
    m_error->setWordWrap(true);
    m_error->setTextFormat(Qt::RichText);
    layout->addWidget(m_error);

    // The preview of the rows.
    m_preview = new QWidget(this);
    m_preview->setObjectName(QStringLiteral("PreviewArea"));
    auto* preview = new QVBoxLayout(m_preview);
    preview->setContentsMargins(0, 0, 0, 0);
    m_title = new QLabel(m_preview);
    m_title->setObjectName(QStringLiteral("ImportingTitle"));
    m_title->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 14px;"));
    preview->addWidget(m_title);

    m_elementArea = new QWidget(m_preview);
    auto* elements = new QVBoxLayout(m_elementArea);
    elements->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(m_elementArea);
    m_scroll->setObjectName(QStringLiteral("CardsScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_cards = new QWidget(m_scroll);
    m_cards->setObjectName(QStringLiteral("Cards"));
    new FlowLayout(m_cards, 8);
    m_scroll->setWidget(m_cards);
    elements->addWidget(m_scroll, 1);
    auto* rows = new QHBoxLayout();
    m_previousRow = new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::NavigationLeft), QString(), m_elementArea);
    m_previousRow->setObjectName(QStringLiteral("PreviousRow"));
    m_previousRow->setToolTip(qtTrId("ImportPage_PreviousRow"));
    m_rowLabel = new QLabel(m_elementArea);
    m_rowLabel->setObjectName(QStringLiteral("PreviewRowLabel"));
    m_nextRow = new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::NavigationRight), QString(), m_elementArea);
    m_nextRow->setObjectName(QStringLiteral("NextRow"));
    m_nextRow->setToolTip(qtTrId("ImportPage_NextRow"));
    rows->addStretch(1);
    rows->addWidget(m_previousRow);
    rows->addWidget(m_rowLabel);
    rows->addWidget(m_nextRow);
    rows->addStretch(1);
    elements->addLayout(rows);
    preview->addWidget(m_elementArea, 1);

    m_connectionArea = new QWidget(m_preview);
    auto* counts = new QVBoxLayout(m_connectionArea);
    counts->setContentsMargins(0, 0, 0, 0);
    m_sensorCount = new QLabel(m_connectionArea);
    m_sensorCount->setObjectName(QStringLiteral("SensorCount"));
    m_actuatorCount = new QLabel(m_connectionArea);
    m_actuatorCount->setObjectName(QStringLiteral("ActuatorCount"));
    m_linkCount = new QLabel(m_connectionArea);
    m_linkCount->setObjectName(QStringLiteral("LinkCount"));
    counts->addWidget(m_sensorCount);
    counts->addWidget(m_actuatorCount);
    counts->addWidget(m_linkCount);
    counts->addStretch(1);
    preview->addWidget(m_connectionArea, 1);
    layout->addWidget(m_preview, 1);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ImportProgress"));
    m_progress->setRange(0, 1000);
    m_progress->setTextVisible(true);
    m_progress->setFormat(QStringLiteral("%p %"));
    layout->addWidget(m_progress);

    auto* actions = new QHBoxLayout();
    actions->addStretch(1);
    m_closeButton = new QPushButton(qtTrId("ImportPage_Close"), this);
    m_closeButton->setObjectName(QStringLiteral("CloseButton"));
    m_importButton = new QPushButton(qtTrId("ImportPage_ImportButton"), this);
    m_importButton->setObjectName(QStringLiteral("ImportButton"));
    m_importButton->setDefault(true);
    actions->addWidget(m_closeButton);
    actions->addWidget(m_importButton);
    layout->addLayout(actions);
}

void ImportPage::bind()
{
    auto kindToggled = [this](QRadioButton* button, bool checked) {
        if (!checked)
            return;
        // The old kind goes first, so the view model refreshes once, with one kind chosen.
        if (button != m_actuators)
            m_vm->setIsActuatorsSelected(false);
        if (button != m_sensors)
            m_vm->setIsSensorsSelected(false);
        if (button != m_connections)
            m_vm->setIsConnectionsSelected(false);
        if (button == m_actuators)
            m_vm->setIsActuatorsSelected(true);
        else if (button == m_sensors)
            m_vm->setIsSensorsSelected(true);
        else
            m_vm->setIsConnectionsSelected(true);
    };
    for (QRadioButton* b : {m_actuators, m_sensors, m_connections})
        connect(b, &QRadioButton::toggled, this, [kindToggled, b](bool checked) { kindToggled(b, checked); });
    connect(m_fileButton, &QPushButton::clicked, this, [this] { fireAndForget(pickFile()); });
    connect(m_importButton, &QPushButton::clicked, this, [this] { fireAndForget(StartImport()); });
    connect(m_previousRow, &QPushButton::clicked, this, [this] { m_vm->PreviousPreviewRow(); });
    connect(m_nextRow, &QPushButton::clicked, this, [this] { m_vm->NextPreviewRow(); });
    connect(m_closeButton, &QPushButton::clicked, this, [this] { ModalPopupWindow::GoBackOrClose(this); });

    m_subscriptions.emplace_back(m_vm->PropertyChanged.connect([this](const QString& name) { refresh(name); }));
    m_subscriptions.emplace_back(m_vm->ColumnCards().CollectionChanged.connect(
        [this](const CollectionChange<std::shared_ptr<ImportColumnCardModel>>& change) { onCardsChanged(change); }));
    m_subscriptions.emplace_back(
        m_vm->NeedToValidateConnections.connect([this] { fireAndForget(validateConnections()); }));
    rebuildCards();
    refresh(QString());
}

void ImportPage::refresh(const QString& name)
{
    // Progress comes once per row of a long import: only the bar follows it.
    const bool progressOnly = name == QLatin1String(ImportViewModel::ProgressValueProperty) ||
                              name == QLatin1String(ImportViewModel::ProgressProperty) ||
                              name == QLatin1String(ImportViewModel::ProgressIndeterminateProperty);
    if (progressOnly && name != QLatin1String(ImportViewModel::ProgressValueProperty))
        return;
    if (!progressOnly) {
        refreshState();
        m_progress->setVisible(m_vm->IsLoading());
    }
    if (m_vm->ProgressIndeterminate()) {
        m_progress->setRange(0, 0);
    } else {
        m_progress->setRange(0, 1000);
        m_progress->setValue(int(*m_vm->ProgressValue() * 1000 + 0.5));
    }
}

void ImportPage::refreshState()
{
    const bool loading = m_vm->IsLoading();
    m_actuators->setChecked(m_vm->IsActuatorsSelected());
    m_sensors->setChecked(m_vm->IsSensorsSelected());
    m_connections->setChecked(m_vm->IsConnectionsSelected());
    m_actuatorsHint->setVisible(m_vm->IsActuatorsSelected());
    m_sensorsHint->setVisible(m_vm->IsSensorsSelected());
    m_connectionsHint->setVisible(m_vm->IsConnectionsSelected());
    for (QWidget* w : std::initializer_list<QWidget*>{m_actuators, m_sensors, m_connections, m_fileButton})
        w->setEnabled(!loading);
    m_cards->setEnabled(!loading);
    m_importButton->setEnabled(m_vm->ReadyToImport() && !loading);
    // The file's own reason (empty, no list, too large) where there is one, else the general notice; for a file
    // that was read, why it cannot be imported where no card says so.
    const NText& notReady = m_vm->NotReadyReason();
    const QString notice = m_vm->ErrorOccurred() || !notReady ? m_vm->ErrorText().value_or(qtTrId("ImportPage_FileError"))
                                                              : *notReady;
    m_error->setText(QStringLiteral("<span style=\"color:#b00020; font-weight:600;\">&#x26A0; %1</span>")
                         .arg(notice.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"))));
    m_error->setVisible(m_vm->ErrorOccurred() || notReady);
    m_preview->setVisible(m_vm->FilePreviewVisible());
    m_title->setText(m_vm->ImportingTitleLabel());
    m_elementArea->setVisible(!m_vm->IsConnectionsSelected());
    m_connectionArea->setVisible(m_vm->IsConnectionsSelected());
    m_rowLabel->setText(m_vm->PreviewRowLabel());
    m_sensorCount->setText(format("ImportPage_SensorCount", m_vm->ConnectionSensorCount()));
    m_actuatorCount->setText(format("ImportPage_ActuatorCount", m_vm->ConnectionActuatorCount()));
    m_linkCount->setText(format("ImportPage_LinkCount", m_vm->ConnectionLinkCount()));
}

void ImportPage::onCardsChanged(const CollectionChange<std::shared_ptr<ImportColumnCardModel>>& change)
{
    // The view model adds the cards of a read one by one: each gets its frame at the end, so a read of n columns
    // makes n frames, not n times n / 2.
    const int next = int(m_cardFrames.size() + m_pendingCards.size());
    if (change.action == CollectionChangeAction::Add && change.newStartingIndex == next) {
        for (const auto& card : change.newItems)
            m_pendingCards.push_back(card);
        buildCardsLater();
        return;
    }
    rebuildCards();
}

void ImportPage::buildCardsLater()
{
    if (m_buildPending || m_pendingCards.empty())
        return;
    m_buildPending = true;
    QMetaObject::invokeMethod(this, [this] { buildSomeCards(); }, Qt::QueuedConnection);
}

void ImportPage::buildSomeCards()
{
    m_buildPending = false;
    if (m_pendingCards.empty())
        return;
    // A few dozen cards per turn of the event loop, so a file of thousands of columns never holds the window. The
    // flow is switched off while they are added and shown: every card shown would lay out all cards before it.
    QLayout* flow = m_cards->layout();
    flow->setEnabled(false);
    const std::size_t count = std::min(m_pendingCards.size(), kImportCardsPerTurn);
    for (std::size_t i = 0; i < count; ++i) {
        bindCard(int(m_cardFrames.size()), m_pendingCards[i]);
        m_cardFrames.back()->show();
    }
    m_pendingCards.erase(m_pendingCards.begin(), m_pendingCards.begin() + std::ptrdiff_t(count));
    flow->setEnabled(true);
    // One layout of the cards, at the next turn.
    flow->invalidate();
    buildCardsLater();
}

void ImportPage::rebuildCards()
{
    m_cardConnections.clear();
    m_cardFrames.clear();
    m_pendingCards.clear();
    // A fresh container: taking thousands of frames out of the flow one by one costs a scan each.
    QWidget* old = m_scroll->takeWidget();
    m_cards = new QWidget(m_scroll);
    m_cards->setObjectName(QStringLiteral("Cards"));
    m_cards->setEnabled(!m_vm || !m_vm->IsLoading());
    new FlowLayout(m_cards, 8);
    m_scroll->setWidget(m_cards);
    delete old;
    if (!m_vm)
        return;
    auto& cards = m_vm->ColumnCards();
    for (int i = 0; i < cards.Count(); ++i)
        m_pendingCards.push_back(cards[i]);
    buildCardsLater();
}

void ImportPage::bindCard(int index, const std::shared_ptr<ImportColumnCardModel>& card)
{
    auto* frame = new QFrame(m_cards);
    frame->setObjectName(QStringLiteral("Card%1").arg(index));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFixedWidth(196);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);
    // Fonts and palettes rather than a style sheet per label: a wide file has thousands of cards.
    auto* header = new QLabel(HideTrailingIndexOne(card->ColumnHeader()), frame);
    header->setObjectName(QStringLiteral("Header"));
    header->setToolTip(AsTyped::ToolTip(card->ColumnHeader()));
    header->setFont(importCardFont(frame->font(), true));
    auto* sample = new QLabel(frame);
    sample->setObjectName(QStringLiteral("Sample"));
    sample->setForegroundRole(QPalette::Mid);
    auto* choice = new QComboBox(frame);
    choice->setObjectName(QStringLiteral("Choice"));
    QStringList names;
    for (const auto& mapping : card->Mappings())
        names.append(mapping->Name());
    choice->addItems(names);
    auto* errorTitle = new QLabel(frame);
    errorTitle->setObjectName(QStringLiteral("ErrorTitle"));
    errorTitle->setWordWrap(true);
    errorTitle->setFont(importCardFont(frame->font(), true));
    errorTitle->setPalette(importCardErrorPalette(errorTitle->palette()));
    auto* errorMessage = new QLabel(frame);
    errorMessage->setObjectName(QStringLiteral("ErrorMessage"));
    errorMessage->setWordWrap(true);
    errorMessage->setPalette(importCardErrorPalette(errorMessage->palette()));
    layout->addWidget(header);
    layout->addWidget(sample);
    layout->addWidget(choice);
    layout->addWidget(errorTitle);
    layout->addWidget(errorMessage);
    layout->addStretch(1);
    m_cards->layout()->addWidget(frame);
    m_cardFrames.push_back(frame);

    std::weak_ptr<ImportColumnCardModel> weak = card;
    connect(choice, &QComboBox::currentIndexChanged, frame, [weak](int i) {
        if (auto c = weak.lock())
            c->setSelectedIndex(i);
    });
    m_cardConnections.emplace_back(card->PropertyChanged.connect([this, index](const QString&) { refreshCard(index); }));
    refreshCard(index);
}

void ImportPage::refreshCard(int index)
{
    if (index < 0 || std::size_t(index) >= m_cardFrames.size() || index >= m_vm->ColumnCards().Count())
        return;
    const auto& card = m_vm->ColumnCards()[index];
    QFrame* frame = m_cardFrames[std::size_t(index)];
    auto* sample = frame->findChild<QLabel*>(QStringLiteral("Sample"));
    sample->setText(card->SampleValue());
    sample->setToolTip(AsTyped::ToolTip(card->SampleValue()));
    auto* choice = frame->findChild<QComboBox*>(QStringLiteral("Choice"));
    if (choice->currentIndex() != card->SelectedIndex()) {
        const QSignalBlocker block(choice);
        choice->setCurrentIndex(card->SelectedIndex());
    }
    const bool valid = card->IsValid();
    auto* title = frame->findChild<QLabel*>(QStringLiteral("ErrorTitle"));
    auto* message = frame->findChild<QLabel*>(QStringLiteral("ErrorMessage"));
    title->setText(card->ErrorTitle());
    message->setText(card->ErrorMessage());
    title->setVisible(!valid);
    message->setVisible(!valid);
    // Only an invalid card carries a style sheet of its own (its red border).
    const QString border = valid ? QString() : QStringLiteral("QFrame#%1 { border: 1px solid #b00020; }").arg(frame->objectName());
    if (frame->styleSheet() != border)
        frame->setStyleSheet(border);
}

QComboBox* ImportPage::CardChoice(int index) const
{
    QFrame* frame = Card(index);
    return frame ? frame->findChild<QComboBox*>(QStringLiteral("Choice")) : nullptr;
}

QFrame* ImportPage::Card(int index) const
{
    return index >= 0 && std::size_t(index) < m_cardFrames.size() ? m_cardFrames[std::size_t(index)] : nullptr;
}

QCoro::Task<void> ImportPage::ImportFile(QString path)
{
    std::shared_ptr<ImportViewModel> vm = m_vm;
    QFile file(path);
    QBuffer nothing;
    QIODevice* stream = &file;
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that cannot be opened reads as an empty one: the page shows its error notice.
        nothing.open(QIODevice::ReadOnly);
        stream = &nothing;
    }
    auto read = vm->ImportFile(*stream);
    co_await std::move(read);
    vm->ValidateFile();
}

QCoro::Task<void> ImportPage::pickFile()
{
    if (!m_pickers)
        co_return;
    std::shared_ptr<bool> alive = m_alive;
    VanrikFileOpenPicker picker(m_pickers, window());
    picker.Request().openExtensions = {QStringLiteral(".csv"), QStringLiteral(".txt")};
    picker.Request().startFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    picker.Request().listView = true;
    auto pick = picker.PickSingleFileAsync();
    const std::optional<QString> path = co_await std::move(pick);
    if (!*alive || !path)
        co_return;
    auto read = ImportFile(*path);
    co_await std::move(read);
}

QCoro::Task<void> ImportPage::StartImport()
{
    std::shared_ptr<bool> alive = m_alive;
    std::shared_ptr<ImportViewModel> vm = m_vm;
    std::shared_ptr<IMessageBoxService> messages = m_messages;
    bool imported = false;
    QString failure;
    try {
        auto run = vm->DoImport();
        imported = co_await std::move(run);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("?");
    }
    if (!failure.isNull()) {
        if (messages) {
            auto show = messages->Show(CommonStringFormatters::FormatComposite(qtTrId("ImportPage_ImportFailed"), {failure}),
                                       std::nullopt, {}, kWindowId);
            co_await std::move(show);
        }
        co_return;
    }
    if (!*alive || !imported)
        co_return;
    if (vanrik::Frame* frame = Frame())
        frame->Navigate(PageType::Of<ExportSuccess>());
}

QCoro::Task<void> ImportPage::validateConnections()
{
    std::shared_ptr<bool> alive = m_alive;
    std::shared_ptr<ImportViewModel> vm = m_vm;
    auto check = vm->ValidateConnections();
    const ConnectionValidationResult result = co_await std::move(check);
    if (!*alive)
        co_return;
    auto sensors = ShowConnectionProblems(result.Sensors, true);
    co_await std::move(sensors);
    if (!*alive)
        co_return;
    auto actuators = ShowConnectionProblems(result.Actuators, false);
    co_await std::move(actuators);
}

QCoro::Task<void> ImportPage::ShowConnectionProblems(ConnectionProblems problems, bool sensors)
{
    if (!problems.HasProblems() || !m_messages)
        co_return;
    std::shared_ptr<IMessageBoxService> messages = m_messages;
    QString html;
    auto append = [&html](const char* prefix, const QStringList& names) {
        if (names.isEmpty())
            return;
        if (!html.isEmpty())
            html += QStringLiteral("<br>");
        QStringList escaped;
        for (const QString& name : names)
            escaped.append(name.toHtmlEscaped());
        html += QStringLiteral("<b>%1</b><br>%2").arg(qtTrId(prefix).toHtmlEscaped(), escaped.join(QStringLiteral(", ")));
    };
    append(sensors ? "ImportPage_SensorsDuplicatePrefix" : "ImportPage_ActuatorsDuplicatePrefix", problems.Duplicates);
    append(sensors ? "ImportPage_SensorsMissingPrefix" : "ImportPage_ActuatorsMissingPrefix", problems.Missing);
    QStringList all = problems.Duplicates;
    for (const QString& name : problems.Missing) {
        if (!all.contains(name))
            all.append(name);
    }
    all.removeDuplicates();
    const char* title = all.size() < 2
                            ? (sensors ? "ImportPage_SensorsErrorTitleSingular" : "ImportPage_ActuatorsErrorTitleSingular")
                            : (sensors ? "ImportPage_SensorsErrorTitlePlural" : "ImportPage_ActuatorsErrorTitlePlural");
    auto* content = new QLabel();
    content->setObjectName(QStringLiteral("ConnectionProblems"));
    content->setTextFormat(Qt::RichText);
    content->setWordWrap(true);
    content->setText(html);
    auto show = messages->Show(html, qtTrId(title), QVariant::fromValue<QObject*>(content), kWindowId);
    co_await std::move(show);
}

void ImportPage::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DragAndDropHelper::FirstLocalFile(event->mimeData()).isEmpty() && !m_vm->IsLoading()) {
        event->setDropAction(Qt::LinkAction);
        event->accept();
        m_dragCaption->setVisible(true);
    }
}

void ImportPage::dragLeaveEvent(QDragLeaveEvent* event)
{
    m_dragCaption->setVisible(false);
    Page::dragLeaveEvent(event);
}

void ImportPage::dragMoveEvent(QDragMoveEvent* event)
{
    if (!DragAndDropHelper::FirstLocalFile(event->mimeData()).isEmpty() && !m_vm->IsLoading()) {
        event->setDropAction(Qt::LinkAction);
        event->accept();
    }
}

void ImportPage::dropEvent(QDropEvent* event)
{
    m_dragCaption->setVisible(false);
    const QString path = DragAndDropHelper::FirstLocalFile(event->mimeData());
    if (path.isEmpty() || m_vm->IsLoading())
        return;
    event->setDropAction(Qt::LinkAction);
    event->accept();
    fireAndForget(ImportFile(path));
}

} // namespace vanrik

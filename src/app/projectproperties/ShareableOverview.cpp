#include "app/projectproperties/ShareableOverview.h"

#include "app/AppServices.h"
#include "app/projectproperties/UIElementExtensions.h"
#include "app/services/CategoryLogger.h"
#include "app/services/DataTransferManagerHelper.h"
#include "app/services/IFilePickerBackend.h"
#include "data/model/PictureDecoder.h"
#include "data/service/IThemeSelectionService.h"
#include "app/services/VanrikFileSavePicker.h"
#include "app/navigation/IWindowIdAware.h"
#include "app/navigation/ModalPopupWindow.h"
#include "data/service/IExplorerService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/viewmodel/projectproperties/ShareableOverviewVM.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/IDelay.h"
#include "utility/ILogger.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSaveFile>
#include <QScrollArea>
#include <QStandardPaths>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

namespace vanrik {

namespace {

constexpr int kCardSize = 450;

QLabel* label(QWidget* parent, const QString& text, int pixelSize, bool bold = false)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

std::optional<qint64> windowIdAround(QWidget* widget)
{
    for (QObject* o = widget; o; o = o->parent())
        if (auto* aware = dynamic_cast<IWindowIdAware*>(o))
            return aware->WindowId();
    return std::nullopt;
}

} // namespace

ShareableOverview::ShareableOverview(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("ShareableOverview"));
    m_vm = AppServices::Require<ShareableOverviewVM>();
    m_messages = AppServices::Get<IMessageBoxService>();
    m_explorer = AppServices::Get<IExplorerService>();
    m_theme = AppServices::Get<IThemeSelectionService>();
    m_pickers = AppServices::Get<IFilePickerBackend>();
    m_analytics = AppServices::Get<IVanrikAnalytics>();
    m_delay = AppServices::Get<IDelay>();
    if (!m_delay)
        m_delay = realDelay();
    m_logger = AppServices::Get<CategoryLogger<ShareableOverview>>();
    if (!m_logger)
        m_logger = nullLogger();

    if (m_theme) {
        switch (m_theme->CurrentRequestedTheme()) {
        case IThemeSelectionService::FollowSystem:
            m_vm->SetSelectedTheme(palette().color(QPalette::Window).lightness() >= 128 ? QStringLiteral("Hell")
                                                                                       : QStringLiteral("Dunkel"));
            break;
        case IThemeSelectionService::Light:
            m_vm->SetSelectedTheme(QStringLiteral("Hell"));
            break;
        case IThemeSelectionService::Dark:
            m_vm->SetSelectedTheme(QStringLiteral("Dunkel"));
            break;
        default:
            throw NotSupportedError(QStringLiteral("The theme %1 is not implemented").arg(m_theme->CurrentRequestedTheme()));
        }
    }
    QPointer<ShareableOverview> self(this);
    m_share = std::make_unique<DataTransferManagerHelper>(
        [self]() -> QCoro::Task<QByteArray> {
            if (!self)
                co_return QByteArray();
            auto render = self->RenderImage();
            co_return co_await std::move(render);
        },
        qtTrId("ShareableOverview_Filename"), qtTrId("ShareableOverview_ShareDescription"),
        qtTrId("ShareableOverview_Filename") + QStringLiteral(".png"));

    // The card and its options in a page that scrolls up and down: the options stand beside the card where the
    // width allows it, else below it with their groups side by side (see arrange()).
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("OverviewScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    m_columns = new QBoxLayout(QBoxLayout::LeftToRight, content);
    m_columns->setContentsMargins(24, 16, 24, 16);
    m_columns->setSpacing(24);
    buildCard();
    m_columns->addWidget(m_card, 0, Qt::AlignTop | Qt::AlignLeft);

    m_options = new QWidget(content);
    m_options->setObjectName(QStringLiteral("Options"));
    auto* side = new QVBoxLayout(m_options);
    side->setContentsMargins(0, 0, 0, 0);
    m_optionGroups = new QBoxLayout(QBoxLayout::TopToBottom);
    m_optionGroups->setSpacing(12);
    const auto group = [this](const QString& heading) {
        auto* g = new QWidget(m_options);
        auto* box = new QVBoxLayout(g);
        box->setContentsMargins(0, 0, 0, 0);
        if (!heading.isNull()) {
            QLabel* title = label(g, heading, 14, true);
            title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            box->addWidget(title);
        }
        m_optionGroups->addWidget(g, 0, Qt::AlignTop);
        m_groups.append(g);
        return box;
    };
    QVBoxLayout* designBox = group(qtTrId("ShareableOverview_Design"));
    auto* designs = new QButtonGroup(this);
    const char* designNames[] = {"ShareableOverview_Dark", "ShareableOverview_Light"};
    for (int i = 0; i < 2; ++i) {
        m_designChoices[i] = new QRadioButton(qtTrId(designNames[i]), this);
        designs->addButton(m_designChoices[i], i);
        designBox->addWidget(m_designChoices[i]);
    }
    connect(designs, &QButtonGroup::idClicked, this,
            [this](int id) { m_vm->SetSelectedTheme(id == 1 ? QStringLiteral("Hell") : QStringLiteral("Dunkel")); });
    QVBoxLayout* tileBox = group(qtTrId("ShareableOverview_ExtraTile"));
    auto* tiles = new QButtonGroup(this);
    const char* tileNames[] = {"ShareableOverview_TileProject", "ShareableOverview_TileCreator", "ShareableOverview_TileNone"};
    for (int i = 0; i < 3; ++i) {
        m_tileChoices[i] = new QRadioButton(qtTrId(tileNames[i]), this);
        tiles->addButton(m_tileChoices[i], i);
        tileBox->addWidget(m_tileChoices[i]);
    }
    connect(tiles, &QButtonGroup::idClicked, this, [this](int id) { m_vm->SetSelectedObjectTileIndex(id); });
    QVBoxLayout* actionBox = group(QString());
    auto* save = new QPushButton(qtTrId("ShareableOverview_Save"), this);
    save->setObjectName(QStringLiteral("SaveButton"));
    connect(save, &QPushButton::clicked, this, [this] { fireAndForget(Save()); });
    auto* share = new QPushButton(qtTrId("ShareableOverview_Share"), this);
    share->setObjectName(QStringLiteral("ShareButton"));
    connect(share, &QPushButton::clicked, this, [this] { fireAndForget(ShareCard()); });
    actionBox->addWidget(save);
    actionBox->addWidget(share);
    m_optionGroups->addStretch(1);
    side->addLayout(m_optionGroups);

    m_successBar = new QFrame(this);
    m_successBar->setObjectName(QStringLiteral("SuccessBar"));
    m_successBar->setStyleSheet(QStringLiteral("#SuccessBar { background: rgba(16,124,16,40); border-radius: 4px; }"));
    auto* bar = new QVBoxLayout(m_successBar);
    QLabel* saved = label(m_successBar, qtTrId("ShareableOverview_Saved"), 13, true);
    saved->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    bar->addWidget(saved);
    auto* barButtons = new QHBoxLayout();
    auto* openFile = new QPushButton(qtTrId("ShareableOverview_OpenFile"), m_successBar);
    openFile->setObjectName(QStringLiteral("OpenFileButton"));
    connect(openFile, &QPushButton::clicked, this, [this] {
        if (!m_savedFile)
            return;
        QDesktopServices::openUrl(QUrl::fromLocalFile(*m_savedFile));
        closeSuccessBar();
    });
    auto* openFolder = new QPushButton(qtTrId("ShareableOverview_OpenFolder"), m_successBar);
    openFolder->setObjectName(QStringLiteral("OpenFolderButton"));
    connect(openFolder, &QPushButton::clicked, this, [this] {
        if (!m_savedFile)
            return;
        if (m_explorer)
            fireAndForget([](std::shared_ptr<IExplorerService> explorer, QString path) -> QCoro::Task<void> {
                auto open = explorer->OpenFolder(path);
                co_await std::move(open);
            }(m_explorer, *m_savedFile));
        closeSuccessBar();
    });
    barButtons->addWidget(openFile);
    barButtons->addWidget(openFolder);
    barButtons->addStretch(1);
    bar->addLayout(barButtons);
    m_successBar->setHidden(true);
    side->addWidget(m_successBar);
    side->addStretch(1);
    m_columns->addWidget(m_options, 1);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    arrange();

    m_vmChanged = m_vm->PropertyChanged.connect([this](const QString&) { refreshCard(); });
    refreshCard();
    connect(this, &Page::Loaded, this, [this] { onLoaded(); });
    connect(this, &Page::Unloaded, this, [this] { onUnloaded(); });
}

ShareableOverview::~ShareableOverview()
{
    onUnloaded();
}

void ShareableOverview::resizeEvent(QResizeEvent* event)
{
    Page::resizeEvent(event);
    arrange();
}

void ShareableOverview::arrange()
{
    // Beside the card, the options need the width of their widest group (and room for the scroll bar).
    int groupsWidth = 0;
    for (const QWidget* g : std::as_const(m_groups))
        groupsWidth = std::max(groupsWidth, g->sizeHint().width());
    const QMargins margins = m_columns->contentsMargins();
    const int besideWidth = margins.left() + kCardSize + m_columns->spacing() + groupsWidth + margins.right() +
                            style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const bool beside = width() >= besideWidth;
    m_columns->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_optionGroups->setDirection(beside ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void ShareableOverview::buildCard()
{
    m_card = new QFrame(this);
    m_card->setObjectName(QStringLiteral("Card"));
    m_card->setFixedSize(kCardSize, kCardSize);
    auto* grid = new QGridLayout(m_card);
    grid->setContentsMargins(14, 14, 14, 14);
    grid->setSpacing(10);
    auto tile = [&](const char* name, int row, int column, int columnSpan, const QString& caption) {
        auto* t = new QFrame(m_card);
        t->setObjectName(QStringLiteral("Tile"));
        auto* box = new QVBoxLayout(t);
        box->setContentsMargins(6, 6, 6, 6);
        if (!caption.isNull()) {
            auto* figure = label(t, QString(), 34, true);
            figure->setObjectName(QLatin1String(name));
            m_figures.insert(QLatin1String(name), figure);
            box->addWidget(figure);
            auto* text = label(t, caption, 12);
            text->setObjectName(QStringLiteral("Caption"));
            box->addWidget(text);
        }
        grid->addWidget(t, row, column, 1, columnSpan);
        m_tiles.insert(QLatin1String(name), t);
        return t;
    };
    auto replacement = [&](const char* name, int row, int column, int columnSpan) {
        QFrame* t = tile(name, row, column, columnSpan, QString());
        t->layout()->addWidget(label(t, QStringLiteral("vanrik"), 18, true));
        return t;
    };
    tile("connections", 0, 0, 1, qtTrId("ShareableOverview_Connections"));
    tile("systems", 0, 1, 1, qtTrId("ShareableOverview_Systems"));
    replacement("connectionsReplacement", 0, 0, 2);
    tile("zones", 0, 2, 1, qtTrId("ShareableOverview_Zones"));
    replacement("zonesReplacement", 0, 2, 1);
    tile("floors", 1, 0, 1, qtTrId("ShareableOverview_Floors"));
    replacement("floorsReplacement", 1, 0, 1);
    tile("types", 1, 1, 1, qtTrId("ShareableOverview_UsedTypes"));
    replacement("typesReplacement", 1, 1, 1);
    tile("sensors", 1, 2, 1, qtTrId("ShareableOverview_Sensors"));
    tile("actuators", 2, 2, 1, qtTrId("ShareableOverview_Actuators"));
    replacement("sensorsReplacement", 1, 2, 1);
    replacement("actuatorsReplacement", 2, 2, 1);

    auto* project = new QFrame(m_card);
    project->setObjectName(QStringLiteral("Tile"));
    auto* projectBox = new QVBoxLayout(project);
    for (const char* name : {"projectName", "projectAddress"}) {
        auto* l = label(project, QString(), name == std::string_view("projectName") ? 20 : 12, name == std::string_view("projectName"));
        l->setObjectName(QLatin1String(name));
        m_figures.insert(QLatin1String(name), l);
        projectBox->addWidget(l);
    }
    grid->addWidget(project, 2, 0, 1, 2);
    m_tiles.insert(QStringLiteral("project"), project);
    auto* creator = new QFrame(m_card);
    creator->setObjectName(QStringLiteral("Tile"));
    auto* creatorBox = new QHBoxLayout(creator);
    auto* logo = new QLabel(creator);
    logo->setObjectName(QStringLiteral("creatorLogo"));
    logo->setFixedSize(64, 64);
    logo->setAlignment(Qt::AlignCenter);
    m_figures.insert(QStringLiteral("creatorLogo"), logo);
    creatorBox->addWidget(logo);
    auto* creatorTexts = new QVBoxLayout();
    for (const char* name : {"creatorName", "creatorAddress"}) {
        auto* l = label(creator, QString(), name == std::string_view("creatorName") ? 18 : 12, name == std::string_view("creatorName"));
        l->setObjectName(QLatin1String(name));
        m_figures.insert(QLatin1String(name), l);
        creatorTexts->addWidget(l);
    }
    creatorBox->addLayout(creatorTexts, 1);
    grid->addWidget(creator, 2, 0, 1, 2);
    m_tiles.insert(QStringLiteral("creator"), creator);
    replacement("tileReplacement", 2, 0, 2);
    for (int i = 0; i < 3; ++i)
        grid->setRowStretch(i, 1);
}

void ShareableOverview::refreshCard()
{
    const ShareableOverviewVM& vm = *m_vm;
    auto show = [this](const char* name, bool visible) { m_tiles.value(QLatin1String(name))->setVisible(visible); };
    auto set = [this](const char* name, const QString& text) { m_figures.value(QLatin1String(name))->setText(text); };
    set("connections", QString::number(vm.NumberOfConnections()));
    set("systems", QString::number(vm.NumberOfSystems()));
    set("zones", QString::number(vm.NumberOfZones()));
    set("floors", QString::number(vm.NumberOfFloors()));
    set("types", QString::number(vm.NumberOfUsedTypes()));
    set("sensors", QString::number(vm.NumberOfSensors()));
    set("actuators", QString::number(vm.NumberOfActuators()));
    m_tiles.value(QStringLiteral("floors"))->findChild<QLabel*>(QStringLiteral("Caption"))
        ->setText(vm.SingleFloor() ? qtTrId("ShareableOverview_Floor") : qtTrId("ShareableOverview_Floors"));
    show("connections", vm.ShowNumberOfConnectionsText());
    show("systems", vm.ShowNumberOfSystems());
    show("connectionsReplacement", !vm.ShowingNumberOfConnectionsOrSystemsText());
    show("zones", vm.ShowNumberOfZonesTile());
    show("zonesReplacement", !vm.ShowNumberOfZonesTile());
    show("floors", vm.ShowFloorTile());
    show("floorsReplacement", !vm.ShowFloorTile());
    show("types", vm.ShowNumberOfUsedTypes());
    show("typesReplacement", !vm.ShowNumberOfUsedTypes());
    show("sensors", vm.ShowSensorActuatorTile());
    show("actuators", vm.ShowSensorActuatorTile());
    show("sensorsReplacement", !vm.ShowSensorActuatorTile());
    show("actuatorsReplacement", !vm.ShowSensorActuatorTile());
    set("projectName", vm.ProjectName());
    set("projectAddress", vm.ProjectAddress());
    set("creatorName", vm.CreatorName());
    set("creatorAddress", vm.CreatorAddress());
    auto* logo = m_figures.value(QStringLiteral("creatorLogo"));
    QImage image;
    if (vm.CompanyLogo())
        image = PictureDecoder::DecodeShown(vm.CompanyLogo()->GetRawData(), QSize(64, 64) * logo->devicePixelRatioF());
    logo->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    logo->setVisible(!image.isNull());
    show("project", vm.ShowProjectInfoTile());
    show("creator", vm.ShowCreatorInfoTile());
    show("tileReplacement", vm.DontShowProjectTile());
    m_tileChoices[0]->setEnabled(vm.CanShowProjectTile());
    m_tileChoices[1]->setEnabled(vm.CanShowCreatorTile());
    m_tileChoices[vm.SelectedObjectTileIndex()]->setChecked(true);
    applyTheme();
}

void ShareableOverview::applyTheme()
{
    const bool light = m_vm->SelectedTheme() == u"Hell";
    m_designChoices[light ? 1 : 0]->setChecked(true);
    const QString background = light ? QStringLiteral("#FFFFFF") : QStringLiteral("#1C1C1C");
    const QString tile = light ? QStringLiteral("#F1F1F1") : QStringLiteral("#2C2C2C");
    const QString text = light ? QStringLiteral("#1C1C1C") : QStringLiteral("#FFFFFF");
    m_card->setStyleSheet(QStringLiteral("#Card { background: %1; border-radius: 12px; } #Tile { background: %2; "
                                         "border-radius: 8px; } QLabel { color: %3; background: transparent; }")
                              .arg(background, tile, text));
}

QImage ShareableOverview::RenderCard() const
{
    // Drawn at twice the card's size into a picture of fixed pixels: the display's scale plays no part.
    m_card->ensurePolished();
    if (m_card->layout())
        m_card->layout()->activate();
    QImage image(kImageSize, kImageSize, QImage::Format_RGB32);
    image.setDevicePixelRatio(1.0);
    image.fill(m_vm->SelectedTheme() == u"Hell" ? Qt::white : QColor(0x1C, 0x1C, 0x1C));
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(double(kImageSize) / m_card->width(), double(kImageSize) / m_card->height());
        m_card->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
    }
    const int dotsPerMeter = qRound(kImageDpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

QCoro::Task<QByteArray> ShareableOverview::RenderImage()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    auto write = WriteImageToStream(buffer, QStringLiteral(".png"));
    const bool written = co_await std::move(write);
    co_return written ? bytes : QByteArray();
}

QCoro::Task<bool> ShareableOverview::WriteImageToStream(QIODevice& stream, QString extension)
{
    const QImage image = RenderCard();
    const QByteArray format = extension.compare(QStringLiteral(".png"), Qt::CaseInsensitive) == 0 ? "png" : "jpeg";
    QImageWriter writer(&stream, format);
    if (writer.write(image))
        co_return true;
    if (m_messages) {
        auto shown = m_messages->Show(qtTrId("ShareableOverview_SaveError"), std::nullopt, QVariant(), windowIdAround(this));
        co_await std::move(shown);
    }
    co_return false;
}

QCoro::Task<void> ShareableOverview::Save()
{
    QPointer<ShareableOverview> self(this);
    VanrikFileSavePicker picker(m_pickers, window(), m_messages);
    picker.Request().startFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    picker.Request().suggestedFileName = qtTrId("ShareableOverview_Filename");
    picker.AddFileTypePNG();
    picker.AddFileTypeJPEG();
    auto analytics = m_analytics;
    auto logger = m_logger;
    std::optional<QString> saved;
    // A file that cannot be made is logged and told by the picker.
    auto run = picker.PickAndSaveFromAction(
        [self, analytics, logger, &saved](QSaveFile& file) -> QCoro::Task<void> {
            if (analytics)
                analytics->TrackEvent(QStringLiteral("OverviewInNumbers_Save"));
            if (!self)
                throw OperationCanceledError(QStringLiteral("The page is gone"));
            const QString path = file.fileName();
            auto write = self->WriteImageToStream(file, QStringLiteral(".") + QFileInfo(path).suffix());
            // A picture that could not be written keeps the old file; its message has been shown, so the save
            // ends as called off.
            if (!co_await std::move(write)) {
                logger->LogError(QStringLiteral("The picture could not be written to {Path}"), {path});
                throw OperationCanceledError(QStringLiteral("The picture could not be written"));
            }
            saved = path;
        },
        m_logger);
    co_await std::move(run);
    if (!self || !saved)
        co_return;
    m_savedFile = saved;
    m_successBar->setHidden(false);
    startSuccessTimer();
}

void ShareableOverview::startSuccessTimer()
{
    if (m_successTimer)
        m_successTimer->request_stop();
    if (!m_delay)
        return;
    auto timer = std::make_shared<std::stop_source>();
    m_successTimer = timer;
    QPointer<ShareableOverview> self(this);
    fireAndForget([](std::shared_ptr<IDelay> delay, std::shared_ptr<std::stop_source> timer,
                     QPointer<ShareableOverview> self) -> QCoro::Task<void> {
        try {
            auto wait = delay->delay(std::chrono::seconds(15), timer->get_token());
            co_await std::move(wait);
        } catch (const OperationCanceledError&) {
            co_return;
        }
        if (!timer->stop_requested() && self)
            self->closeSuccessBar();
    }(m_delay, timer, self));
}

void ShareableOverview::closeSuccessBar()
{
    if (m_successTimer)
        m_successTimer->request_stop();
    m_successTimer.reset();
    m_successBar->setHidden(true);
}

QCoro::Task<void> ShareableOverview::ShareCard()
{
    if (m_analytics)
        m_analytics->TrackEvent(QStringLiteral("OverviewInNumbers_Share"));
    auto share = m_share->ShowShareUI();
    co_await std::move(share);
}

void ShareableOverview::onLoaded()
{
    ModalPopupWindow::SetTitle(this, qtTrId("ProjectProperties_WindowTitle"));
    m_share->Attach();
    QPointer<ShareableOverview> self(this);
    fireAndForget([](QPointer<ShareableOverview> self) -> QCoro::Task<void> {
        auto vm = self->m_vm;
        auto initialize = vm->Initialize();
        co_await std::move(initialize);
        if (!self)
            co_return;
        self->m_designChoices[vm->SelectedTheme() == u"Hell" ? 1 : 0]->setChecked(true);
        vm->SetSelectedObjectTileIndex(vm->CanShowProjectTile() ? 0 : vm->CanShowCreatorTile() ? 1 : 2);
        if (self->m_analytics)
            self->m_analytics->TrackEvent(QStringLiteral("OverviewInNumbers"));
    }(self));
}

void ShareableOverview::onUnloaded()
{
    m_share->Detach();
    if (m_successTimer)
        m_successTimer->request_stop();
}

} // namespace vanrik

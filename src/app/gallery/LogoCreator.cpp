#include "app/gallery/LogoCreator.h"

#include "app/AppServices.h"
#include "app/controls/ImagePicker.h"
#include "app/gallery/SelectedColorPicker.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/services/CategoryLogger.h"
#include "app/services/DataTransferManagerHelper.h"
#include "app/services/IFilePickerBackend.h"
#include "app/services/VanrikFileSavePicker.h"
#include "app/navigation/Frame.h"
#include "app/navigation/ModalPopupWindow.h"
#include "data/model/PictureDecoder.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/service/LogoCreatorPageParameter.h"
#include "data/service/PageParameterHelpers.h"
#include "data/viewmodel/gallery/LogoCreatorVM.h"
#include "data/viewmodel/project/MainMenuVM.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFormLayout>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QSlider>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

namespace vanrik {

namespace {

QColor toQColor(const std::optional<VanrikColor>& colour, const QColor& fallback)
{
    return colour ? QColor(colour->R, colour->G, colour->B, colour->A) : fallback;
}

// The main menu's switch; a scope without a main menu (a window of its own) has no developer features.
bool devToolsEnabled()
{
    try {
        const auto menu = AppServices::Get<MainMenuVM>();
        return menu && menu->AreDevToolsEnabled();
    } catch (const std::exception&) {
        return false;
    }
}

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace

// ---- the logo field ----

LogoArea::LogoArea(LogoCreator* page) : QWidget(page), m_page(page)
{
    setObjectName(QStringLiteral("LogoArea"));
    setFixedSize(LogoCreator::kLogoSize, LogoCreator::kLogoSize);
}

void LogoArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF field(0, 0, width(), height());
    constexpr qreal border = 3.0;
    painter.fillRect(field, toQColor(m_page->LogoBackground(), Qt::transparent));
    if (m_page->LogoBorderColor()) {
        QPen pen(toQColor(m_page->LogoBorderColor(), Qt::black), border);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.drawRect(field.adjusted(border / 2, border / 2, -border / 2, -border / 2));
    }
    const qreal pad = m_page->InnerPaddingValue();
    // The padding is measured from the border's inner edge; without padding the picture fills the field.
    QRectF content = pad == 0 ? field : field.adjusted(border + pad, border + pad, -border - pad, -border - pad);
    const bool text = m_page->ShowText() && !m_page->LogoText().isEmpty();
    const bool pictogram = m_page->ShowPictogram() && !m_page->EditedImage().isNull();
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(text && pictogram ? 22 : 40);
    painter.setFont(font);
    QRectF textRect = content;
    if (text && pictogram) {
        const qreal textHeight = QFontMetricsF(font).height();
        textRect = QRectF(content.left(), content.bottom() - textHeight, content.width(), textHeight);
        content.setBottom(textRect.top());
    }
    if (pictogram) {
        const QImage& image = m_page->EditedImage();
        const QSizeF size = QSizeF(image.size()).scaled(content.size(), Qt::KeepAspectRatio);
        const QRectF target(content.center().x() - size.width() / 2, content.center().y() - size.height() / 2,
                            size.width(), size.height());
        painter.drawImage(target, image);
    }
    if (text) {
        painter.setPen(toQColor(m_page->LogoForegroundColor(), Qt::black));
        // Long texts shrink to the field rather than being cut.
        const qreal wide = QFontMetricsF(font).horizontalAdvance(m_page->LogoText());
        if (wide > textRect.width() && wide > 0) {
            font.setPixelSize(std::max(8, int(font.pixelSize() * textRect.width() / wide)));
            painter.setFont(font);
        }
        painter.drawText(textRect, Qt::AlignCenter, m_page->LogoText());
    }
}

void LogoArea::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    if (m_page->ShowText())
        Q_EMIT TextDoubleTapped();
}

// ---- the page ----

LogoCreator::LogoCreator(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("LogoCreator"));
    // Text, colours, switches and threshold carry over from one visit to the next.
    SetNavigationCacheMode(NavigationCacheMode::Required);
    m_logger = AppServices::Get<CategoryLogger<LogoCreator>>();
    m_messages = AppServices::Get<IMessageBoxService>();
    m_logoText = qtTrId("LogoCreator_DefaultLogoText");

    auto* layout = new QVBoxLayout(this);
    auto* header = new QHBoxLayout();
    m_back = new QToolButton(this);
    m_back->setObjectName(QStringLiteral("BackButton"));
    m_back->setIcon(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::NavigationLeft));
    m_back->setToolTip(qtTrId("LogoCreator_Back"));
    auto* title = new QLabel(qtTrId("LogoCreator_WindowTitle"), this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    title->setFont(titleFont);
    header->addWidget(m_back);
    header->addWidget(title);
    header->addStretch(1);
    layout->addLayout(header);

    auto* body = new QHBoxLayout();
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* controls = new QWidget(scroll);
    auto* form = new QVBoxLayout(controls);

    auto* pictureRow = new QHBoxLayout();
    m_picker = new ImagePicker(controls);
    m_picker->setFixedSize(96, 96);
    // The picture is filtered at the picker's size; larger pictures make no better 120-pixel pictogram.
    m_picker->setSquareAspectRatio(false);
    m_picker->setMaximumResolution(kLogoSize);
    m_choose = new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Picture), qtTrId("LogoCreator_ChoosePicture"), controls);
    m_choose->setObjectName(QStringLiteral("ChoosePictureButton"));
    pictureRow->addWidget(m_picker);
    pictureRow->addWidget(m_choose, 0, Qt::AlignVCenter);
    pictureRow->addStretch(1);
    form->addLayout(pictureRow);

    m_showPictogramBox = new QCheckBox(qtTrId("LogoCreator_ShowPictogram"), controls);
    m_showPictogramBox->setObjectName(QStringLiteral("ShowPictogram"));
    form->addWidget(m_showPictogramBox);
    auto* filters = new QWidget(controls);
    auto* filterForm = new QFormLayout(filters);
    filterForm->setContentsMargins(20, 0, 0, 0);
    m_invertBox = new QCheckBox(qtTrId("LogoCreator_InvertColor"), filters);
    m_invertBox->setObjectName(QStringLiteral("InvertColor"));
    m_removeBox = new QCheckBox(qtTrId("LogoCreator_RemoveBackground"), filters);
    m_removeBox->setObjectName(QStringLiteral("RemoveBackground"));
    m_thresholdSlider = new QSlider(Qt::Horizontal, filters);
    m_thresholdSlider->setObjectName(QStringLiteral("Threshold"));
    m_thresholdSlider->setRange(0, 765);
    m_thresholdSlider->setSingleStep(5);
    m_thresholdSlider->setPageStep(51);
    m_reColorBox = new QCheckBox(qtTrId("LogoCreator_ReColorImage"), filters);
    m_reColorBox->setObjectName(QStringLiteral("ReColorImage"));
    m_borderLessBox = new QCheckBox(qtTrId("LogoCreator_BorderLess"), filters);
    m_borderLessBox->setObjectName(QStringLiteral("IsBorderLessImageEnabled"));
    filterForm->addRow(m_invertBox);
    filterForm->addRow(m_removeBox);
    filterForm->addRow(qtTrId("LogoCreator_Threshold"), m_thresholdSlider);
    filterForm->addRow(m_reColorBox);
    filterForm->addRow(m_borderLessBox);
    form->addWidget(filters);

    m_showTextBox = new QCheckBox(qtTrId("LogoCreator_ShowText"), controls);
    m_showTextBox->setObjectName(QStringLiteral("ShowText"));
    m_textBox = new QLineEdit(controls);
    m_textBox->setObjectName(QStringLiteral("LogoText"));
    m_textBox->setPlaceholderText(qtTrId("LogoCreator_Text"));
    form->addWidget(m_showTextBox);
    form->addWidget(m_textBox);

    const auto colourPicker = [&](const char* header, const char* name, const VanrikColor& start) {
        auto* picker = new SelectedColorPicker(controls);
        picker->setObjectName(QString::fromLatin1(name));
        picker->SetHeader(qtTrId(header));
        picker->SetSelectedColor(start);
        form->addWidget(picker);
        return picker;
    };
    m_foregroundPicker = colourPicker("LogoCreator_ForegroundColor", "ForegroundColor", *m_foreground);
    m_backgroundPicker = colourPicker("LogoCreator_BackgroundColor", "BackgroundColor", *m_background);
    m_borderPicker = colourPicker("LogoCreator_BorderColor", "BorderColor", *m_border);
    form->addStretch(1);
    scroll->setWidget(controls);
    body->addWidget(scroll, 1);

    // The logo stands on a stage of its own; the shadow belongs to the stage, so the rendered logo has none.
    auto* stageColumn = new QVBoxLayout();
    auto* stage = new QFrame(this);
    stage->setObjectName(QStringLiteral("LogoStage"));
    auto* stageLayout = new QVBoxLayout(stage);
    stageLayout->setContentsMargins(0, 0, 0, 0);
    m_logo = new LogoArea(this);
    stageLayout->addWidget(m_logo);
    auto* shadow = new QGraphicsDropShadowEffect();
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, 90));
    stage->setGraphicsEffect(shadow);
    auto* preview = new QLabel(qtTrId("LogoCreator_Preview"), this);
    stageColumn->addSpacing(24);
    stageColumn->addWidget(preview, 0, Qt::AlignHCenter);
    stageColumn->addWidget(stage, 0, Qt::AlignHCenter);
    stageColumn->addSpacing(24);
    auto* actions = new QHBoxLayout();
    m_save = new QPushButton(qtTrId("LogoCreator_Save"), this);
    m_save->setObjectName(QStringLiteral("SaveButton"));
    m_save->setDefault(true);
    // A push button with its menu keeps room for the menu's mark beside its caption.
    m_more = new QPushButton(qtTrId("LogoCreator_More"), this);
    m_more->setObjectName(QStringLiteral("MoreButton"));
    m_moreMenu = new QMenu(m_more);
    QAction* share = m_moreMenu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Share), qtTrId("LogoCreator_Share"));
    QAction* savePng = m_moreMenu->addAction(qtTrId("LogoCreator_SaveAsPng"));
    m_saveMetadata = m_moreMenu->addAction(qtTrId("LogoCreator_SaveMetadata"));
    m_saveMetadata->setVisible(devToolsEnabled());
    m_more->setMenu(m_moreMenu);
    actions->addWidget(m_more);
    actions->addWidget(m_save);
    stageColumn->addLayout(actions);
    stageColumn->addStretch(1);
    body->addLayout(stageColumn);
    layout->addLayout(body, 1);

    // Input to the properties.
    const auto toggle = [this](QCheckBox* box, void (LogoCreator::*set)(bool)) {
        connect(box, &QCheckBox::toggled, this, [this, set](bool on) {
            if (!m_updating)
                (this->*set)(on);
        });
    };
    toggle(m_showPictogramBox, &LogoCreator::setShowPictogram);
    toggle(m_invertBox, &LogoCreator::setInvertColor);
    toggle(m_removeBox, &LogoCreator::setRemoveBackground);
    toggle(m_reColorBox, &LogoCreator::setReColorImage);
    toggle(m_borderLessBox, &LogoCreator::setIsBorderLessImageEnabled);
    toggle(m_showTextBox, &LogoCreator::setShowText);
    connect(m_thresholdSlider, &QSlider::valueChanged, this, [this](int value) {
        if (!m_updating)
            setThreshold(value);
    });
    connect(m_textBox, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!m_updating)
            setLogoText(text);
    });
    connect(m_logo, &LogoArea::TextDoubleTapped, this, [this] { m_textBox->setFocus(Qt::OtherFocusReason); });
    connect(m_choose, &QPushButton::clicked, this, [this] { fireAndForget(m_picker->AddImage()); });
    connect(m_save, &QPushButton::clicked, this, [this] { fireAndForget(Save()); });
    connect(m_back, &QToolButton::clicked, this, [this] { goBack(); });
    connect(share, &QAction::triggered, this, [this] { fireAndForget(Share()); });
    connect(savePng, &QAction::triggered, this, [this] { fireAndForget(SaveAsPng()); });
    connect(m_saveMetadata, &QAction::triggered, this, [this] { fireAndForget(SaveMetadata()); });
    m_connections.emplace_back(m_picker->VanrikImageObjectChanged.connect(
        [this](const VanrikImagePtr& image) { setOriginalImage(image); }));
    const auto colourBinding = [this](SelectedColorPicker* picker, void (LogoCreator::*set)(std::optional<VanrikColor>)) {
        m_connections.emplace_back(picker->PropertyChanged.connect([this, picker, set](const QString& name) {
            if (name == SelectedColorPicker::SelectedColorProperty)
                (this->*set)(picker->SelectedColor());
        }));
    };
    colourBinding(m_foregroundPicker, &LogoCreator::setLogoForegroundColor);
    colourBinding(m_backgroundPicker, &LogoCreator::setLogoBackground);
    colourBinding(m_borderPicker, &LogoCreator::setLogoBorderColor);
    m_connections.emplace_back(PropertyChanged.connect([this](const QString& name) { onOwnPropertyChanged(name); }));
    connect(this, &Page::Loaded, this, [this] { onLoaded(); });
    connect(this, &Page::Unloaded, this, [this] { onUnloaded(); });

    m_share = makeShare();
    refreshControls();
}

LogoCreator::~LogoCreator()
{
    *m_alive = false;
    m_connections.clear();
    if (m_messages)
        m_messages->UnregisterWindow(kWindowId);
}

void LogoCreator::raise(const char* property)
{
    PropertyChanged(QString::fromLatin1(property));
}

bool LogoCreator::ShowBackButton() const
{
    return Frame() && Frame()->CanGoBack() && !ModalPopupWindow::Enclosing(const_cast<LogoCreator*>(this));
}

// ---- properties ----

#define LOGO_SETTER(Setter, member, Name)                                                                             \
    void LogoCreator::Setter(decltype(member) value)                                                                  \
    {                                                                                                                 \
        if (value == member)                                                                                          \
            return;                                                                                                   \
        member = std::move(value);                                                                                    \
        raise(Name);                                                                                                  \
    }

LOGO_SETTER(setLogoText, m_logoText, "LogoText")
LOGO_SETTER(setLogoForegroundColor, m_foreground, "LogoForegroundColor")
LOGO_SETTER(setLogoBorderColor, m_border, "LogoBorderColor")
LOGO_SETTER(setLogoBackground, m_background, "LogoBackground")
LOGO_SETTER(setShowPictogram, m_showPictogram, "ShowPictogram")
LOGO_SETTER(setShowText, m_showText, "ShowText")
LOGO_SETTER(setRemoveBackground, m_removeBackground, "RemoveBackground")
LOGO_SETTER(setThreshold, m_threshold, "Threshold")
LOGO_SETTER(setReColorImage, m_reColor, "ReColorImage")
LOGO_SETTER(setInvertColor, m_invert, "InvertColor")

#undef LOGO_SETTER

void LogoCreator::setInnerPaddingValue(float value)
{
    if (value == m_padding)
        return;
    m_padding = value;
    raise("InnerPaddingValue");
    raise("InnerPadding");
    raise("IsBorderLessImageEnabled");
}

void LogoCreator::setOriginalImage(VanrikImagePtr value)
{
    if (value == m_original)
        return;
    m_original = std::move(value);
    m_picker->setVanrikImageObject(m_original);
    raise("OriginalImage");
}

void LogoCreator::onOwnPropertyChanged(const QString& name)
{
    static const QStringList filters = {QStringLiteral("InvertColor"), QStringLiteral("ReColorImage"),
                                        QStringLiteral("OriginalImage"), QStringLiteral("RemoveBackground"),
                                        QStringLiteral("LogoForegroundColor"), QStringLiteral("Threshold")};
    if (filters.contains(name)) {
        guarded([this] { runPixelPass(); });
        raise("PictogramLoaded");
    }
    if (name == u"OriginalImage") {
        guarded([this] { decodeOriginal(); });
        guarded([this] { runPixelPass(); });
    }
    if (name == u"ShowBackButton")
        m_back->setVisible(ShowBackButton());
    refreshControls();
    m_logo->update();
}

void LogoCreator::refreshControls()
{
    m_updating = true;
    m_showPictogramBox->setChecked(m_showPictogram);
    m_invertBox->setChecked(m_invert);
    m_removeBox->setChecked(m_removeBackground);
    m_reColorBox->setChecked(m_reColor);
    m_borderLessBox->setChecked(IsBorderLessImageEnabled());
    m_showTextBox->setChecked(m_showText);
    m_thresholdSlider->setValue(m_threshold);
    if (m_textBox->text() != m_logoText)
        m_textBox->setText(m_logoText);
    for (QWidget* w : std::initializer_list<QWidget*>{m_invertBox, m_removeBox, m_thresholdSlider, m_reColorBox, m_borderLessBox})
        w->setEnabled(m_showPictogram);
    m_textBox->setEnabled(m_showText);
    m_updating = false;
}

// ---- the pictogram ----

void LogoCreator::guarded(const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception& e) {
        // The planner can pick another picture or colour; the page stays as it was.
        const QString reason = dynamic_cast<const VanrikError*>(&e) ? static_cast<const VanrikError&>(e).message()
                                                                      : QString::fromUtf8(e.what());
        if (m_logger)
            m_logger->Log(LogLevel::Error, QString(), QStringLiteral("The pictogram could not be made: {Reason}"),
                          {reason}, &e);
        showFailure(reason);
    }
}

void LogoCreator::showFailure(const QString& reason)
{
    if (m_messages)
        fireAndForget(m_messages->Show(qtTrId("ImagePicker_LoadErrorFormat") + reason));
}

void LogoCreator::decodeOriginal()
{
    if (!m_original) {
        m_pixels = QImage();
        m_edited = QImage();
        setShowPictogram(false);
        return;
    }
    // Pictograms also come from project files: their header is judged before any pixel is allocated.
    const PictureDecoder::Result result =
        PictureDecoder::Decode(m_original->GetRawData(), PictureDecoder::kShownPixels);
    if (result.status == PictureDecoder::Status::TooLarge) {
        m_pixels = QImage();
        throw FormatError(PictureDecoder::TooLargeMessage(result.claimed, PictureDecoder::kShownPixels));
    }
    const QImage& decoded = result.image;
    if (decoded.isNull()) {
        m_pixels = QImage();
        throw FormatError(QStringLiteral("The picture cannot be decoded."));
    }
    m_pixels = decoded.convertToFormat(QImage::Format_ARGB32);
    setShowPictogram(true);
}

void LogoCreator::runPixelPass()
{
    if (m_pixels.isNull())
        return;
    if (!m_foreground)
        throw InvalidOperationError(QStringLiteral("LogoForegroundColor is not a SolidColorBrush"));
    LogoCreatorVM::PixelOptions options;
    options.InvertColor = m_invert;
    options.RemoveBackground = m_removeBackground;
    options.Threshold = m_threshold;
    options.ReColorImage = m_reColor;
    options.Foreground = *m_foreground;
    m_edited = LogoCreatorVM::ApplyPixelPass(m_pixels, options).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_logo->update();
}

// ---- navigation ----

void LogoCreator::OnNavigatedTo(const NavigationEventArgs& e)
{
    Page::OnNavigatedTo(e);
    raise("ShowBackButton");
    std::optional<LogoCreatorPageParameter> parameter;
    if (!PageParameterHelpers::IsExpectedPageParameters(e.Parameter, parameter))
        return;
    m_holder = parameter->ViewModel;
    if (!m_holder || !m_holder->IconMetaData)
        return;
    const vanrik::IconMetaData& metadata = *m_holder->IconMetaData;
    if (metadata.LogoText)
        setLogoText(*metadata.LogoText);
    setReColorImage(metadata.ReColorImage);
    setInvertColor(metadata.InvertColor);
    setThreshold(metadata.Threshold);
    setRemoveBackground(metadata.RemoveBackground);
    if (metadata.ShowText)
        setShowText(*metadata.ShowText);
    setInnerPaddingValue(metadata.IsBorderLessImageEnabled ? 0.0f : kDefaultPadding);
    if (metadata.ForegroundColor)
        m_foregroundPicker->SetSelectedColor(*metadata.ForegroundColor);
    if (metadata.BorderColor)
        m_borderPicker->SetSelectedColor(*metadata.BorderColor);
    if (metadata.BackgroundColor)
        m_backgroundPicker->SetSelectedColor(*metadata.BackgroundColor);
    if (metadata.OriginalPictogram)
        m_pendingPictogram = metadata.OriginalPictogram;
    setShowPictogram(metadata.ShowPictogram);
}

void LogoCreator::OnNavigatedFrom(const NavigationEventArgs& e)
{
    Page::OnNavigatedFrom(e);
    m_edited = QImage();
    setOriginalImage(nullptr);
    setShowPictogram(false);
}

void LogoCreator::onLoaded()
{
    m_share->Attach();
    if (m_messages)
        fireAndForget(m_messages->RegisterWindow(kWindowId, this));
    ModalPopupWindow::SetTitle(this, qtTrId("LogoCreator_WindowTitle"));
    raise("ShowBackButton");
    if (m_pendingPictogram) {
        setOriginalImage(m_pendingPictogram);
        if (m_holder && m_holder->IconMetaData) {
            setShowPictogram(m_holder->IconMetaData->ShowPictogram);
            guarded([this] { runPixelPass(); });
            raise("PictogramLoaded");
        }
    }
}

void LogoCreator::onUnloaded()
{
    m_share->Detach();
    if (m_messages)
        m_messages->UnregisterWindow(kWindowId);
}

void LogoCreator::goBack()
{
    if (Frame() && Frame()->CanGoBack())
        Frame()->GoBack();
}

// ---- results ----

vanrik::IconMetaData LogoCreator::MakeIconMetaData() const
{
    vanrik::IconMetaData m;
    m.LogoText = m_logoText;
    m.ReColorImage = m_reColor;
    m.InvertColor = m_invert;
    m.Threshold = m_threshold;
    m.RemoveBackground = m_removeBackground;
    m.ShowText = m_showText;
    m.ShowPictogram = m_showPictogram;
    m.IsBorderLessImageEnabled = IsBorderLessImageEnabled();
    m.BorderColor = m_border;
    m.BackgroundColor = m_background;
    m.ForegroundColor = m_foreground;
    m.OriginalPictogram = m_original;
    return m;
}

QString LogoCreator::ShareTitle() const
{
    const QString word = qtTrId("LogoCreator_SymbolWord");
    return m_showText ? m_logoText + u' ' + word : word;
}

QCoro::Task<QByteArray> LogoCreator::RenderLogo()
{
    QImage picture(kLogoSize, kLogoSize, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    m_logo->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    if (!picture.save(&out, "PNG"))
        throw FormatError(QStringLiteral("The logo cannot be encoded as PNG."));
    co_return png;
}

QCoro::Task<void> LogoCreator::Save()
{
    if (const auto analytics = AppServices::Get<IVanrikAnalytics>())
        analytics->TrackEvent(QStringLiteral("LogoCreatorSave"));
    auto alive = m_alive;
    auto render = RenderLogo();
    const QByteArray png = co_await std::move(render);
    if (!*alive)
        co_return;
    if (m_holder) {
        m_holder->RenderedImage = std::make_shared<const VanrikImage>(png);
        m_holder->IconMetaData = MakeIconMetaData();
        m_holder->IsSaved = true;
    }
    goBack();
}

std::unique_ptr<DataTransferManagerHelper> LogoCreator::makeShare()
{
    // The helper lives in the page: the flag only guards a picture asked for while the page is going.
    return std::make_unique<DataTransferManagerHelper>(
        [this, alive = m_alive]() -> QCoro::Task<QByteArray> {
            if (!*alive)
                co_return QByteArray();
            auto render = RenderLogo();
            co_return co_await std::move(render);
        },
        ShareTitle(), qtTrId("LogoCreator_ShareDescription"), qtTrId("LogoCreator_ShareFilename") + QStringLiteral(".png"));
}

QCoro::Task<void> LogoCreator::Share()
{
    m_share->SetTitle(ShareTitle());
    auto shown = m_share->ShowShareUI();
    co_await std::move(shown);
}

QCoro::Task<void> LogoCreator::SaveAsPng()
{
    auto backend = AppServices::Get<IFilePickerBackend>();
    if (!backend)
        co_return;
    VanrikFileSavePicker picker(backend, window(), m_messages);
    picker.Request().startFolder = documentsFolder();
    picker.Request().suggestedFileName = ShareTitle();
    picker.AddFileTypePNG();
    VanrikFileSavePicker::SaveAction write = [this, alive = m_alive](QSaveFile& file) -> QCoro::Task<void> {
        if (!*alive)
            co_return;
        auto render = RenderLogo();
        const QByteArray png = co_await std::move(render);
        if (file.write(png) != png.size())
            throw IOError(file.errorString());
    };
    auto save = picker.PickAndSaveFromAction(write, m_logger);
    co_await std::move(save);
}

QCoro::Task<void> LogoCreator::SaveMetadata()
{
    if (!m_holder)
        co_return;
    auto backend = AppServices::Get<IFilePickerBackend>();
    if (!backend)
        co_return;
    auto holder = m_holder;
    VanrikFileSavePicker picker(backend, window(), m_messages);
    picker.Request().startFolder = documentsFolder();
    picker.Request().suggestedFileName = qtTrId("LogoCreator_MetadataFilename") + QStringLiteral(".json");
    picker.AddFileTypeJSON();
    VanrikFileSavePicker::SaveAction write = [this, alive = m_alive, holder](QSaveFile& file) -> QCoro::Task<void> {
        if (*alive)
            holder->IconMetaData = MakeIconMetaData();
        // UTF-8 without a byte-order mark.
        const QByteArray text = LogoCreatorVM::SerializeIconMetaData(holder->IconMetaData).toUtf8();
        if (file.write(text) != text.size())
            throw IOError(file.errorString());
        co_return;
    };
    auto save = picker.PickAndSaveFromAction(write, m_logger);
    co_await std::move(save);
}

} // namespace vanrik

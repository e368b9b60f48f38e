#include "app/start/NewsFeed.h"

#include "app/AppServices.h"
#include "app/services/CategoryLogger.h"
#include "app/services/INetworkStatusSource.h"
#include "app/controls/VanrikFontIcon.h"
#include "data/model/PictureDecoder.h"
#include "data/service/IVanrikWebLauncher.h"
#include "data/viewmodel/start/NewsFeedVM.h"
#include "utility/FireAndForget.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace vanrik {

namespace {

constexpr int kPictureWidth = 112;
constexpr int kPictureHeight = 72;

// A label that opens its post when clicked, or with Enter or Space while it has the keyboard focus.
class ClickableLabel final : public QLabel
{
public:
    using QLabel::QLabel;
    std::function<void()> clicked;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && clicked)
            clicked();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        if (clicked && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
            clicked();
            event->accept();
            return;
        }
        QLabel::keyPressEvent(event);
    }
    // A label draws no focus frame: the focused link is underlined instead.
    void focusInEvent(QFocusEvent* event) override
    {
        QLabel::focusInEvent(event);
        underline(true);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QLabel::focusOutEvent(event);
        underline(false);
    }

private:
    void underline(bool on)
    {
        QFont f = font();
        f.setUnderline(on);
        setFont(f);
    }
};

// The picture of posts that bring none of their own.
QPixmap placeholderPicture(const QPalette& palette)
{
    QPixmap pixmap(kPictureWidth, kPictureHeight);
    pixmap.fill(palette.color(QPalette::Mid));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.color(QPalette::Highlight));
    painter.drawEllipse(QPointF(kPictureWidth / 2.0, kPictureHeight / 2.0), 18, 18);
    painter.setPen(QPen(palette.color(QPalette::HighlightedText), 3));
    painter.drawLine(QPointF(kPictureWidth / 2.0 - 7, kPictureHeight / 2.0), QPointF(kPictureWidth / 2.0 + 7, kPictureHeight / 2.0));
    painter.drawLine(QPointF(kPictureWidth / 2.0, kPictureHeight / 2.0 - 7), QPointF(kPictureWidth / 2.0, kPictureHeight / 2.0 + 7));
    return pixmap;
}

} // namespace

NewsFeed::NewsFeed(QWidget* parent)
    : NewsFeed(AppServices::Get<NewsFeedVM>(), AppServices::Get<INetworkStatusSource>(),
               AppServices::Get<IVanrikWebLauncher>(), AppServices::Get<CategoryLogger<NewsFeed>>(), parent)
{
}

NewsFeed::NewsFeed(std::shared_ptr<NewsFeedVM> vm, std::shared_ptr<INetworkStatusSource> network,
                   std::shared_ptr<IVanrikWebLauncher> launcher, std::shared_ptr<ILogger> logger, QWidget* parent)
    : QWidget(parent), m_vm(std::move(vm)), m_network(network ? std::move(network) : systemNetworkStatusSource()),
      m_launcher(std::move(launcher)), m_logger(logger ? std::move(logger) : nullLogger())
{
    setObjectName(QStringLiteral("NewsFeed"));
    build();
}

NewsFeed::~NewsFeed() = default;

void NewsFeed::build()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* heading = new QLabel(qtTrId("NewsFeed_Heading"), this);
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    heading->setFont(font);
    column->addWidget(heading);

    m_deactivated = new QLabel(qtTrId("NewsFeed_Deactivated"), this);
    m_deactivated->setObjectName(QStringLiteral("DeactivatedNotice"));
    m_deactivated->setWordWrap(true);
    column->addWidget(m_deactivated);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("NewsProgress"));
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setMaximumHeight(6);
    column->addWidget(m_progress);

    m_failure = new QWidget(this);
    m_failure->setObjectName(QStringLiteral("FailurePanel"));
    auto* failureRow = new QHBoxLayout(m_failure);
    failureRow->setContentsMargins(0, 0, 0, 0);
    auto* failureText = new QLabel(qtTrId("NewsFeed_LoadingFailed"), m_failure);
    failureText->setWordWrap(true);
    auto* retry = new QPushButton(qtTrId("NewsFeed_Retry"), m_failure);
    retry->setObjectName(QStringLiteral("RetryButton"));
    failureRow->addWidget(failureText, 1);
    failureRow->addWidget(retry);
    connect(retry, &QPushButton::clicked, this, &NewsFeed::Retry);
    column->addWidget(m_failure);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("NewsPosts"));
    scroll->setAccessibleName(qtTrId("NewsFeed_Heading"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* host = new QWidget(scroll);
    m_posts = new QVBoxLayout(host);
    m_posts->setContentsMargins(0, 0, 0, 0);
    m_posts->setSpacing(10);
    m_posts->addStretch(1);
    scroll->setWidget(host);
    column->addWidget(scroll, 1);

    m_allPosts = new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::OpenExternal), qtTrId("NewsFeed_AllPosts"), this);
    m_allPosts->setObjectName(QStringLiteral("AllPostsLink"));
    m_allPosts->setFlat(true);
    m_allPosts->setCursor(Qt::PointingHandCursor);
    connect(m_allPosts, &QPushButton::clicked, this, &NewsFeed::OpenAllPosts);
    column->addWidget(m_allPosts, 0, Qt::AlignLeft);

    if (m_vm) {
        m_vmChanged = m_vm->PropertyChanged.connect([this](const QString&) { refreshState(); });
        m_postsChanged = m_vm->BlogPosts().CollectionChanged.connect([this](const auto&) { rebuildPosts(); });
    }
    refreshState();
    rebuildPosts();
}

void NewsFeed::refreshState()
{
    const bool loading = m_vm && m_vm->LoadingNews();
    const bool failed = m_vm && m_vm->LoadingFailed();
    m_progress->setVisible(loading);
    m_failure->setVisible(failed);
    m_allPosts->setVisible(!failed && m_vm && !m_vm->ReadMorePostsUri().isEmpty());
    m_deactivated->setVisible(m_vm && m_vm->NewsFeedDeactivated());
}

QWidget* NewsFeed::makePost(const std::shared_ptr<BlogPost>& post)
{
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("BlogPost"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto open = [this, weak = std::weak_ptr<BlogPost>(post)] {
        const auto p = weak.lock();
        if (p && !p->Url.isEmpty() && m_launcher)
            fireAndForget(m_launcher->OpenWebsiteStatic(p->Url));
    };

    auto* picture = new ClickableLabel(card);
    picture->setObjectName(post->Image ? QStringLiteral("PostPicture") : QStringLiteral("PlaceholderPicture"));
    picture->setFixedSize(kPictureWidth, kPictureHeight);
    picture->setAlignment(Qt::AlignCenter);
    picture->setCursor(Qt::PointingHandCursor);
    picture->clicked = open;
    auto showThumbnail = [this, picture, weak = std::weak_ptr<BlogPost>(post)] {
        const auto p = weak.lock();
        if (!p)
            return;
        if (!p->Image) {
            picture->setPixmap(placeholderPicture(palette()));
            return;
        }
        if (!p->Thumbnail())
            return; // the picture stays empty until it arrives
        // From the network: judged by its header before it is decoded.
        const QPixmap pixmap = QPixmap::fromImage(PictureDecoder::DecodeShown(p->Thumbnail()->RawData()));
        if (pixmap.isNull()) {
            m_logger->LogError(QStringLiteral("Error loading NewsFeed image: {ErrorMessage}"),
                               {QStringLiteral("The picture could not be decoded.")});
            return;
        }
        picture->setPixmap(pixmap.scaled(picture->size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                               .copy(0, 0, kPictureWidth, kPictureHeight));
    };
    showThumbnail();
    m_thumbnails.emplace_back(post->PropertyChanged.connect([showThumbnail](const QString& name) {
        if (name == QLatin1String(BlogPost::kThumbnail))
            showThumbnail();
    }));
    row->addWidget(picture, 0, Qt::AlignTop);

    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    auto* title = new ClickableLabel(post->Title, card);
    title->setObjectName(QStringLiteral("PostTitle"));
    title->setWordWrap(true);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setCursor(Qt::PointingHandCursor);
    title->clicked = open;
    // The title is the post's link for the keyboard: a stop of the tab order, named after the post.
    title->setFocusPolicy(Qt::StrongFocus);
    title->setAccessibleName(post->Title);
    auto* date = new QLabel(post->PublishedFormatted(), card);
    date->setObjectName(QStringLiteral("PostDate"));
    date->setForegroundRole(QPalette::PlaceholderText);
    auto* teaser = new ClickableLabel(post->Teaser, card);
    teaser->setObjectName(QStringLiteral("PostTeaser"));
    teaser->setWordWrap(true);
    teaser->setTextFormat(Qt::PlainText);
    teaser->setCursor(Qt::PointingHandCursor);
    teaser->clicked = open;
    title->setTextFormat(Qt::PlainText);
    text->addWidget(title);
    text->addWidget(date);
    text->addWidget(teaser);
    text->addStretch(1);
    row->addLayout(text, 1);
    return card;
}

void NewsFeed::rebuildPosts()
{
    m_thumbnails.clear();
    while (m_posts->count() > 1) {
        QLayoutItem* item = m_posts->takeAt(0);
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    if (!m_vm)
        return;
    int row = 0;
    for (const auto& post : m_vm->BlogPosts())
        m_posts->insertWidget(row++, makePost(post));
}

void NewsFeed::refresh()
{
    // The refresh keeps its view model: it may still be fetching pictures when the control goes.
    if (m_vm)
        fireAndForget([](std::shared_ptr<NewsFeedVM> vm) -> QCoro::Task<void> { co_await vm->RefreshBlog(); }(m_vm));
}

void NewsFeed::Retry()
{
    refresh();
}

void NewsFeed::OpenAllPosts()
{
    if (m_vm && m_launcher && !m_vm->ReadMorePostsUri().isEmpty())
        fireAndForget(m_launcher->OpenWebsiteStatic(m_vm->ReadMorePostsUri()));
}

void NewsFeed::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    m_networkChanged = m_network->NetworkStatusChanged.connect([this] {
        // Raised from the platform's notification; the refresh runs from the event loop.
        QTimer::singleShot(0, this, [this] { refresh(); });
    });
    refresh();
}

void NewsFeed::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        m_networkChanged = ScopedConnection();
}

} // namespace vanrik

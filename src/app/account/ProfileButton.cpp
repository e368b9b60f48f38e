#include "app/account/ProfileButton.h"

#include "app/AppServices.h"
#include "app/controls/FlagControl.h"
#include "app/controls/ProgressRing.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/services/CategoryLogger.h"
#include "data/model/PictureDecoder.h"
#include "data/service/IAvatarService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/WebsiteAutoLoginService.h"
#include "data/viewmodel/account/ProfileButtonVM.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/ILogger.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace vanrik {

namespace {

constexpr int kPictureSize = 36;

// The picture cut to a circle, as account pictures are shown.
QPixmap roundPicture(const QByteArray& bytes)
{
    const qreal ratio = 2;
    const int side = int(kPictureSize * ratio);
    // The account picture comes from the network: judged by its header, decoded no larger than shown.
    const QImage image = PictureDecoder::DecodeShown(bytes, QSize(side, side) * 2);
    if (image.isNull())
        return QPixmap();
    QPixmap round(side, side);
    round.fill(Qt::transparent);
    QPainter p(&round);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, side, side));
    p.setClipPath(circle);
    const QImage scaled = image.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    p.drawImage(QPoint((side - scaled.width()) / 2, (side - scaled.height()) / 2), scaled);
    p.end();
    round.setDevicePixelRatio(ratio);
    return round;
}

} // namespace

ProfileButton::ProfileButton(QWidget* parent)
    : ProfileButton(AppServices::Require<ProfileButtonVM>(), AppServices::Get<WebsiteAutoLoginService>(),
                    AppServices::Get<IMessageBoxService>(), AppServices::Get<CategoryLogger<ProfileButton>>(), parent)
{
}

ProfileButton::ProfileButton(std::shared_ptr<ProfileButtonVM> vm, std::shared_ptr<WebsiteAutoLoginService> website,
                             std::shared_ptr<IMessageBoxService> messages, std::shared_ptr<ILogger> logger,
                             QWidget* parent)
    : QPushButton(parent), m_vm(std::move(vm)), m_website(std::move(website)), m_messages(std::move(messages)),
      m_logger(logger ? std::move(logger) : nullLogger())
{
    setObjectName(QStringLiteral("ProfileButton"));
    setFlat(true);
    build();
    m_vmChanged = m_vm->PropertyChanged.connect([this](const QString&) { refresh(); });
    connect(this, &QPushButton::clicked, this, [this] { toggleFlyout(); });
    refresh();
}

ProfileButton::~ProfileButton() = default;

QSize ProfileButton::sizeHint() const
{
    return layout() ? layout()->sizeHint() : QPushButton::sizeHint();
}

bool ProfileButton::VisibileIfNotGerman(const QString& region)
{
    return region != QStringLiteral("de-DE");
}

void ProfileButton::build()
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(8);

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("ProfilePicture"));
    m_picture->setFixedSize(kPictureSize, kPictureSize);
    row->addWidget(m_picture);
    m_placeholder = new QLabel(this);
    m_placeholder->setObjectName(QStringLiteral("ProfilePlaceholder"));
    m_placeholder->setFixedSize(kPictureSize, kPictureSize);
    m_placeholder->setAlignment(Qt::AlignCenter);
    m_placeholder->setPixmap(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Contact, 28).pixmap(28, 28));
    row->addWidget(m_placeholder);

    auto* texts = new QVBoxLayout();
    texts->setSpacing(0);
    auto* nameRow = new QHBoxLayout();
    nameRow->setSpacing(6);
    m_userName = new QLabel(this);
    m_userName->setObjectName(QStringLiteral("ProfileUserName"));
    QFont bold = m_userName->font();
    bold.setBold(true);
    m_userName->setFont(bold);
    nameRow->addWidget(m_userName);
    m_flagArea = new QWidget(this);
    m_flagArea->setObjectName(QStringLiteral("ProfileFlagArea"));
    auto* flagLayout = new QHBoxLayout(m_flagArea);
    flagLayout->setContentsMargins(0, 0, 0, 0);
    m_flag = new FlagControl(m_flagArea);
    m_flag->setFixedSize(16, 16);
    flagLayout->addWidget(m_flag);
    nameRow->addWidget(m_flagArea);
    nameRow->addStretch(1);
    texts->addLayout(nameRow);
    m_mail = new QLabel(this);
    m_mail->setObjectName(QStringLiteral("ProfileMail"));
    texts->addWidget(m_mail);
    m_signedOut = new QLabel(qtTrId("ProfileButton_NotSignedIn"), this);
    m_signedOut->setObjectName(QStringLiteral("ProfileSignedOut"));
    texts->addWidget(m_signedOut);
    row->addLayout(texts, 1);

    m_progress = new ProgressRing(this);
    m_progress->setFixedSize(20, 20);
    row->addWidget(m_progress);

    m_flyout = new QMenu(this);
    m_flyout->setObjectName(QStringLiteral("ProfileFlyout"));
    m_signIn = m_flyout->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Contact), qtTrId("ProfileButton_SignIn"));
    m_editProfile =
        m_flyout->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::EditAccount), qtTrId("ProfileButton_EditProfile"));
    m_refresh = m_flyout->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Refresh), qtTrId("ProfileButton_Refresh"));
    m_signOut = m_flyout->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Cancel), qtTrId("ProfileButton_SignOut"));
    connect(m_signIn, &QAction::triggered, this, [this] {
        m_flyout->hide();
        Q_EMIT LoginViewRequested(false);
    });
    connect(m_editProfile, &QAction::triggered, this, [this] {
        m_flyout->hide();
        fireAndForget(EditProfile());
    });
    connect(m_refresh, &QAction::triggered, this, [this] {
        m_flyout->hide();
        fireAndForget(RefreshAvatar());
    });
    connect(m_signOut, &QAction::triggered, this, [this] {
        m_flyout->hide();
        Q_EMIT LogoutRequested();
    });
}

void ProfileButton::refresh()
{
    const VanrikImagePtr avatar = m_vm->Avatar();
    QPixmap picture = avatar ? roundPicture(avatar->RawData()) : QPixmap();
    m_picture->setPixmap(picture);
    m_picture->setVisible(!picture.isNull());
    m_placeholder->setVisible(picture.isNull());

    const bool loggedIn = m_vm->LoggedIn();
    const QString name = m_vm->UserName();
    m_userName->setText(name);
    m_userName->setVisible(!name.isEmpty());
    m_flag->SetCountry(m_vm->Country());
    m_flagArea->setVisible(!name.isEmpty() && VisibileIfNotGerman(m_vm->Country()));
    m_mail->setText(m_vm->LoginMail());
    m_mail->setVisible(!m_vm->LoginMail().isEmpty());
    m_signedOut->setVisible(!loggedIn);
    m_progress->setVisible(m_vm->LoadingInProgress());
    // A reader hears what the button shows: the planner's name and mail, or that nobody is signed in.
    QStringList shown;
    for (const QLabel* label : {m_userName, m_mail, m_signedOut})
        if (!label->isHidden() && !label->text().isEmpty())
            shown << label->text();
    setAccessibleName(shown.join(QStringLiteral(", ")));

    m_signIn->setVisible(!loggedIn);
    m_editProfile->setVisible(loggedIn);
    m_refresh->setVisible(m_vm->ShowRefreshButtonAndLoggedIn());
    m_signOut->setVisible(loggedIn);
    updateGeometry();
}

void ProfileButton::toggleFlyout()
{
    if (m_flyout->isVisible()) {
        m_flyout->hide();
        return;
    }
    m_flyout->popup(mapToGlobal(QPoint(0, height())));
}

QCoro::Task<void> ProfileButton::guarded(QCoro::Task<void> action)
{
    QPointer<ProfileButton> self(this);
    auto messages = m_messages;
    auto logger = m_logger;
    bool failed = false;
    try {
        co_await std::move(action);
    } catch (const std::exception& e) {
        logger->LogError(QStringLiteral("The account action failed."), {}, &e);
        failed = true;
    }
    if (failed && messages) {
        auto showing = messages->Show(qtTrId("ProfileButton_ActionFailed"));
        co_await std::move(showing);
    }
}

QCoro::Task<void> ProfileButton::EditProfile()
{
    auto website = m_website;
    auto opening = [](std::shared_ptr<WebsiteAutoLoginService> service) -> QCoro::Task<void> {
        if (!service)
            throw InvalidOperationError(QStringLiteral("The website auto-login is not available."));
        auto opened = service->OpenWebsiteWithAutoLogin(WebsiteTarget::Account, QStringLiteral("profile-edit-profile"));
        co_await std::move(opened);
    }(website);
    auto running = guarded(std::move(opening));
    co_await std::move(running);
}

QCoro::Task<void> ProfileButton::RefreshAvatar()
{
    auto avatar = m_vm->AvatarService();
    if (!avatar)
        co_return;
    auto refreshing = avatar->RefreshAsync({});
    auto running = guarded(std::move(refreshing));
    co_await std::move(running);
}

} // namespace vanrik

#include "app/controls/ScannerButton.h"

#include "app/AppServices.h"
#include "app/controls/GlyphIcon.h"
#include "app/controls/IVanrikWebView.h"
#include "app/controls/VanrikWebViewFactory.h"
#include "app/controls/WebViewExtensions.h"
#include "app/services/CategoryLogger.h"
#include "data/json/VanrikDudazaJsonContext.h"
#include "utility/ILogger.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vanrik {

namespace {

// What the pop-up takes where the screen has room for it.
constexpr QSize kFlyoutSize(420, 360);

// The button with its open pop-up as its last child.
class AccessibleScannerButton : public QAccessibleWidget
{
public:
    explicit AccessibleScannerButton(ScannerButton* button) : QAccessibleWidget(button) {}

    int childCount() const override { return QAccessibleWidget::childCount() + (flyoutShown() ? 1 : 0); }
    QAccessibleInterface* child(int index) const override
    {
        if (flyoutShown() && index == QAccessibleWidget::childCount())
            return QAccessible::queryAccessibleInterface(button()->Flyout());
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child && child->object() == button()->Flyout())
            return flyoutShown() ? QAccessibleWidget::childCount() : -1;
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    ScannerButton* button() const { return static_cast<ScannerButton*>(widget()); }
    bool flyoutShown() const { return button()->Flyout() && button()->Flyout()->isVisible(); }
};

// The pop-up, a dialog whose parent is its button.
class AccessibleScannerFlyout : public QAccessibleWidget
{
public:
    explicit AccessibleScannerFlyout(QWidget* flyout) : QAccessibleWidget(flyout, QAccessible::Dialog) {}

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(widget()->parentWidget());
    }
};

// Origins are compared whole and ordinally, a trailing "/" aside: the browser reports them without it.
QStringView withoutTrailingSlash(QStringView origin)
{
    return origin.endsWith(u'/') ? origin.chopped(1) : origin;
}

} // namespace

ScannerButton::ScannerButton(QWidget* parent)
    : ScannerButton(nullptr, VanrikWebViewFactory::TrustedOrigin(), AppServices::Get<CategoryLogger<ScannerButton>>(),
                    parent)
{
}

ScannerButton::ScannerButton(std::unique_ptr<IVanrikWebView> webView, QString trustedOrigin,
                             std::shared_ptr<ILogger> logger, QWidget* parent)
    : QWidget(parent), m_webView(std::move(webView)), m_trustedOrigin(std::move(trustedOrigin)),
      m_logger(logger ? std::move(logger) : nullLogger())
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("ScanButton"));
    m_button->setToolTip(qtTrId("ScannerButton_Scan"));
    m_button->setAutoRaise(false);
    auto* inner = new QHBoxLayout(m_button);
    inner->setContentsMargins(8, 4, 8, 4);
    m_icon = new GlyphIcon(QString(QChar(GlyphIcon::Scanner)), m_button);
    m_icon->setObjectName(QStringLiteral("Icon"));
    m_icon->setFixedSize(16, 16);
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_labelText = new QLabel(m_button);
    m_labelText->setObjectName(QStringLiteral("Label"));
    m_labelText->setAttribute(Qt::WA_TransparentForMouseEvents);
    inner->addWidget(m_icon);
    inner->addWidget(m_labelText);
    layout->addWidget(m_button);
    SetLabel(m_label);
    connect(m_button, &QToolButton::clicked, this, [this] { openFlyout(); });

    m_flyout = new QFrame(this, Qt::Popup);
    m_flyout->setObjectName(QStringLiteral("ScannerFlyout"));
    m_flyout->setFrameShape(QFrame::StyledPanel);
    m_flyout->setAccessibleName(qtTrId("ScannerButton_Scan"));
    auto* flyoutLayout = new QVBoxLayout(m_flyout);
    flyoutLayout->setContentsMargins(4, 4, 4, 4);
    m_flyout->resize(kFlyoutSize);
    m_flyout->installEventFilter(this);
    if (m_webView)
        attachWebView();
}

IVanrikWebView& ScannerButton::WebView()
{
    return ensureWebView();
}

IVanrikWebView& ScannerButton::ensureWebView()
{
    if (!m_webView) {
        m_webView = VanrikWebViewFactory::Create();
        attachWebView();
    }
    return *m_webView;
}

void ScannerButton::attachWebView()
{
    if (QWidget* view = m_webView->Widget()) {
        // The keys go into the page through its view, which a reader then hears by name.
        view->setAccessibleName(qtTrId("ScannerButton_Scan"));
        m_flyout->layout()->addWidget(view);
    }
    m_messageConnection = m_webView->WebMessageReceived.connect([this](const QString& text) { webMessageReceived(text); });
    m_permissionConnection =
        m_webView->PermissionRequested.connect([this](WebViewPermissionRequest& r) { permissionRequested(r); });
}

ScannerButton::~ScannerButton()
{
    m_messageConnection.disconnect();
    m_permissionConnection.disconnect();
    m_flyout->removeEventFilter(this);
}

void ScannerButton::SetIsScanEnabled(bool value)
{
    m_scanEnabled = value;
    m_button->setEnabled(value);
}

void ScannerButton::SetLabel(const NText& value)
{
    m_label = value;
    m_labelText->setText(value.value_or(QString()));
    m_labelText->setVisible(!isNullOrWhiteSpace(value));
    refreshName();
    // The tool button sizes itself for an icon; the row of icon and label decides here.
    m_button->setMinimumSize(m_button->layout()->sizeHint());
}

// A reader hears the visible label, or what the tool tip says when the button shows only its icon.
void ScannerButton::refreshName()
{
    m_button->setAccessibleName(isNullOrWhiteSpace(m_label) ? qtTrId("ScannerButton_Scan") : m_label->trimmed());
}

bool ScannerButton::IsFlyoutOpen() const
{
    return m_flyout->isVisible();
}

void ScannerButton::openFlyout()
{
    if (m_flyout->isVisible())
        return;
    ensureWebView();
    const QRect button(m_button->mapToGlobal(QPoint(0, 0)), m_button->size());
    QScreen* screen = QGuiApplication::screenAt(button.center());
    if (!screen)
        screen = m_button->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(button.topLeft(), kFlyoutSize);
    m_flyout->setGeometry(FlyoutGeometry(button, kFlyoutSize, available));
    m_flyout->show();
    // Keys and the reader go into the page at once: its status and its cancel button.
    if (QWidget* view = ensureWebView().Widget())
        view->setFocus(Qt::PopupFocusReason);
}

QAccessibleInterface* ScannerButton::AccessibleFactory(const QString& className, QObject* object)
{
    if (auto* button = qobject_cast<ScannerButton*>(object);
        button && className == QLatin1String(ScannerButton::staticMetaObject.className()))
        return new AccessibleScannerButton(button);
    auto* flyout = qobject_cast<QFrame*>(object);
    if (flyout && className == QLatin1String("QFrame") && flyout->windowType() == Qt::Popup
        && qobject_cast<ScannerButton*>(flyout->parentWidget()))
        return new AccessibleScannerFlyout(flyout);
    return nullptr;
}

QRect ScannerButton::FlyoutGeometry(const QRect& button, QSize size, const QRect& available)
{
    size = size.boundedTo(available.size());
    const int roomBelow = available.bottom() - button.bottom();
    const int roomAbove = button.top() - available.top();
    int y = button.bottom() + 1;
    if (size.height() > roomBelow)
        y = size.height() <= roomAbove || roomAbove > roomBelow ? button.top() - size.height() : y;
    int x = button.left();
    if (x + size.width() > available.right() + 1)
        x = button.right() + 1 - size.width();
    x = std::clamp(x, available.left(), available.right() + 1 - size.width());
    y = std::clamp(y, available.top(), available.bottom() + 1 - size.height());
    return QRect(QPoint(x, y), size);
}

bool ScannerButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_flyout) {
        if (event->type() == QEvent::Show)
            flyoutOpened();
        else if (event->type() == QEvent::Hide)
            flyoutClosed();
    }
    return QWidget::eventFilter(watched, event);
}

void ScannerButton::flyoutOpened()
{
    // The page loads with the first opening; it reports "ready" when it can take actions.
    if (!m_navigated && !m_trustedOrigin.isEmpty()) {
        m_navigated = true;
        ensureWebView().Navigate(QUrl(withoutTrailingSlash(m_trustedOrigin).toString() + kScannerPath.toString()));
    }
    m_scanRequested = true;
    startScanning();
}

void ScannerButton::flyoutClosed()
{
    m_scanRequested = false;
    stopScanning();
}

void ScannerButton::startScanning()
{
    if (m_scannerReady && !ensureWebView().WebViewCrashed()) {
        m_startPending = false;
        post(QStringLiteral("start"));
    } else {
        m_startPending = true;
    }
}

void ScannerButton::stopScanning()
{
    m_startPending = false;
    if (m_scannerReady && m_webView && !m_webView->WebViewCrashed())
        post(QStringLiteral("stop"));
}

void ScannerButton::post(const QString& action)
{
    const VanrikWebViewMessage message{kTarget.toString(), QStringLiteral("action"), action};
    WebViewExtensions::SafePostWebMessageAsJson(ensureWebView(), VanrikDudazaJsonContext::ToJson(message), *m_logger);
}

void ScannerButton::webMessageReceived(const QString& text)
{
    // Outside input: only a well-formed message for the scanner is read; the reader logs a broken one.
    if (const auto message = VanrikDudazaJsonContext::TryGetTargetedMessage(text, kTarget, *m_logger))
        handle(*message);
}

void ScannerButton::handle(const VanrikWebViewMessage& message)
{
    const QString& type = message.MessageType;
    if (type == u"ready") {
        m_scannerReady = true;
        if (m_startPending && m_scanRequested)
            startScanning();
    } else if (type == u"result") {
        if (!message.Message)
            return;
        Q_EMIT ScanCompleted(this, ScanCompletedEventArgs{*message.Message});
        m_flyout->hide();
    } else if (type == u"cancel") {
        m_flyout->hide();
    } else if (type == u"error") {
        m_logger->LogWarning(QStringLiteral("Scanner reported a startup error."));
    }
}

void ScannerButton::permissionRequested(WebViewPermissionRequest& request)
{
    if (request.Kind != WebViewPermissionKind::Camera || m_trustedOrigin.isEmpty())
        return;
    if (withoutTrailingSlash(request.Origin) != withoutTrailingSlash(m_trustedOrigin))
        return;
    request.State = WebViewPermissionState::Allow;
    request.Handled = true;
}

} // namespace vanrik

#pragma once

#include "app/controls/ScanCompletedEventArgs.h"
#include "app/controls/WebViewPermissionRequest.h"
#include "utility/NText.h"
#include "utility/Signal.h"

#include <QWidget>

#include <memory>

class QAccessibleInterface;
class QFrame;
class QLabel;
class QToolButton;

namespace vanrik {

class GlyphIcon;
class ILogger;
class IVanrikWebView;
struct VanrikWebViewMessage;

// Reads a code with the camera: the button opens a pop-up with the web client's scanner page, which does the
// camera work and reports the result by web message. The page's readiness is remembered for the control's life.
class ScannerButton : public QWidget
{
    Q_OBJECT

public:
    static constexpr QStringView kTarget = u"scanner";
    static constexpr QStringView kScannerPath = u"/scanner";

    // The program's registered web view and its logger for this control; without a web view in the second form
    // the registered one is used, without a logger nothing is logged. The registered web view is made when the
    // scanner is first opened (or asked for): it starts the browser engine, which a project's page should not
    // wait for as it opens.
    explicit ScannerButton(QWidget* parent = nullptr);
    ScannerButton(std::unique_ptr<IVanrikWebView> webView, QString trustedOrigin, std::shared_ptr<ILogger> logger,
                  QWidget* parent = nullptr);
    ~ScannerButton() override;

    bool IsScanEnabled() const { return m_scanEnabled; }
    void SetIsScanEnabled(bool value);
    NText Label() const { return m_label; }
    void SetLabel(const NText& value);

    QToolButton* Button() const { return m_button; }
    QLabel* LabelText() const { return m_labelText; }
    QFrame* Flyout() const { return m_flyout; }
    bool IsFlyoutOpen() const;
    IVanrikWebView& WebView();

    // Where the pop-up of the given size opens for a button at `button` (global coordinates): below the button,
    // else above it, its left edge on the button's, else its right edge; always inside `available`, the screen's
    // available area, shrunk to it when larger.
    static QRect FlyoutGeometry(const QRect& button, QSize size, const QRect& available);

    // For QAccessible::installFactory. A pop-up window is no child of the application to a reader; while open the
    // scanner's pop-up is a child of its button, so that its page can be found and read.
    static QAccessibleInterface* AccessibleFactory(const QString& className, QObject* object);

Q_SIGNALS:
    void ScanCompleted(vanrik::ScannerButton* sender, const vanrik::ScanCompletedEventArgs& args);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The web view in the pop-up, made when first needed.
    IVanrikWebView& ensureWebView();
    void attachWebView();
    void openFlyout();
    void flyoutOpened();
    void flyoutClosed();
    void startScanning();
    void stopScanning();
    void post(const QString& action);
    void webMessageReceived(const QString& text);
    void permissionRequested(WebViewPermissionRequest& request);
    void handle(const VanrikWebViewMessage& message);
    void refreshName();

    std::unique_ptr<IVanrikWebView> m_webView;
    QString m_trustedOrigin;
    std::shared_ptr<ILogger> m_logger;
    bool m_scannerReady = false;
    bool m_startPending = false;
    bool m_scanRequested = false;
    bool m_navigated = false;
    bool m_scanEnabled = true;
    NText m_label;
    QToolButton* m_button = nullptr;
    GlyphIcon* m_icon = nullptr;
    QLabel* m_labelText = nullptr;
    QFrame* m_flyout = nullptr;
    ScopedConnection m_messageConnection;
    ScopedConnection m_permissionConnection;
};

} // namespace vanrik

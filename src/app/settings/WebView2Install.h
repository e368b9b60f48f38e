#pragma once

#include "utility/NText.h"

#include <QUrl>
#include <QWidget>

class QPushButton;

namespace vanrik {

class IVanrikWebLauncher;

// Stands in for a web view that cannot show its page: the page opens in the browser instead. The browser engine
// ships with the program, so there is nothing to download and that button stays hidden.
class WebView2Install : public QWidget
{
    Q_OBJECT
public:
    WebView2Install(std::optional<QUrl> pageAddress, NText pageTitle, QWidget* parent = nullptr);

    // "Open in browser", or "Open <title> in browser" with a title.
    QString PageTitleOpenInBrowser() const;
    QPushButton* DownloadButton() const { return m_download; }
    QPushButton* OpenInBrowserButton() const { return m_open; }

private:
    std::optional<QUrl> m_address;
    NText m_title;
    QPushButton* m_download = nullptr;
    QPushButton* m_open = nullptr;
};

// Whether web views can show their pages, and the stand-in that takes a panel's place when they cannot.
class WebView2Helper
{
public:
    // The engine comes with the program.
    static bool IsWebView2Installed() { return true; }
    // Puts a new stand-in for the page into the panel in place of all its children.
    static WebView2Install* ShowWebView2NotInstalledMessage(std::optional<QUrl> pageAddress, NText pageTitle, QWidget* panel);
};

} // namespace vanrik

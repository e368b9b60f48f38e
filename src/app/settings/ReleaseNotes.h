#pragma once

#include "app/navigation/Page.h"

#include <QUrl>
#include <memory>

class QLabel;
class QPushButton;

namespace vanrik {

class ILogger;
class IPolicySettingsService;
class IVanrikWebView;

// What is new: the release-notes page of the web client with the installed version, two refresh buttons and a
// link to the notes on the maker's site. Off under the administrator's policy.
class ReleaseNotes : public Page
{
    Q_OBJECT
public:
    explicit ReleaseNotes(QWidget* parent = nullptr);
    ~ReleaseNotes() override;

    // "ReleaseNotes_UsedVersion" and the installed version in its short form.
    QString VersionString() const;
    QWidget* RootPanel() const { return m_root; }
    IVanrikWebView* WebView() const { return m_webView.get(); }
    // The notes on the maker's site; empty without a site.
    QUrl ReleaseNotesPage() const;
    // Takes every child out of the root panel, so that the browser goes with the window.
    void ReleaseContent();
    void Refresh();

protected:
    void OnNavigatedFrom(const NavigationEventArgs& e) override;

private:
    void onLoaded();

    std::shared_ptr<IPolicySettingsService> m_policies;
    std::shared_ptr<ILogger> m_logger;
    QWidget* m_root = nullptr;
    std::unique_ptr<IVanrikWebView> m_webView;
    bool m_disabled = false;
};

} // namespace vanrik

#pragma once

#include "app/views/Page.h"

#include <memory>

namespace vanrik {

class IVanrikWebView;

// The release notes, shown in an embedded browser inside the page's root panel.
class ReleaseNotes : public Page
{
    Q_OBJECT
public:
    explicit ReleaseNotes(QWidget* parent = nullptr);
    ~ReleaseNotes() override;

    QWidget* RootPanel() const { return m_root; }
    // Takes every child out of the root panel, so that the browser goes with the window.
    void ReleaseContent();

private:
    QWidget* m_root = nullptr;
    std::unique_ptr<IVanrikWebView> m_webView;
};

} // namespace vanrik

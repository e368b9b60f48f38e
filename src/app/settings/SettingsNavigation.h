#pragma once

#include "app/navigation/IDisposablePage.h"
#include "app/navigation/NavigationPage.h"
#include "utility/Signal.h"

namespace vanrik {

// The settings window: the application settings, the release notes, support and the about pages.
class SettingsNavigation : public NavigationPage, public IDisposablePage
{
    Q_OBJECT
public:
    static constexpr qint64 kWindowId = 94543;

    explicit SettingsNavigation(QWidget* parent = nullptr);
    ~SettingsNavigation() override;

    qint64 WindowId() const override { return kWindowId; }
    QListWidget* Menu() const { return m_navMenu; }
    vanrik::Frame* ContentFrame() const { return m_contentFrame; }
    QWidget* BackButton() const { return m_back; }
    // Releases the release notes' web view with the window.
    void Dispose() override;

private:
    QWidget* m_back = nullptr;
    ScopedConnection m_navigationFailed;
};

} // namespace vanrik

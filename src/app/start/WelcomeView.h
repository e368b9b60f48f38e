#pragma once

#include "app/navigation/IWindowAwarePage.h"
#include "app/navigation/Page.h"

#include <functional>

class QPushButton;

namespace vanrik {

class BrandBackground;
class IAppSettings;
class Logo;

// Shown once at the first start: what the program is for, and the way on.
class WelcomeView : public Page, public IWindowAwarePage
{
    Q_OBJECT
public:
    explicit WelcomeView(QWidget* parent = nullptr);

    VanrikWindow* CurrentWindow() const override { return m_window; }
    void SetCurrentWindow(VanrikWindow* window) override { m_window = window; }
    QPushButton* ContinueButton() const { return m_continue; }
    QPushButton* SignInButton() const { return m_signIn; }
    vanrik::Logo* BrandLogo() const { return m_logo; }
    vanrik::BrandBackground* Background() const { return m_background; }

    // The sign-in page runs the start chain's next step once signed in.
    void SignIn();
    void ContinueWithoutSignIn();

protected:
    void OnNavigatedTo(const NavigationEventArgs& e) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::shared_ptr<IAppSettings> m_settings;
    std::function<void()> m_continuation;
    VanrikWindow* m_window = nullptr;
    QPushButton* m_continue;
    QPushButton* m_signIn;
    vanrik::Logo* m_logo;
    vanrik::BrandBackground* m_background;
};

} // namespace vanrik

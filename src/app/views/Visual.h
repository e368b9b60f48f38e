#pragma once

#include "app/views/IWindowAwarePage.h"
#include "app/views/Page.h"
#include "data/service/OpenProjectMessage.h"
#include "utility/Signal.h"

#include <QCoroTask>

class QLabel;

namespace vanrik {

class AuxWindowInstanceManager;
class BackstageContainer;
class MainMenu;
struct OpenWindowEventArgs;

// The project page: opens (or creates) the project of its parameter in the scope the shell made for it;
// when the open gives up it records the outcome in the request and goes back to the start page.
class Visual : public Page, public IWindowAwarePage
{
    Q_OBJECT
public:
    explicit Visual(QWidget* parent = nullptr);
    ~Visual() override;

    VanrikWindow* CurrentWindow() const override { return m_window; }
    void SetCurrentWindow(VanrikWindow* window) override { m_window = window; }
    const OpenProjectMessage& Message() const { return m_message; }
    bool IsProjectOpen() const { return m_open; }
    // The project's commands; none until the project is open.
    vanrik::MainMenu* Menu() const { return m_menu; }
    BackstageContainer* Backstage() const { return m_backstage; }
    // Opens the backstage.
    void ShowBackstage();

Q_SIGNALS:
    // The open has ended, successfully or not.
    void OpenFinished(bool success);

protected:
    void OnNavigatedTo(const NavigationEventArgs& e) override;
    void OnNavigatedFrom(const NavigationEventArgs& e) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> open();
    void onOpeningWindow(const OpenWindowEventArgs& e);
    void addCommands();
    // Closes the project's windows and stops taking window requests.
    void CleanupWindow();

    VanrikWindow* m_window = nullptr;
    OpenProjectMessage m_message;
    QLabel* m_heading;
    QLabel* m_details;
    bool m_open = false;
    QWidget* m_commandRow;
    vanrik::MainMenu* m_menu = nullptr;
    BackstageContainer* m_backstage = nullptr;
    std::shared_ptr<AuxWindowInstanceManager> m_windows;
    ScopedConnection m_openingWindow;
};

} // namespace vanrik

#pragma once

#include <any>

#include "app/services/CategoryLogger.h"
#include "app/windows/TitleBarState.h"
#include "app/windows/VanrikWindow.h"

#include <QCoroTask>
#include <QPointer>
#include <functional>
#include <memory>

class QLabel;

namespace vanrik {

class Frame;
class IAppSettings;
class IMessageBoxService;
class IPolicySettingsService;
class ModalPopupWindow;
class UpdaterViewModel;
class VanrikProgressBar;

// The one main window of a process: a title row and the content frame in which the first-run pages, the
// start page and the project page follow each other. Its first show starts the first-run chain.
class MainWindow : public VanrikWindow
{
    Q_OBJECT
public:
    static constexpr int kTitleRowHeight = 32;

    MainWindow(std::shared_ptr<CategoryLogger<MainWindow>> logger,
               std::shared_ptr<IThemeSelectionService> themeSelectionService, std::shared_ptr<IAppSettings> settings,
               std::shared_ptr<IMessageBoxService> messageBox, std::shared_ptr<IPolicySettingsService> policies);
    ~MainWindow() override;

    // The stored title when it is not blank, else the window's own title.
    QString VanrikBindableTitle() const;
    void SetVanrikBindableTitle(const QString& title);
    vanrik::TitleBarState TitleBarState() const { return m_titleBarState; }
    void SetTitleBarState(vanrik::TitleBarState state);
    QString SelectedProject() const { return m_selectedProject; }
    void SetSelectedProject(const QString& path);
    bool ShowVanrikCommentsTeaching() const { return m_showCommentsTeaching; }
    void SetShowVanrikCommentsTeaching(bool value);

    Frame* ContentFrame() const { return m_contentFrame; }
    QWidget* TitleRow() const { return m_titleRow; }
    QLabel* AlternativeTitleArea() const { return m_alternativeTitle; }
    bool IsClosed() const { return m_closed; }

    // The blocking pop-up while an update installs, over the shown page; it follows the updater.
    void ShowUpdateOverlay();
    void CloseUpdateOverlay();
    ModalPopupWindow* UpdateOverlay() const;
    VanrikProgressBar* UpdateProgressBar() const;
    const std::shared_ptr<vanrik::UpdaterViewModel>& UpdaterViewModel() const { return m_updater; }

Q_SIGNALS:
    // The window became the active window (not raised when it is deactivated).
    void Activated();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void onFirstActivation();
    void updateTitleForeground();
    void showFirstRunDisclaimer();
    void showWelcome();
    void showProjectView();
    // The start pages are the start feature's; the window reaches them by name through the page registry.
    void showStartPage(const QString& name, std::any parameter);
    QCoro::Task<void> askBeforeClosing();

    std::shared_ptr<CategoryLogger<MainWindow>> m_logger;
    std::shared_ptr<IAppSettings> m_settings;
    std::shared_ptr<IMessageBoxService> m_messageBox;
    std::shared_ptr<IPolicySettingsService> m_policies;
    std::shared_ptr<vanrik::UpdaterViewModel> m_updater;

    QString m_title;
    vanrik::TitleBarState m_titleBarState = vanrik::TitleBarState::Regular;
    QString m_selectedProject;
    bool m_showCommentsTeaching = false;
    bool m_active = false;
    bool m_firstActivationDone = false;
    bool m_kioskApplied = false;
    bool m_closed = false;
    bool m_closeConfirmed = false;
    bool m_asking = false;

    QWidget* m_titleRow;
    QLabel* m_titleText;
    QLabel* m_alternativeTitle;
    Frame* m_contentFrame;
    QPointer<ModalPopupWindow> m_updateOverlay;
    QPointer<VanrikProgressBar> m_updateProgress;
    ScopedConnection m_updaterChanged;
    ScopedConnection m_navigationFailed;
    ScopedConnection m_themeChanged;
};

} // namespace vanrik

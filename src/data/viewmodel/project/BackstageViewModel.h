#pragma once

#include "utility/Signal.h"
#include "utility/ViewModelBase.h"

#include <QCoroTask>
#include <memory>
#include <vector>

namespace vanrik {

class IAppSettings;
class ILoginService;
class IOpenDudazaWindowService;
class IProjectInfo;
class VisualModel;

// The backstage of a project window: the project's and the application's own actions. Each action asks for its
// window and then closes the backstage.
class BackstageViewModel : public ViewModelBase
{
public:
    static constexpr const char* ShowBackstageProperty = "ShowBackstage";
    static constexpr const char* IsBackstageFocusedProperty = "IsBackstageFocused";
    static constexpr const char* ShowSavingHelpProperty = "ShowSavingHelp";
    static constexpr const char* ShowCreateBackupButtonProperty = "ShowCreateBackupButton";
    static constexpr const char* SavingTeachingHiddenSetting = "SavingTeachingHidden";

    // The login service may be missing (no account services): logging out then only leaves the project.
    BackstageViewModel(std::shared_ptr<IOpenDudazaWindowService> windows, std::shared_ptr<VisualModel> model,
                       std::shared_ptr<IAppSettings> settings, std::shared_ptr<IProjectInfo> projectInfo,
                       std::shared_ptr<ILoginService> login);
    ~BackstageViewModel() override;

    bool ShowBackstage() const;
    void SetShowBackstage(bool value);
    bool IsBackstageFocused() const { return m_focused; }
    bool ShowSavingHelp() const;
    bool ShowCreateBackupButton() const;
    bool InQuilletMode() const;
    const std::shared_ptr<IProjectInfo>& ProjectInfo() const { return m_projectInfo; }
    const std::shared_ptr<ILoginService>& LoginService() const { return m_login; }
    const std::shared_ptr<IAppSettings>& Settings() const { return m_settings; }

    QCoro::Task<void> OpenSettings();
    QCoro::Task<void> OpenReleasenotes();
    QCoro::Task<void> OpenSupportWindow();
    QCoro::Task<void> OpenHelpWindow();
    QCoro::Task<void> OpenAboutWindow();
    QCoro::Task<void> OpenProjectPropertiesWindow();
    QCoro::Task<void> OpenNewProjGuide();
    QCoro::Task<void> Logout();
    // The saving help card goes for good (for this user, in every project).
    void HideSavingHelp();

private:
    QCoro::Task<void> thenClose(QCoro::Task<void> request);

    std::shared_ptr<IOpenDudazaWindowService> m_windows;
    std::shared_ptr<VisualModel> m_model;
    std::shared_ptr<IAppSettings> m_settings;
    std::shared_ptr<IProjectInfo> m_projectInfo;
    std::shared_ptr<ILoginService> m_login;
    bool m_focused = false;
    std::vector<ScopedConnection> m_connections;
};

} // namespace vanrik

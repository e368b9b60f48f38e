#include "data/viewmodel/project/BackstageViewModel.h"

#include "data/service/ILoginService.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/service/IProjectInfo.h"
#include "data/settings/IAppSettings.h"
#include "data/viewmodel/project/VisualModel.h"

namespace vanrik {

BackstageViewModel::BackstageViewModel(std::shared_ptr<IOpenDudazaWindowService> windows,
                                       std::shared_ptr<VisualModel> model, std::shared_ptr<IAppSettings> settings,
                                       std::shared_ptr<IProjectInfo> projectInfo, std::shared_ptr<ILoginService> login)
    : m_windows(std::move(windows)), m_model(std::move(model)), m_settings(std::move(settings)),
      m_projectInfo(std::move(projectInfo)), m_login(std::move(login))
{
    if (m_model) {
        m_focused = m_model->ShowBackstage();
        m_connections.emplace_back(m_model->PropertyChanged.connect([this](const QString& name) {
            if (name != QLatin1String(VisualModel::ShowBackstageProperty))
                return;
            Set(m_focused, m_model->ShowBackstage(), IsBackstageFocusedProperty);
            OnPropertyChanged(ShowBackstageProperty);
            OnPropertyChanged(ShowSavingHelpProperty);
        }));
    }
    if (m_projectInfo) {
        m_connections.emplace_back(m_projectInfo->PropertyChanged.connect([this](const QString& name) {
            if (name != QLatin1String(IProjectInfo::InViewerModeProperty))
                return;
            OnPropertyChanged(ShowSavingHelpProperty);
            OnPropertyChanged(ShowCreateBackupButtonProperty);
        }));
    }
}

BackstageViewModel::~BackstageViewModel() = default;

bool BackstageViewModel::ShowBackstage() const
{
    return m_model && m_model->ShowBackstage();
}

void BackstageViewModel::SetShowBackstage(bool value)
{
    if (m_model)
        m_model->SetShowBackstage(value);
}

bool BackstageViewModel::ShowSavingHelp() const
{
    const bool hidden = m_settings && m_settings->Get(QString::fromLatin1(SavingTeachingHiddenSetting), false);
    return !hidden && ShowCreateBackupButton();
}

bool BackstageViewModel::ShowCreateBackupButton() const
{
    return !(m_projectInfo && m_projectInfo->InViewerMode());
}

bool BackstageViewModel::InQuilletMode() const
{
    return m_projectInfo && m_projectInfo->InQuilletMode();
}

QCoro::Task<void> BackstageViewModel::thenClose(QCoro::Task<void> request)
{
    co_await std::move(request);
    SetShowBackstage(false);
}

QCoro::Task<void> BackstageViewModel::OpenSettings()
{
    return thenClose(m_windows->OpenSettingsWindow());
}

QCoro::Task<void> BackstageViewModel::OpenReleasenotes()
{
    return thenClose(m_windows->OpenReleaseNotes());
}

QCoro::Task<void> BackstageViewModel::OpenSupportWindow()
{
    return thenClose(m_windows->OpenSupportWindow());
}

QCoro::Task<void> BackstageViewModel::OpenHelpWindow()
{
    return thenClose(m_windows->OpenHelpPage(InQuilletMode()));
}

QCoro::Task<void> BackstageViewModel::OpenAboutWindow()
{
    return thenClose(m_windows->OpenAboutPage());
}

QCoro::Task<void> BackstageViewModel::OpenProjectPropertiesWindow()
{
    return thenClose(m_windows->OpenPropertiesPage());
}

QCoro::Task<void> BackstageViewModel::OpenNewProjGuide()
{
    return thenClose(m_windows->OpenNewProjGuide(InQuilletMode()));
}

QCoro::Task<void> BackstageViewModel::Logout()
{
    if (m_login)
        co_await m_login->Logout();
}

void BackstageViewModel::HideSavingHelp()
{
    if (m_settings) {
        m_settings->Set(QString::fromLatin1(SavingTeachingHiddenSetting), true);
        m_settings->Save();
    }
    OnPropertyChanged(ShowSavingHelpProperty);
}

} // namespace vanrik

#pragma once

#include "utility/Signal.h"

#include <QCoroTask>
#include <QWidget>
#include <memory>
#include <vector>

class QFrame;
class QLabel;
class QMenu;
class QPushButton;

namespace vanrik {

class BackstageViewModel;
class CreateBackup;
class CreateBackupVM;
class IProjectInfo;
class InfoPanel;
class RoundBackButton;

// The backstage's buttons: settings, help, project properties, closing the project or the program, the backup of
// the project file and, once, a card about saving. Its buttons work only while the backstage is shown.
class BackstageView : public QWidget
{
    Q_OBJECT
public:
    // Without view models the view resolves the open project's.
    explicit BackstageView(std::shared_ptr<BackstageViewModel> viewModel = nullptr,
                           std::shared_ptr<CreateBackupVM> backup = nullptr, QWidget* parent = nullptr);
    ~BackstageView() override;

    const std::shared_ptr<BackstageViewModel>& ViewModel() const { return m_vm; }

    void ExecuteCloseProject();
    void ExecuteCloseApplication();
    // The account button's logout: signs out, then leaves the project for the start page.
    QCoro::Task<void> OnLogoutRequested();

    RoundBackButton* BackButton() const { return m_back; }
    QPushButton* Button(const QString& name) const;
    QMenu* HelpMenu() const { return m_helpMenu; }
    QFrame* SavingHelpCard() const { return m_savingHelp; }
    CreateBackup* BackupPage() const { return m_backup; }
    QWidget* ViewerModePanel() const { return m_viewerPanel; }
    vanrik::InfoPanel* InfoPanel() const { return m_infoPanel; }
    // None without account services.
    class ProfileButton* Profile() const { return m_profile; }

Q_SIGNALS:
    void CloseProject();
    void CloseApplication();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* addButton(const QString& name, const QString& text, int glyph);
    void refresh();

    std::shared_ptr<BackstageViewModel> m_vm;
    std::shared_ptr<IProjectInfo> m_projectInfo;
    RoundBackButton* m_back = nullptr;
    QMenu* m_helpMenu = nullptr;
    QFrame* m_savingHelp = nullptr;
    QWidget* m_savingHelpClose = nullptr;
    CreateBackup* m_backup = nullptr;
    QWidget* m_viewerPanel = nullptr;
    vanrik::InfoPanel* m_infoPanel = nullptr;
    class ProfileButton* m_profile = nullptr;
    std::vector<QPushButton*> m_buttons;
    std::vector<ScopedConnection> m_connections;
};

} // namespace vanrik

#pragma once

#include "utility/Signal.h"

#include <QWidget>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vanrik {

class CreateBackupVM;

// The backstage's backup panel: makes a backup of the open project on request, shows that it runs and that it
// succeeded, and opens the folder of the backups.
class CreateBackup : public QWidget
{
    Q_OBJECT
public:
    // Without a view model the page resolves its own from the open project.
    explicit CreateBackup(std::shared_ptr<CreateBackupVM> viewModel = nullptr, QWidget* parent = nullptr);
    ~CreateBackup() override;

    const std::shared_ptr<CreateBackupVM>& ViewModel() const { return m_vm; }
    bool BackupSuccess() const { return m_backupSuccess; }

    QPushButton* CreateButton() const { return m_create; }
    QProgressBar* Progress() const { return m_progress; }
    QLabel* SuccessText() const { return m_success; }
    QLabel* FolderLink() const { return m_folder; }

private:
    void refresh();

    std::shared_ptr<CreateBackupVM> m_vm;
    bool m_backupSuccess = false;
    QPushButton* m_create;
    QProgressBar* m_progress;
    QLabel* m_success;
    QLabel* m_folder;
    ScopedConnection m_changed;
};

} // namespace vanrik

#pragma once

#include "utility/ViewModelBase.h"

#include <QCoroTask>
#include <QString>
#include <memory>

namespace vanrik {

class IExplorerService;
class IMessageBoxService;
class IProjectRepository;
class IVanrikTelemetry;

// The backup page: makes a backup of the open project on request and opens its folder.
class CreateBackupVM : public ViewModelBase
{
public:
    static constexpr const char* DoingBackupProperty = "DoingBackup";
    static constexpr const char* BackupSuccessVisibleProperty = "BackupSuccessVisible";

    // `projectPath` is the open project file's path (backups lie beside it).
    CreateBackupVM(std::shared_ptr<IProjectRepository> project, std::shared_ptr<IMessageBoxService> messages,
                   std::shared_ptr<IExplorerService> explorer, std::shared_ptr<IVanrikTelemetry> telemetry,
                   QString projectPath);

    bool DoingBackup() const noexcept { return m_doingBackup; }
    bool BackupSuccessVisible() const noexcept { return m_successVisible; }
    // The backstage hides the success text each time it is shown or hidden.
    void SetBackupSuccessVisible(bool value) { Set(m_successVisible, value, BackupSuccessVisibleProperty); }
    const QString& LastBackupPath() const noexcept { return m_lastBackup; }

    // An SQLite failure, a lock time-out or a copy that cannot be made beside the project (IOError) is reported and
    // shown once; any other failure propagates.
    // DoingBackup is false again on every path.
    QCoro::Task<void> CreateDatabaseBackup();
    // The last backup, else the project file, else the empty path.
    QCoro::Task<void> OpenBackupFolder();

private:
    std::shared_ptr<IProjectRepository> m_project;
    std::shared_ptr<IMessageBoxService> m_messages;
    std::shared_ptr<IExplorerService> m_explorer;
    std::shared_ptr<IVanrikTelemetry> m_telemetry;
    QString m_projectPath;
    bool m_doingBackup = false;
    bool m_successVisible = false;
    QString m_lastBackup;
};

} // namespace vanrik

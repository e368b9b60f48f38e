#pragma once

#include "utility/ViewModelBase.h"

#include <QCoroTask>
#include <QString>

namespace vanrik {

class IExplorerService;
class IMessageBoxService;
class IProjectRepository;
class IVanrikTelemetry;

// The backup page: makes a backup of the open project on request and opens its folder.
class CreateBackupVM : public ViewModelBase
{
public:
    // `projectPath` is the open project file's path (backups lie beside it).
    CreateBackupVM(IProjectRepository& project, IMessageBoxService& messages, IExplorerService& explorer,
                   IVanrikTelemetry& telemetry, QString projectPath);

    bool DoingBackup() const noexcept { return m_doingBackup; }
    bool BackupSuccessVisible() const noexcept { return m_successVisible; }
    const QString& LastBackupPath() const noexcept { return m_lastBackup; }

    QCoro::Task<void> CreateDatabaseBackup();
    QCoro::Task<void> OpenBackupFolder();

private:
    IProjectRepository& m_project;
    IMessageBoxService& m_messages;
    IExplorerService& m_explorer;
    IVanrikTelemetry& m_telemetry;
    QString m_projectPath;
    bool m_doingBackup = false;
    bool m_successVisible = false;
    QString m_lastBackup;
};

} // namespace vanrik

#include "data/viewmodel/CreateBackupVM.h"

#include "data/repositories/IProjectRepository.h"
#include "data/service/IExplorerService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IVanrikTelemetry.h"
#include "sqlite/SQLiteException.h"
#include "utility/Errors.h"

namespace vanrik {

CreateBackupVM::CreateBackupVM(IProjectRepository& project, IMessageBoxService& messages, IExplorerService& explorer,
                               IVanrikTelemetry& telemetry, QString projectPath)
    : m_project(project), m_messages(messages), m_explorer(explorer), m_telemetry(telemetry),
      m_projectPath(std::move(projectPath)) {}

QCoro::Task<void> CreateBackupVM::CreateDatabaseBackup()
{
    Set(m_doingBackup, true, "DoingBackup");
    bool failed = false;
    try {
        auto backup = m_project.BackupDatabase();
        m_lastBackup = co_await std::move(backup);
        Set(m_successVisible, true, "BackupSuccessVisible");
    } catch (const SQLiteException&) {
        m_telemetry.TrackException(std::current_exception());
        failed = true;
    } catch (const TimeoutError&) {
        m_telemetry.TrackException(std::current_exception());
        failed = true;
    } catch (...) {
        Set(m_doingBackup, false, "DoingBackup");
        throw;
    }
    if (failed) {
        Set(m_successVisible, false, "BackupSuccessVisible");
        try {
            auto box = m_messages.Show(QStringLiteral("Es ist ein Fehler beim Erstellen der Sicherheitskopie aufgetreten."),
                                       std::nullopt);
            co_await std::move(box);
        } catch (...) {
            Set(m_doingBackup, false, "DoingBackup");
            throw;
        }
    }
    Set(m_doingBackup, false, "DoingBackup");
}

QCoro::Task<void> CreateBackupVM::OpenBackupFolder()
{
    auto open = m_explorer.OpenFolder(!m_lastBackup.isEmpty() ? m_lastBackup : m_projectPath);
    co_await std::move(open);
}

} // namespace vanrik

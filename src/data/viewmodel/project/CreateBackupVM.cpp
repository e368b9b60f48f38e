#include "data/viewmodel/project/CreateBackupVM.h"

#include "data/repositories/IProjectRepository.h"
#include "data/service/IExplorerService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IVanrikTelemetry.h"
#include "data/strings/Resources.h"
#include "sqlite/SQLiteException.h"
#include "utility/Errors.h"

namespace vanrik {

CreateBackupVM::CreateBackupVM(std::shared_ptr<IProjectRepository> project, std::shared_ptr<IMessageBoxService> messages,
                               std::shared_ptr<IExplorerService> explorer, std::shared_ptr<IVanrikTelemetry> telemetry,
                               QString projectPath)
    : m_project(std::move(project)), m_messages(std::move(messages)), m_explorer(std::move(explorer)),
      m_telemetry(std::move(telemetry)), m_projectPath(std::move(projectPath))
{
    if (!m_project)
        throw ArgumentNullError(QStringLiteral("project"));
    if (!m_messages)
        throw ArgumentNullError(QStringLiteral("messages"));
    if (!m_explorer)
        throw ArgumentNullError(QStringLiteral("explorer"));
    if (!m_telemetry)
        throw ArgumentNullError(QStringLiteral("telemetry"));
}

QCoro::Task<void> CreateBackupVM::CreateDatabaseBackup()
{
    Set(m_doingBackup, true, DoingBackupProperty);
    bool failed = false;
    try {
        auto backup = m_project->BackupDatabase();
        m_lastBackup = co_await std::move(backup);
        Set(m_successVisible, true, BackupSuccessVisibleProperty);
    } catch (const SQLiteException&) {
        m_telemetry->TrackException(std::current_exception());
        failed = true;
    } catch (const TimeoutError&) {
        m_telemetry->TrackException(std::current_exception());
        failed = true;
    } catch (const IOError&) {
        // The copy beside the project could not be made (a folder turned read-only, a full disk).
        m_telemetry->TrackException(std::current_exception());
        failed = true;
    } catch (...) {
        Set(m_doingBackup, false, DoingBackupProperty);
        throw;
    }
    if (failed) {
        Set(m_successVisible, false, BackupSuccessVisibleProperty);
        try {
            auto box = m_messages->Show(Resources::Text(u"CreateBackupVM_ErrorMessage"), std::nullopt);
            co_await std::move(box);
        } catch (...) {
            Set(m_doingBackup, false, DoingBackupProperty);
            throw;
        }
    }
    Set(m_doingBackup, false, DoingBackupProperty);
}

QCoro::Task<void> CreateBackupVM::OpenBackupFolder()
{
    auto open = m_explorer->OpenFolder(!m_lastBackup.isEmpty() ? m_lastBackup : m_projectPath);
    (void)co_await std::move(open);
}

} // namespace vanrik

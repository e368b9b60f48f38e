#pragma once

#include "app/logging/FileLoggerProvider.h"
#include "app/logging/StoredLog.h"
#include "utility/IClock.h"
#include "utility/ILogger.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace vanrik {

// The log folder, its retention and the support archive of logs and crash-reporter files.
class FileLoggingHelper
{
public:
    static constexpr int KeptLogFiles = 20;

    // $XDG_DATA_HOME/vanrik/Logs and $XDG_DATA_HOME/vanrik/CrashReporter.
    static QString LogDirectory();
    static QString CrashReporterDirectory();

    // Cleans or creates the log folder, then opens this run's file
    // "vanrik_applog_yyyy-MM-dd-HH-mm-ss-XXXX.log" (local time, four random letters or digits).
    static std::shared_ptr<FileLoggerProvider> FileLoggerFactory(std::shared_ptr<IClock> clock = systemClock());
    static QString RandomString(int length);

    // Names of the log files of the system, in the order the file system lists them.
    static QStringList GetLogFiles();
    // Keeps the 20 newest log files by name; files that cannot be deleted are skipped.
    static void CleanLogs();
    // Log files whose name carries a readable time stamp.
    static std::vector<StoredLog> GetStoredLogs();

    // Writes a zip of the stored logs and the crash-reporter files (lock files left out) into the
    // target file. A crash-reporter file that cannot be read is skipped with a warning; any other
    // failure is logged as critical and raised.
    static QCoro::Task<void> CreateLogArchive(QString targetPath, std::shared_ptr<ILogger> logger);
    static void CreateLogArchiveNow(const QString& targetPath, ILogger& logger);
    // Adds one file to an open zip (minizip's zipFile) under the entry name; raises IOError when
    // the source cannot be read.
    static void AddFile(void* archive, const QString& sourcePath, const QString& entryName);
};

} // namespace vanrik

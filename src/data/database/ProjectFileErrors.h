#pragma once

#include "utility/Errors.h"

namespace vanrik {

// The failures of opening a project file, one kind each so the opener can tell them apart.

// The lock file of the project exists: another process has it open (or left it behind).
class DatabaseFileLockedException : public VanrikError
{
public:
    DatabaseFileLockedException() : VanrikError(QStringLiteral("Database locked.")) {}
};

// The file's application id is not the project id.
class DatabaseModifiedWithUnsupportedException : public VanrikError
{
public:
    DatabaseModifiedWithUnsupportedException()
        : VanrikError(QStringLiteral(
              "Project file is not compatible with this application. Application ID does not match."))
    {
    }
};

// A read-only open met a file older than the current version.
class MigrationsNotPossibleBecauseReadOnlyException : public VanrikError
{
public:
    MigrationsNotPossibleBecauseReadOnlyException()
        : VanrikError(QStringLiteral("Exception of type 'MigrationsNotPossibleBecauseReadOnlyException' was thrown."))
    {
    }
};

// The file was written by a version this one cannot open.
class DatabaseModifiedByNewerVersionException : public VanrikError
{
public:
    DatabaseModifiedByNewerVersionException()
        : VanrikError(QStringLiteral("Exception of type 'DatabaseModifiedByNewerVersionException' was thrown."))
    {
    }
};

// The file uses features this version cannot show.
class DatabaseContainsUnsupportedFeaturesException : public VanrikError
{
public:
    DatabaseContainsUnsupportedFeaturesException()
        : VanrikError(QStringLiteral("Exception of type 'DatabaseContainsUnsupportedFeaturesException' was thrown."))
    {
    }
};

// The file is no project file: empty, or an SQLite database without the project's tables (another application's).
// Nothing is written to it.
class NotAProjectFileException : public VanrikError
{
public:
    NotAProjectFileException() : VanrikError(QStringLiteral("The file is not a project file.")) {}
};

// The file is a project file but cannot be used as it is: a migration failed on it, or tables or columns of its
// version are missing. It was left as it was; the backup beside it (empty when there is none) holds the same state.
class ProjectFileDamagedException : public VanrikError
{
public:
    ProjectFileDamagedException(const QString& reason, const QString& backupPath)
        : VanrikError(QStringLiteral("The project file is damaged: ") + reason), m_backupPath(backupPath)
    {
    }
    // The same failure, naming another backup (or none).
    ProjectFileDamagedException(const ProjectFileDamagedException& failure, const QString& backupPath)
        : VanrikError(failure), m_backupPath(backupPath)
    {
    }
    const QString& BackupPath() const noexcept { return m_backupPath; }

private:
    QString m_backupPath;
};

} // namespace vanrik

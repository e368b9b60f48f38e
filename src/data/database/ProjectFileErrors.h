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

} // namespace vanrik

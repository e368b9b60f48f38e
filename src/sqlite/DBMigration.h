#pragma once

#include <QStringList>
#include <memory>

namespace vanrik {

// One numbered step of a schema: its statements run in order in one transaction; blank texts are
// skipped. With DisableForeignKeysForMigration, enforcement is off around the step and the file is
// checked for violations before it commits.
struct DBMigration
{
    int VersionNumber = 0;
    std::shared_ptr<const QStringList> Statements;
    bool DisableForeignKeysForMigration = false;

    DBMigration(int versionNumber, QStringList statements, bool disableForeignKeys = false)
        : VersionNumber(versionNumber), Statements(std::make_shared<const QStringList>(std::move(statements))),
          DisableForeignKeysForMigration(disableForeignKeys)
    {
    }

    // Equal statement lists means the same list object.
    friend bool operator==(const DBMigration& a, const DBMigration& b) noexcept
    {
        return a.VersionNumber == b.VersionNumber && a.Statements == b.Statements
            && a.DisableForeignKeysForMigration == b.DisableForeignKeysForMigration;
    }
};

} // namespace vanrik

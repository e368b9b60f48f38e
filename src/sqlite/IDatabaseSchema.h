#pragma once

#include "sqlite/DBMigration.h"

#include <vector>

namespace vanrik {

// The ordered migrations that make up a database's schema.
class IDatabaseSchema
{
public:
    virtual ~IDatabaseSchema() = default;
    // A new list on every call, in ascending order of VersionNumber.
    virtual std::vector<DBMigration> GetMigrations() const = 0;
};

} // namespace vanrik

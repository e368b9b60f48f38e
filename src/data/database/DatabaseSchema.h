#pragma once

#include "sqlite/IDatabaseSchema.h"

namespace vanrik {

// The project file format: every migration from the first table to the current version. Files
// written by other copies of the program read the result, so statements never change once released;
// a change of format is a new migration.
class DatabaseSchema final : public IDatabaseSchema
{
public:
    static constexpr int kApplicationId = 1397425463; // 0x534B0537, stamped by migration 6

    std::vector<DBMigration> GetMigrations() const override;
};

} // namespace vanrik

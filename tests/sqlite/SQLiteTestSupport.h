#pragma once

#include "common/TestSupport.h"
#include "sqlite/Database.h"
#include "utility/MemoryLogger.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

namespace vanrik::test {

// A database file in a temporary folder, opened read-write.
struct TempDatabase
{
    QTemporaryDir dir;
    std::shared_ptr<MemoryLogger> logger = std::make_shared<MemoryLogger>();
    std::unique_ptr<Database> db;

    explicit TempDatabase(std::shared_ptr<IDelay> delay = nullptr)
    {
        db = std::make_unique<Database>(nullptr, logger, std::move(delay));
        db->Open(path(), SQLiteOpenMode::ReadWriteCreate);
    }
    QString path() const { return dir.filePath(QStringLiteral("test.db")); }
};

// Lets queued continuations (finished futures, timers at zero) run.
inline void pumpEvents()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace vanrik::test

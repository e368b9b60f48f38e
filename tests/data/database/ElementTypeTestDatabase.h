#pragma once

#include "common/TestSupport.h"
#include "data/database/ElementTypeDatabaseService.h"
#include "data/database/DatabaseSchema.h"
#include "data/database/ProjectDatabase.h"
#include "data/database/ProjectFileTestSupport.h"
#include "utility/MemoryLogger.h"

#include <QCoreApplication>
#include <memory>

namespace vanrik::test {

// A new project file, created and opened the way the opener does it, with the element-type service over it.
struct ElementTypeTestDatabase
{
    TempXdg xdg;
    std::shared_ptr<MemoryLogger> logger = std::make_shared<MemoryLogger>();
    std::shared_ptr<ProjectDatabase> db;
    std::shared_ptr<ElementTypeDatabaseService> service;

    ElementTypeTestDatabase()
    {
        db = openProjectDatabase(xdg.file(QStringLiteral("test.vanrik")), logger,
                                 {.allowedExtensions = {QStringLiteral(".vanrik")}});
        service = std::make_shared<ElementTypeDatabaseService>(db, logger);
    }

    ~ElementTypeTestDatabase() { db->Dispose(); }

    // What the file holds once the edits asked for so far are in it.
    NText text(const QString& sql)
    {
        runSync(db->WhenWritten());
        return db->ExecuteStringQuery(sql);
    }
    int count(const QString& sql)
    {
        runSync(db->WhenWritten());
        return db->ExecuteCountQuery(sql);
    }
};

// Lets fire-and-forget writes that wait for the transaction lock finish.
inline void pumpEvents()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

} // namespace vanrik::test

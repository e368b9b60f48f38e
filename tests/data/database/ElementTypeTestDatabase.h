#pragma once

#include "common/TestSupport.h"
#include "data/database/ElementTypeDatabaseService.h"
#include "sqlite/Database.h"
#include "utility/MemoryLogger.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

namespace vanrik::test {

// A project file with the element-type tables and the service over it.
struct ElementTypeTestDatabase
{
    QTemporaryDir dir;
    std::shared_ptr<MemoryLogger> logger = std::make_shared<MemoryLogger>();
    std::shared_ptr<Database> db;
    std::shared_ptr<ElementTypeDatabaseService> service;

    ElementTypeTestDatabase()
    {
        db = std::make_shared<Database>(nullptr, logger);
        db->Open(dir.filePath(QStringLiteral("test.vanrik")), SQLiteOpenMode::ReadWriteCreate);
        for (const char* sql : {
                 "PRAGMA foreign_keys = ON;",
                 "CREATE TABLE ActorCategories (ActorCategoryId INTEGER PRIMARY KEY AUTOINCREMENT UNIQUE, Name TEXT, "
                 "SortIndex INTEGER, Hidden INTEGER);",
                 "CREATE TABLE PlanElementTypes (Id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT UNIQUE, Abbreviation TEXT, "
                 "Identifier TEXT UNIQUE, InfoText TEXT, Name TEXT, DefaultAlarmState TEXT, Global INTEGER, IconPath TEXT, "
                 "Icon BLOB, Hidden INTEGER, DefaultConnectedByWiringType INTEGER NOT NULL DEFAULT 0, "
                 "AddedToProject INTEGER NOT NULL DEFAULT 1, IconMetaData TEXT, ConfigurationVersion INTEGER NOT NULL "
                 "DEFAULT 0, ActorCategoryId INTEGER REFERENCES ActorCategories(ActorCategoryId), Availability TEXT);",
                 "CREATE TABLE SensorTypes (SensorTypeId INTEGER PRIMARY KEY AUTOINCREMENT UNIQUE, IsWaterRelated INTEGER, "
                 "DetectorType INTEGER, PlanElementTypeId INTEGER REFERENCES PlanElementTypes(Id) ON UPDATE RESTRICT ON "
                 "DELETE CASCADE);",
                 "CREATE TABLE Actortypes (ActortypeId INTEGER UNIQUE, PlanElementTypeId INTEGER, PRIMARY KEY(ActortypeId "
                 "AUTOINCREMENT), FOREIGN KEY(PlanElementTypeId) REFERENCES PlanElementTypes(Id) ON UPDATE RESTRICT ON "
                 "DELETE CASCADE);",
             })
            db->ExecuteQueryRaw(QString::fromLatin1(sql));
        service = std::make_shared<ElementTypeDatabaseService>(db, logger);
    }

    ~ElementTypeTestDatabase() { db->Dispose(); }

    NText text(const QString& sql) { return db->ExecuteStringQuery(sql); }
    int count(const QString& sql) { return db->ExecuteCountQuery(sql); }
};

// Lets fire-and-forget writes that wait for the transaction lock finish.
inline void pumpEvents()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

} // namespace vanrik::test

#include "data/database/DatabaseSchema.h"

namespace vanrik {

namespace {
// Carries the highest id an AUTOINCREMENT table ever handed out over to its rebuilt copy, so the
// ids of deleted rows are not handed out again after the rebuild.
QString keepSequence(const char* oldTable, const char* newTable)
{
    return QStringLiteral("INSERT INTO sqlite_sequence(name, seq) SELECT '%2', seq FROM sqlite_sequence WHERE name = '%1';")
        .arg(QLatin1String(oldTable), QLatin1String(newTable));
}

QString addColumn(const char* table, const char* columnDefinition)
{
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2;").arg(QLatin1String(table), QLatin1String(columnDefinition));
}

QString dropColumn(const char* table, const char* column)
{
    return QStringLiteral("ALTER TABLE %1 DROP COLUMN %2;").arg(QLatin1String(table), QLatin1String(column));
}
} // namespace

std::vector<DBMigration> DatabaseSchema::GetMigrations() const
{
    std::vector<DBMigration> m;

    m.emplace_back(1, QStringList{
        QStringLiteral("CREATE TABLE Zones (Name TEXT, Color TEXT, Origin TEXT, Points TEXT, Id INTEGER PRIMARY KEY AUTOINCREMENT);"),
        QStringLiteral("CREATE TABLE Floors (Id INTEGER PRIMARY KEY, ShortName TEXT, Background BLOB);"),
        QStringLiteral("CREATE TABLE Zones_Floors (Id INTEGER PRIMARY KEY, Floor INTEGER, Zone INTEGER, "
                       "FOREIGN KEY(Zone) REFERENCES Zones(Id) ON DELETE CASCADE, "
                       "FOREIGN KEY(Floor) REFERENCES Floors(Id) ON DELETE CASCADE);"),
        QStringLiteral("CREATE TABLE PlanElements (Id INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, InfoText TEXT);"),
        QStringLiteral("CREATE TABLE Sensors (Id INTEGER PRIMARY KEY, PlanElementId INTEGER, Type TEXT, "
                       "FOREIGN KEY(PlanElementId) REFERENCES PlanElements(Id) ON DELETE CASCADE);"),
        QStringLiteral("CREATE TABLE Actors (Id INTEGER PRIMARY KEY, PlanElementId INTEGER, Type TEXT, "
                       "FOREIGN KEY(PlanElementId) REFERENCES PlanElements(Id) ON DELETE CASCADE);"),
        QStringLiteral("CREATE TABLE Sensor_Actor_Connections (Id INTEGER PRIMARY KEY, Sensor INTEGER, Actor INTEGER, "
                       "FOREIGN KEY(Actor) REFERENCES Actors(Id) ON DELETE CASCADE, "
                       "FOREIGN KEY(Sensor) REFERENCES Sensors(Id) ON DELETE CASCADE);"),
        QStringLiteral("CREATE TABLE PlanElementLocation (Id INTEGER PRIMARY KEY, PlanElementId INTEGER, FloorId INTEGER, Point TEXT, "
                       "FOREIGN KEY(PlanElementId) REFERENCES PlanElements(Id) ON DELETE CASCADE, "
                       "FOREIGN KEY(FloorId) REFERENCES Floors(Id) ON DELETE CASCADE);"),
    });
    m.emplace_back(2, QStringList{
        addColumn("Floors", "SortIndex INTEGER"),
        QStringLiteral("UPDATE Floors SET SortIndex = Id;"),
    });
    m.emplace_back(3, QStringList{
        addColumn("Zones_Floors", "Origin TEXT"),
        addColumn("Zones_Floors", "Points TEXT"),
        QStringLiteral("UPDATE Zones_Floors SET Origin = (SELECT Zones.Origin FROM Zones WHERE Zones.Id = Zones_Floors.Zone), "
                       "Points = (SELECT Zones.Points FROM Zones WHERE Zones.Id = Zones_Floors.Zone);"),
        QStringLiteral("UPDATE OR IGNORE Zones SET Origin = '', Points = '';"),
    });
    m.emplace_back(4, QStringList{
        QStringLiteral("CREATE TABLE project (property UNIQUE, value);"),
    });
    m.emplace_back(5, QStringList{
        QStringLiteral("CREATE TABLE Brandabschnitt (Id INTEGER PRIMARY KEY, Name TEXT);"),
        QStringLiteral("CREATE TABLE Brandbekaempfungsabschnitt (Id INTEGER PRIMARY KEY, Name TEXT, "
                       "Brandabschnitt INTEGER REFERENCES Brandabschnitt(Id));"),
        addColumn("Zones", "Brandbekaempfungsabschnitt INTEGER REFERENCES Brandbekaempfungsabschnitt(Id)"),
    });
    m.emplace_back(6, QStringList{
        QStringLiteral("PRAGMA application_id = ") + QString::number(kApplicationId) + u';',
    });
    m.emplace_back(7, QStringList{
        addColumn("PlanElements", "SpecialVerificationProperties TEXT"),
        addColumn("PlanElements", "AlarmState TEXT"),
        addColumn("PlanElements", "StandbyState TEXT"),
        addColumn("PlanElements", "ProductName TEXT"),
        addColumn("PlanElements", "LocationInRoom TEXT"),
        addColumn("PlanElements", "PositionInRoom INTEGER"),
        addColumn("Sensors", "DetectorType INTEGER"),
        addColumn("Actors", "ConnectedBy INTEGER"),
        addColumn("Actors", "LocationKoppler TEXT"),
        addColumn("Actors", "KopplerPositionInRoom INTEGER"),
        addColumn("Actors", "TriggerDelay TEXT"),
    });
    m.emplace_back(8, QStringList{
        addColumn("PlanElements", "ZonesManualOverride BOOLEAN"),
        QStringLiteral("CREATE TABLE PlanElements_Zones_Connections (PlanElement INTEGER NOT NULL, Zone INTEGER NOT NULL, "
                       "Id INTEGER NOT NULL PRIMARY KEY, "
                       "FOREIGN KEY(PlanElement) REFERENCES PlanElements(Id) ON DELETE CASCADE, "
                       "FOREIGN KEY(Zone) REFERENCES Zones(Id) ON DELETE CASCADE, "
                       "UNIQUE(PlanElement, Zone) ON CONFLICT ABORT);"),
    });
    m.emplace_back(9, QStringList{addColumn("PlanElements", "IsOutside BOOLEAN")});
    m.emplace_back(10, QStringList{addColumn("Zones", "Description TEXT")});
    m.emplace_back(11, QStringList{addColumn("Floors", "PlanHash TEXT")});
    m.emplace_back(12, QStringList{
        addColumn("PlanElements", "ConnectedBy INTEGER"),
        addColumn("PlanElements", "LocationKoppler TEXT"),
        addColumn("PlanElements", "KopplerPositionInRoom INTEGER"),
        addColumn("PlanElements", "Koppelpunkt TEXT"),
        addColumn("PlanElements", "KopplerISP TEXT"),
        addColumn("PlanElements", "KopplerSteuergruppe TEXT"),
        QStringLiteral("UPDATE PlanElements SET ConnectedBy = (SELECT Actors.ConnectedBy FROM Actors WHERE Actors.PlanElementId = PlanElements.Id);"),
        QStringLiteral("UPDATE PlanElements SET LocationKoppler = (SELECT Actors.LocationKoppler FROM Actors WHERE Actors.PlanElementId = PlanElements.Id);"),
        QStringLiteral("UPDATE PlanElements SET KopplerPositionInRoom = (SELECT Actors.KopplerPositionInRoom FROM Actors WHERE Actors.PlanElementId = PlanElements.Id);"),
        QStringLiteral("UPDATE Actors SET ConnectedBy = '', LocationKoppler = '', KopplerPositionInRoom = '';"),
    });
    m.emplace_back(13, QStringList{addColumn("PlanElements", "ConnectionWiring INTEGER")});
    m.emplace_back(14, QStringList{
        QStringLiteral("CREATE TABLE ActorCategory (ActorCategoryId INTEGER PRIMARY KEY AUTOINCREMENT UNIQUE, Name TEXT, SortIndex INTEGER);"),
        QStringLiteral("CREATE TABLE Actortype (ActortypeId INTEGER PRIMARY KEY AUTOINCREMENT UNIQUE, PlanElementTypeId INTEGER, "
                       "ActorCategoryId INTEGER, "
                       "FOREIGN KEY(PlanElementTypeId) REFERENCES PlanElementType(Id) ON UPDATE RESTRICT ON DELETE CASCADE, "
                       "FOREIGN KEY(ActorCategoryId) REFERENCES ActorCategory(ActorCategoryId));"),
        QStringLiteral("CREATE TABLE SensorType (SensorTypeId INTEGER PRIMARY KEY AUTOINCREMENT UNIQUE, IsWaterRelated INTEGER, "
                       "DetectorType INTEGER, PlanElementTypeId INTEGER, "
                       "FOREIGN KEY(PlanElementTypeId) REFERENCES PlanElementType(Id) ON UPDATE RESTRICT ON DELETE CASCADE);"),
        QStringLiteral("CREATE TABLE PlanElementType (Id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT UNIQUE, Abbreviation TEXT, "
                       "Identifier TEXT UNIQUE, InfoText TEXT, Name TEXT, DefaultAlarmState TEXT, Global INTEGER, IconPath TEXT, "
                       "Icon BLOB, Hidden INTEGER, BuiltIn INTEGER);"),
    });
    m.emplace_back(15, QStringList{QString()});
    m.emplace_back(16, QStringList{
        addColumn("PlanElements", "Parent INTEGER REFERENCES PlanElements(Id) ON UPDATE RESTRICT ON DELETE CASCADE"),
    });

    m.emplace_back(100, QStringList{
        QStringLiteral("CREATE INDEX SensorActuator_SensorIndex ON Sensor_Actor_Connections(Sensor);"),
        QStringLiteral("CREATE INDEX ElementIndex ON PlanElements_Zones_Connections(PlanElement);"),
        QStringLiteral("CREATE INDEX Actors_PlanELementId ON Actors(PlanElementId);"),
        QStringLiteral("CREATE INDEX Sensors_PlanELementId ON Sensors(PlanElementId);"),
        QStringLiteral("CREATE INDEX PlanElementLocation_PlanElement ON PlanElementLocation(PlanElementId);"),
        addColumn("PlanElementType", "DefaultConnectedByWiringType INTEGER NOT NULL DEFAULT 0"),
    });
    m.emplace_back(101, QStringList{addColumn("PlanElementType", "AddedToProject INTEGER NOT NULL DEFAULT 1")});
    m.emplace_back(102, QStringList{addColumn("Floors", "PaperSizeMM TEXT")});
    m.emplace_back(103, QStringList{addColumn("PlanElements", "ExportID TEXT")});
    m.emplace_back(104, QStringList{
        QStringLiteral("CREATE TABLE Tags (tagID INTEGER NOT NULL, Name TEXT NOT NULL UNIQUE, Type TEXT NOT NULL, "
                       "PRIMARY KEY(tagID AUTOINCREMENT));"),
        QStringLiteral("CREATE TABLE Tag_Elements (TagID INTEGER, PlanElementID INTEGER, "
                       "FOREIGN KEY(PlanElementID) REFERENCES PlanElements(Id) ON DELETE CASCADE, "
                       "FOREIGN KEY(TagID) REFERENCES Tags(tagID) ON DELETE CASCADE, "
                       "UNIQUE(TagID, PlanElementID));"),
        QStringLiteral("INSERT INTO Tags(Name, Type) VALUES ('_vanrik_favorite', 'TEXT');"),
    });
    m.emplace_back(105, QStringList{addColumn("Floors", "FloorType INTEGER NOT NULL DEFAULT 0")});
    m.emplace_back(106, QStringList{
        QStringLiteral("CREATE TABLE Systems (VanrikSystemId INTEGER NOT NULL, ActorCategory INTEGER DEFAULT NULL, "
                       "TagID INTEGER NOT NULL, PRIMARY KEY(VanrikSystemId AUTOINCREMENT), "
                       "FOREIGN KEY(TagID) REFERENCES Tags(tagID) ON DELETE CASCADE, "
                       "FOREIGN KEY(ActorCategory) REFERENCES ActorCategory(ActorCategoryId) ON DELETE SET NULL, "
                       "UNIQUE(TagID));"),
    });
    m.emplace_back(107, QStringList{addColumn("PlanElementType", "IconMetaData TEXT")});
    m.emplace_back(108, QStringList{addColumn("ActorCategory", "Hidden INTEGER")});
    m.emplace_back(109, QStringList{addColumn("PlanElementType", "ConfigurationVersion INTEGER NOT NULL DEFAULT 0")});
    m.emplace_back(110, QStringList{addColumn("Sensors", "AlarmStateColor TEXT")});
    m.emplace_back(111, QStringList{addColumn("PlanElements", "AlarmStateAbbreviation TEXT")});

    m.emplace_back(200, QStringList{
        dropColumn("Zones", "Brandbekaempfungsabschnitt"),
        QStringLiteral("DROP TABLE IF EXISTS Brandbekaempfungsabschnitt;"),
        QStringLiteral("DROP TABLE IF EXISTS Brandabschnitt;"),
        dropColumn("Zones", "Origin"),
        dropColumn("Zones", "Points"),
        dropColumn("Actors", "TriggerDelay"),
        dropColumn("Actors", "ConnectedBy"),
        dropColumn("Actors", "LocationKoppler"),
        dropColumn("Actors", "KopplerPositionInRoom"),
        dropColumn("PlanElements", "StandbyState"),
        dropColumn("PlanElementType", "BuiltIn"),
        // A table cannot be renamed to a different case of its own name in one step.
        QStringLiteral("ALTER TABLE project RENAME TO ProjectTemp;"),
        QStringLiteral("ALTER TABLE ProjectTemp RENAME TO Project;"),
        QStringLiteral("ALTER TABLE Tags RENAME COLUMN tagID TO TagId;"),
        QStringLiteral("ALTER TABLE Project RENAME COLUMN property TO Property;"),
        QStringLiteral("ALTER TABLE Project RENAME COLUMN value TO Value;"),
        QStringLiteral("ALTER TABLE Systems RENAME COLUMN TagID TO TagId;"),
        QStringLiteral("ALTER TABLE Tag_Elements RENAME COLUMN TagID TO TagId;"),
        QStringLiteral("ALTER TABLE Tag_Elements RENAME COLUMN PlanElementID TO PlanElementId;"),
        QStringLiteral("ALTER TABLE Actortype RENAME TO Actortypes;"),
        QStringLiteral("ALTER TABLE ActorCategory RENAME TO ActorCategories;"),
        QStringLiteral("ALTER TABLE PlanElementType RENAME TO PlanElementTypes;"),
        QStringLiteral("ALTER TABLE SensorType RENAME TO SensorTypes;"),
        addColumn("PlanElementTypes", "ActorCategoryId INTEGER REFERENCES ActorCategories(ActorCategoryId)"),
        QStringLiteral("UPDATE PlanElementTypes SET ActorCategoryId = (SELECT ActorCategoryId FROM Actortypes WHERE PlanElementTypeId = PlanElementTypes.Id);"),
        QStringLiteral("UPDATE Actortypes SET ActorCategoryId = NULL;"),
        addColumn("PlanElements", "Deleted INTEGER DEFAULT NULL"),
        addColumn("Floors", "Deleted INTEGER DEFAULT NULL"),
        addColumn("Zones", "Deleted INTEGER DEFAULT NULL"),
        addColumn("Tags", "Deleted INTEGER DEFAULT NULL"),
        addColumn("Zones_Floors", "Deleted INTEGER DEFAULT NULL"),
    });
    m.emplace_back(201, QStringList{
        addColumn("Systems", "OnSiteKey TEXT DEFAULT NULL"),
        QStringLiteral("UPDATE Systems SET OnSiteKey = ('A' || PRINTF('%04d', ABS(RANDOM() % 10000))) WHERE OnSiteKey IS NULL;"),
    });
    m.emplace_back(202, QStringList{
        QStringLiteral("CREATE TABLE PlanElements_New (Id INTEGER, Name TEXT, InfoText TEXT, SpecialVerificationProperties TEXT, "
                       "AlarmState TEXT, ProductName TEXT, LocationInRoom TEXT, PositionInRoom INTEGER, ZonesManualOverride BOOLEAN, "
                       "IsOutside BOOLEAN, ConnectedBy INTEGER, LocationKoppler TEXT, KopplerPositionInRoom INTEGER, Koppelpunkt TEXT, "
                       "KopplerISP TEXT, KopplerSteuergruppe TEXT, ConnectionWiring INTEGER, Parent INTEGER, ExportID TEXT, "
                       "AlarmStateAbbreviation TEXT, Deleted INTEGER DEFAULT NULL, PRIMARY KEY(Id AUTOINCREMENT), "
                       "FOREIGN KEY(Parent) REFERENCES PlanElements_New(Id) ON UPDATE RESTRICT ON DELETE CASCADE);"),
        keepSequence("PlanElements", "PlanElements_New"),
        QStringLiteral("INSERT INTO PlanElements_New SELECT * FROM PlanElements;"),
        QStringLiteral("DROP TABLE PlanElements;"),
        QStringLiteral("ALTER TABLE PlanElements_New RENAME TO PlanElements;"),
        QStringLiteral("CREATE TABLE Zones_New (Name TEXT, Color TEXT, Id INTEGER, Description TEXT, Deleted INTEGER DEFAULT NULL, "
                       "PRIMARY KEY(Id AUTOINCREMENT));"),
        keepSequence("Zones", "Zones_New"),
        QStringLiteral("INSERT INTO Zones_New SELECT * FROM Zones;"),
        QStringLiteral("DROP TABLE Zones;"),
        QStringLiteral("ALTER TABLE Zones_New RENAME TO Zones;"),
    }, true);
    m.emplace_back(203, QStringList{
        QStringLiteral("INSERT INTO Project(`property`, `value`) VALUES ('ProjectID', lower(hex(randomblob(4)) || '-' || "
                       "hex( randomblob(2)) || '-' || '4' || substr(hex( randomblob(2)), 2) || '-' || "
                       "substr('AB89', 1 + (abs(random()) % 4), 1) || substr(hex(randomblob(2)), 2) || '-' || "
                       "hex(randomblob(6))) );"),
    });
    m.emplace_back(204, QStringList{
        addColumn("PlanElements", "ConnectedByWiringTypUpdated TEXT"),
        addColumn("PlanElements", "ConnectionDetailsUpdated TEXT"),
        addColumn("PlanElements", "ConnectionDetailsAuthor TEXT"),
        addColumn("PlanElements", "ConnectedByWiringTypAuthor TEXT"),
    });
    m.emplace_back(205, QStringList{
        QStringLiteral("CREATE TABLE Comments (Id VARCHAR(255) PRIMARY KEY, CommentType INTEGER DEFAULT(0), ElementId INTEGER, "
                       "Message TEXT NOT NULL ON CONFLICT FAIL, IsChecked INTEGER DEFAULT (0), IsDeleted INTEGER DEFAULT NULL, "
                       "Created INTEGER DEFAULT (0), Imported INTEGER DEFAULT NULL, Author TEXT DEFAULT 'System', "
                       "UserMail TEXT DEFAULT '');"),
    });
    m.emplace_back(206, QStringList{
        addColumn("Zones_Floors", "ManualZonePosition TEXT"),
        addColumn("Zones_Floors", "LabelAlwaysHidden TEXT"),
    });
    m.emplace_back(207, QStringList{addColumn("PlanElementTypes", "Availability TEXT")});
    m.emplace_back(208, QStringList{
        addColumn("Floors", "Pdf BLOB"),
        addColumn("Floors", "PdfName TEXT"),
        addColumn("Floors", "PdfImportTime INTEGER DEFAULT NULL"),
    });
    m.emplace_back(209, QStringList{addColumn("Actors", "IsAutonomous BOOLEAN DEFAULT FALSE")});
    m.emplace_back(210, QStringList{addColumn("Zones", "IsSensorless BOOLEAN DEFAULT FALSE")});
    m.emplace_back(212, QStringList{
        QStringLiteral("CREATE TABLE Floors_New (Id INTEGER PRIMARY KEY AUTOINCREMENT, ShortName TEXT, Background BLOB, "
                       "SortIndex INTEGER, PlanHash TEXT, PaperSizeMM TEXT, FloorType INTEGER NOT NULL DEFAULT 0, "
                       "Deleted INTEGER DEFAULT NULL, Pdf BLOB, PdfName TEXT, PdfImportTime INTEGER DEFAULT NULL);"),
        keepSequence("Floors", "Floors_New"),
        QStringLiteral("INSERT INTO Floors_New SELECT * FROM Floors;"),
        QStringLiteral("DROP TABLE Floors;"),
        QStringLiteral("ALTER TABLE Floors_New RENAME TO Floors;"),
    }, true);
    m.emplace_back(213, QStringList{addColumn("Comments", "Tokens TEXT")});

    m.emplace_back(300, QStringList{
        QStringLiteral("CREATE TABLE Actortypes_New (ActortypeId INTEGER UNIQUE, PlanElementTypeId INTEGER, "
                       "PRIMARY KEY(ActortypeId AUTOINCREMENT), "
                       "FOREIGN KEY(PlanElementTypeId) REFERENCES PlanElementTypes(Id) ON UPDATE RESTRICT ON DELETE CASCADE);"),
        keepSequence("Actortypes", "Actortypes_New"),
        QStringLiteral("INSERT INTO Actortypes_New (ActortypeId, PlanElementTypeId) SELECT ActortypeId, PlanElementTypeId FROM Actortypes;"),
        QStringLiteral("DROP TABLE Actortypes;"),
        QStringLiteral("ALTER TABLE Actortypes_New RENAME TO Actortypes;"),
    }, true);
    m.emplace_back(301, QStringList{
        QStringLiteral("CREATE TABLE Attachments (Id VARCHAR(255) PRIMARY KEY, AttachmentType INTEGER DEFAULT(0), ElementId INTEGER, "
                       "IsPrimary INTEGER DEFAULT (0), Title TEXT DEFAULT '', Created INTEGER DEFAULT NULL, "
                       "IsDeleted INTEGER DEFAULT NULL, Data BLOB DEFAULT NULL, FileName TEXT DEFAULT '', MimeType TEXT DEFAULT '');"),
    });
    m.emplace_back(302, QStringList{
        QStringLiteral("CREATE TABLE PlanFlags (Id INTEGER PRIMARY KEY AUTOINCREMENT, FloorId INTEGER NOT NULL, "
                       "PositionX REAL NOT NULL, PositionY REAL NOT NULL, Created INTEGER DEFAULT NULL, Deleted INTEGER DEFAULT NULL, "
                       "FOREIGN KEY(FloorId) REFERENCES Floors(Id) ON DELETE CASCADE);"),
    });
    m.emplace_back(303, QStringList{
        addColumn("PlanElements", "IdentificationCode TEXT DEFAULT NULL"),
        QStringLiteral("CREATE UNIQUE INDEX PlanElements_IdentificationCode ON PlanElements(IdentificationCode) "
                       "WHERE IdentificationCode IS NOT NULL;"),
    });
    m.emplace_back(304, QStringList{addColumn("Zones", "AdditionalDescription TEXT")});
    m.emplace_back(305, QStringList{
        QStringLiteral("CREATE INDEX Comments_ElementId_CommentType ON Comments(ElementId, CommentType);"),
    });
    return m;
}

} // namespace vanrik

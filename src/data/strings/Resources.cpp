#include "data/strings/Resources.h"

#include <QHash>
#include <QLocale>

namespace vanrik {

namespace {

struct Entry
{
    const char16_t* key;
    const char16_t* german;
    const char16_t* english;
};

// Keep entries grouped by class, in the order of the class's texts.
const Entry kEntries[] = {
    // Element types and their vocabularies.
    {u"Sensortype_CategorySpecial", u"spezielle Quellen (Sensoren)", u"Special Sources (Sensors)"},
    {u"Sensortype_CategoryNormal", u"normale Quellen (Sensoren)", u"Normal Sources (Sensors)"},
    {u"DetectorType_AM", u"AM – automatische Melder", u"AM – Automatic Detectors"},
    {u"DetectorType_NAM", u"NAM – nichtautomatische Melder", u"NAM – Non-automatic Detectors"},
    {u"DetectorType_RAS", u"RAS – Rauchansaugsystem", u"RAS – Aspirating Smoke Detector System"},
    {u"DetectorType_BMA", u"BMA – Brandmeldeanlage", u"BMA – Fire Alarm System"},
    {u"DetectorType_GA", u"GA – Gebäudeautomation", u"GA – Building Automation"},
    {u"DetectorType_Anlage", u"AUT - autark, Melder von Einzelanlagen",
     u"AUT – Standalone Detectors from Individual Systems"},
    {u"DetectorTypeDescription_AM", u"automatische Melder", u"Automatic Detectors"},
    {u"DetectorTypeDescription_NAM", u"nichtautomatische Melder", u"Non-automatic Detectors"},
    {u"DetectorTypeDescription_RAS", u"Rauchansaugsystem", u"Aspirating Smoke Detector System"},
    {u"DetectorTypeDescription_BMA", u"Brandmeldeanlage", u"Fire Alarm System"},
    {u"DetectorTypeDescription_GA", u"Gebäudeautomation", u"Building Automation"},
    {u"DetectorTypeDescription_Anlage", u"autark, Melder von Einzelanlagen",
     u"Standalone Detectors from Individual Systems"},
    {u"WiringType_UEW1", u"ÜW1 - Nicht überwacht", u"UW1 – Not Monitored"},
    {u"WiringType_UEW2", u"ÜW2 - überwacht mit Auswirkungen (z.B. Stichleitung)",
     u"UW2 – Monitored with Impact (e.g. stub line)"},
    {u"WiringType_UEW3", u"ÜW3 - überwacht ohne Auswirkungen (z.B. Ringleitung)",
     u"UW3 – Monitored without Impact (e.g. ring line)"},
    {u"WiringTypeShort_UEW1", u"ÜW1", u"UW1"},
    {u"WiringTypeShort_UEW2", u"ÜW2", u"UW2"},
    {u"WiringTypeShort_UEW3", u"ÜW3", u"UW3"},
    {u"WiringTypeDescription_UEW1", u"Nicht überwacht", u"Not Monitored"},
    {u"WiringTypeDescription_UEW2", u"überwacht mit Auswirkungen (z.B. Stichleitung)",
     u"Monitored with Impact (e.g. stub line)"},
    {u"WiringTypeDescription_UEW3", u"überwacht ohne Auswirkungen (z.B. Ringleitung)",
     u"Monitored without Impact (e.g. ring line)"},
    {u"ConnectionType_Direct", u"Zentrale", u"Control Panel"},
    {u"ConnectionType_Koppler", u"Koppler", u"Coupler"},
    {u"ConnectionType_GA", u"Gebäudeautomation", u"Building Automation"},

    // Composed element texts.
    {u"PlanElementFormatters_CouplerLocation", u"Lage Koppler: {0}, ", u"Coupler Location: {0}, "},
    {u"PlanElementFormatters_CouplerLocationWithPosition", u"Lage Koppler: {0} ({1}), ",
     u"Coupler Location: {0} ({1}), "},
    {u"PlanElementFormatters_ConnectionDetails", u"ASP: {0}, Steuergruppe: {1}, Koppelpunkt: {2}",
     u"ASP: {0}, Control Group: {1}, Coupling Point: {2}"},

    // Positions in a room and plan flags.
    {u"PositionInRoom_Subceiling", u"in der Zwischendecke", u"in the Subceiling"},
    {u"PositionInRoom_RaisedFloor", u"im Doppelboden", u"in the Raised Floor"},
    {u"PositionInRoom_InMachine", u"in Anlage/Maschine", u"in Equipment/Machine"},
    {u"PositionInRoom_InCupboard", u"im Schrank", u"in the Cupboard"},
    {u"PositionInRoom_InWall", u"in Hohlwand / Vorwand", u"in Cavity Wall"},
    {u"PositionInRoom_InVentilation", u"in Lüftung", u"in Ventilation"},
    {u"PositionInRoomShort_Subceiling", u"Zwischendecke", u"Subceiling"},
    {u"PositionInRoomShort_RaisedFloor", u"Doppelboden", u"Raised Floor"},
    {u"PositionInRoomShort_InMachine", u"Anlage", u"Equipment"},
    {u"PositionInRoomShort_InCupboard", u"Schrank", u"Cupboard"},
    {u"PositionInRoomShort_InWall", u"Wand", u"Wall"},
    {u"PositionInRoomShort_InVentilation", u"Lüftung", u"Ventilation"},
    {u"PlanFlag_NameFormat", u"Markierung", u"Flag"},

    // Floors.
    {u"Floor_Drawer", u"Schublade", u"Drawer"},
    {u"Floor_UnknownType", u"Unbekannter Geschoss-Typ", u"Unknown Floor Type"},

    // Configuration migration.
    {u"MigrateConfigVM_NoSuggestions", u"(Keine Vorschläge)", u"(No suggestions)"},
    {u"MigrateConfigVM_OneSuggetion", u"(1 Vorschlag)", u"(1 suggestion)"},
    {u"MigrateConfigVM_N_Suggestions", u"(Aktuell {0} Vorschläge)", u"({0} suggestions currently)"},
    // Backups.
    {u"CreateBackupVM_ErrorMessage", u"Es ist ein Fehler beim Erstellen der Sicherheitskopie aufgetreten.",
     u"An error occurred while creating the backup."},
    // Tags and systems.
    {u"TagRepository_CopySuffix", u"Kopie", u"Copy"},
    {u"TagRepository_CopySuffixNumbered", u"Kopie {0}", u"Copy {0}"},

    // Opening a project.
    {u"Visual_QuilletOnlyISO", u"Quillet-Projekte verwenden ausschließlich die internationalen ISO-Piktogramme.",
     u"Quillet projects use the international ISO pictograms only."},
    {u"Visual_QuilletOnlyISOTitle", u"Nur ISO-Piktogramme", u"ISO pictograms only"},
    {u"Visual_FileReadOnly", u"Die Datei ist schreibgeschützt. Das Projekt wird im Ansichtsmodus geöffnet.",
     u"The file is read-only. The project is opened in viewer mode."},
    {u"Visual_FileReadOnlyTitle", u"Schreibgeschützte Datei", u"Read-only file"},
    {u"Visual_FileReadOnly_Message",
     u"Die Projektdatei ist schreibgeschützt. Änderungen können nicht gespeichert werden. Bitte schließen Sie {0} "
     u"und prüfen Sie die Schreibrechte der Datei.",
     u"The project file is read-only. Changes cannot be saved. Please close {0} and check the file's write "
     u"permissions."},
    {u"Visual_FileReadOnly_Title", u"Datei ist schreibgeschützt", u"File is read-only"},
    {u"Visual_UnsupportedChanges",
     u"Diese Datei wurde mit einer anderen Anwendung verändert. Beim Fortfahren können Daten verloren gehen oder "
     u"fehlerhaft angezeigt werden.",
     u"This file was changed by another application. If you continue, data may be lost or shown incorrectly."},
    {u"Visual_UnsupportedChangesTitle", u"Nicht unterstützte Änderungen", u"Unsupported changes"},
    {u"Visual_ContinueButton", u"Fortfahren", u"Continue"},
    {u"Visual_BackButton", u"Zurück", u"Back"},
    {u"Visual_ProjectLocked",
     u"Das Projekt ist gesperrt, weil es bereits geöffnet ist (auch auf einem anderen Rechner) oder nicht korrekt "
     u"geschlossen wurde. Entsperren Sie es nur, wenn es sicher nirgends mehr geöffnet ist.",
     u"The project is locked because it is already open (possibly on another computer) or was not closed "
     u"properly. Only unlock it when you are sure it is not open anywhere else."},
    {u"Visual_ProjectLockedTitle", u"Projekt gesperrt", u"Project locked"},
    {u"Visual_UnlockButton", u"Entsperren", u"Unlock"},
    {u"Visual_ProjectUnlocked", u"Das Projekt wurde entsperrt und wird jetzt geöffnet.",
     u"The project has been unlocked and will now be opened."},
    {u"Visual_ProjectUnlockedTitle", u"Projekt entsperrt", u"Project unlocked"},
    {u"Visual_UnlockError", u"Das Projekt konnte nicht entsperrt werden. Die Sperrdatei ließ sich nicht löschen.",
     u"The project could not be unlocked. The lock file could not be deleted."},
    {u"Visual_UnlockErrorTitle", u"Entsperren fehlgeschlagen", u"Unlock failed"},
    {u"Visual_DatabaseNewerVersion",
     u"Dieses Projekt wurde mit einer neueren Version erstellt. Bitte aktualisieren Sie die Anwendung.",
     u"This project was created with a newer version. Please update the application."},
    {u"Visual_DatabaseGeneralError", u"Die Datei ist keine gültige Projektdatei.",
     u"The file is not a valid project file."},
    {u"Visual_OpenError", u"Beim Öffnen des Projekts ist ein Fehler aufgetreten.",
     u"An error occurred while opening the project."},
    {u"Visual_OpenErrorTitle", u"Fehler beim Öffnen", u"Error while opening"},
    {u"Visual_DatabaseMigrationNotPossible",
     u"Das schreibgeschützte Projekt hat ein älteres Format und kann nicht aktualisiert werden.",
     u"The read-only project has an older format and cannot be updated."},
    {u"Visual_DatabaseFileNotFound", u"Die Projektdatei wurde nicht gefunden.", u"The project file was not found."},
    {u"Visual_DatabaseContainsUnsupportedFeatures",
     u"Das Projekt enthält Funktionen, die diese Version nicht unterstützt. Bitte aktualisieren Sie die Anwendung.",
     u"The project contains features this version does not support. Please update the application."},
    {u"Visual_CorruptFile", u"Die Projektdatei ist beschädigt und kann nicht geöffnet werden.",
     u"The project file is damaged and cannot be opened."},
    {u"Visual_CorruptFileTitle", u"Beschädigte Datei", u"Damaged file"},
    {u"Visual_QuilletFileWrongType", u"Diese Datei ist ein Quillet-Projekt und kann nicht als reguläres Projekt "
     u"geöffnet werden.",
     u"This file is a Quillet project and cannot be opened as a regular project."},
    {u"Visual_RegularFileWrongType", u"Diese Datei ist ein reguläres Projekt und kann nicht als Quillet-Projekt "
     u"geöffnet werden.",
     u"This file is a regular project and cannot be opened as a Quillet project."},
    {u"Visual_WrongProjectTypeTitle", u"Falscher Projekttyp", u"Wrong project type"},
    {u"Visual_ConfigAccessDenied", u"Auf die Konfigurationsdatei kann nicht zugegriffen werden.",
     u"Access to the configuration file was denied."},
    {u"Visual_ConfigNotFound", u"Die Konfigurationsdatei wurde nicht gefunden: ",
     u"The configuration file was not found: "},
    {u"Visual_ConfigGeneralError", u"Die Konfigurationsdatei konnte nicht gelesen werden.",
     u"The configuration file could not be read."},

    // Shared controls of the user interface.
    {u"SelectedColorPicker_Red", u"Rot", u"Red"},
    {u"SelectedColorPicker_DarkRed", u"Dunkelrot", u"Dark red"},
    {u"SelectedColorPicker_Black", u"Schwarz", u"Black"},
    {u"SelectedColorPicker_Green", u"Grün", u"Green"},
    {u"SelectedColorPicker_Yellow", u"Gelb", u"Yellow"},
    {u"SelectedColorPicker_Blue", u"Blau", u"Blue"},
    {u"SelectedColorPicker_Orange", u"Orange", u"Orange"},
    {u"SelectedColorPicker_White", u"Weiß", u"White"},
    {u"SelectedColorPicker_Other", u"Andere", u"Other"},
    {u"ColorPickerButton_DialogTitle", u"Farbe wählen", u"Choose a colour"},
    {u"FilterSearchbar_Box_DefaultPlaceholderText", u"Filtern", u"Filter"},
    {u"ScannerButton_Scan", u"Code mit der Kamera scannen", u"Scan a code with the camera"},
    {u"ScannerButton_WebViewUnavailable", u"Die Kamera-Ansicht ist nicht verfügbar.",
     u"The camera view is not available."},
    {u"VanrikProgressBar_Text", u"Bitte warten…", u"Please wait…"},
    {u"VanrikProgressBar_BoosterTop", u"Großes Projekt – das dauert einen Moment.",
     u"Large project – this takes a moment."},
    {u"VanrikProgressBar_BoosterBottom", u"Bitte warten…", u"Please wait…"},
    {u"VanrikProgressBar_Cancel", u"Abbrechen", u"Cancel"},
};

const QHash<QStringView, const Entry*>& table()
{
    static const QHash<QStringView, const Entry*> map = [] {
        QHash<QStringView, const Entry*> m;
        m.reserve(qsizetype(std::size(kEntries)));
        for (const auto& e : kEntries)
            m.insert(QStringView(e.key), &e);
        return m;
    }();
    return map;
}

const Entry* find(QStringView key)
{
    const auto& t = table();
    const auto it = t.constFind(key);
    return it == t.constEnd() ? nullptr : it.value();
}

} // namespace

bool Resources::IsEnglishCulture()
{
    return QLocale().language() == QLocale::English;
}

NText Resources::Get(QStringView key)
{
    return IsEnglishCulture() ? English(key) : German(key);
}

QString Resources::Text(QStringView key)
{
    return Get(key).value_or(QString());
}

NText Resources::German(QStringView key)
{
    const auto* e = find(key);
    if (!e)
        return std::nullopt;
    return QString::fromUtf16(e->german);
}

NText Resources::English(QStringView key)
{
    const auto* e = find(key);
    if (!e)
        return std::nullopt;
    return QString::fromUtf16(e->english);
}

} // namespace vanrik

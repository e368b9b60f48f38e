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

    // System requirements.
    {u"SysRequirements_Remote_Desktop_Info",
     u"vanrik läuft über eine Fernsitzung (Remote Desktop); Darstellung und Geschwindigkeit können darunter leiden.",
     u"vanrik is running in a remote session (remote desktop); display and speed may suffer."},
    {u"SysRequirements_Memory_Detailed", u"Dieser Computer hat weniger Arbeitsspeicher als empfohlen (mindestens 8 GB).",
     u"This computer has less memory than recommended (at least 8 GB)."},
    {u"SysRequirements_Available_Memory", u"Vorhandener Arbeitsspeicher: {0} GB", u"Installed memory: {0} GB"},
    {u"SysRequirements_OS_Version_Detailed", u"Diese Version des Betriebssystems wird nicht unterstützt.",
     u"This version of the operating system is not supported."},
    {u"SysRequirements_OS_Version_Number", u"Version des Betriebssystems: {0}", u"Operating system version: {0}"},
    {u"SysRequirements_Windows_Server_Detailed", u"vanrik läuft auf einer Server-Ausgabe des Betriebssystems.",
     u"vanrik is running on a server edition of the operating system."},
    {u"SysRequirements_Windows_Server_Info", u"Server-Ausgaben werden nicht unterstützt.",
     u"Server editions are not supported."},

    // Dragging.
    {u"DragAndDrop_Insert", u"Einfügen", u"Insert"},
    {u"DragAndDrop_SelectPosition", u"Position wählen", u"Choose position"},
    {u"DragAndDrop_Move", u"Verschieben", u"Move"},

    // Shell bridges.
    {u"PinManager_ShortcutDescription", u"vanrik – Brandfallsteuerungen planen", u"vanrik – plan fire control matrices"},
    {u"VanrikFileSavePicker_SaveFailedTitle", u"Speichern fehlgeschlagen", u"Saving failed"},
    {u"VanrikFileSavePicker_SaveFailed", u"Die Datei konnte nicht gespeichert werden:\n{0}",
     u"The file could not be saved:\n{0}"},

    // Start page.
    {u"ProjectJournalEntryViewModel_LastChanged", u"Änderungsdatum: {0:dd.MM.yy HH:mm}", u"Last modified: {0:g}"},
    {u"ProjectViewVM_ProjectNotFound", u"Dieses Projekt wurde nicht gefunden.", u"This project was not found."},
    {u"ProjectViewVM_ErrorTitle", u"Fehler", u"Error"},
    {u"ProjectViewVM_FileLocked", u"Konnte Projekt nicht öffnen, Datei ist gesperrt. Ist das Projekt bereits geöffnet?",
     u"Could not open project, file is locked. Is the project already open?"},
    {u"ProjectViewVM_CannotOpen", u"Konnte Projekt nicht öffnen.", u"Could not open project."},
    {u"ProjectViewVM_IconChoiceTitle", u"Primäre Symbole festlegen", u"Set primary symbols"},
    {u"ProjectViewVM_IconChoiceMessage",
     u"Welche Symbole werden Sie hauptsächlich in diesem Projekt verwenden?\n\nAusgeblendete Symbole können jederzeit "
     u"in der Element-Bibliothek eingeblendet werden.",
     u"Which symbols will you primarily use in this project?\n\nHidden symbols can be shown at any time in the "
     u"element library."},
    {u"ProjectViewVM_IconChoiceSwiss", u"Symbole für die Schweiz", u"Symbols for Switzerland"},
    {u"ProjectViewVM_IconChoiceISO", u"ISO-basierte Symbole", u"ISO-based symbols"},
    {u"ProjectViewVM_CannotOverwrite", u"Konnte vorhandene Datei nicht überschreiben.", u"Could not overwrite existing file."},
    {u"ProjectViewVM_CreateErrorTitle", u"Fehler beim Erstellen.", u"Error creating project."},
    {u"ProjectViewVM_TitleFull", u"vanrik - Projekte verwalten", u"vanrik - Manage Projects"},
    {u"ProjectView_DragCaption", u"Projekt öffnen", u"Open project"},
    {u"ProjectView_NewProjectFileNameSuffix", u" Projekt", u" project"},
    {u"ProjectView_NewQuilletSuggestedFileName", u"vanrik Quillet Projekt", u"vanrik Quillet project"},
    {u"ProjectView_CreateButtonText", u"Erstellen", u"Create"},
    {u"ProjectView_FileCannotBeOpenedMessage", u"Diese Datei kann nicht geöffnet werden.", u"This file cannot be opened."},
    {u"ProjectView_FolderNotFoundMessage", u"Der Ordner des Projekts wurde nicht gefunden. Das Projekt wird aus der Liste entfernt.",
     u"The project's folder was not found. The project is removed from the list."},
    {u"ProjectView_FolderNotFoundTitle", u"Ordner nicht gefunden", u"Folder not found"},
    {u"ProjectView_RecentProjects", u"Zuletzt verwendete Projekte", u"Recent projects"},
    {u"ProjectView_NoRecentProjects", u"Noch keine Projekte. Erstellen Sie ein neues Projekt oder ziehen Sie eine Projektdatei hierher.",
     u"No projects yet. Create a new project or drop a project file here."},
    {u"ProjectView_Open", u"Projekt öffnen …", u"Open project …"},
    {u"ProjectView_OpenReadOnly", u"Schreibgeschützt öffnen …", u"Open read-only …"},
    {u"ProjectView_NewProject", u"Neues Projekt", u"New project"},
    {u"ProjectView_NewQuilletProject", u"Neues Quillet-Projekt", u"New Quillet project"},
    {u"ProjectView_Help", u"Hilfe", u"Help"},
    {u"ProjectView_EntryOpen", u"Öffnen", u"Open"},
    {u"ProjectView_EntryOpenReadOnly", u"Schreibgeschützt öffnen", u"Open read-only"},
    {u"ProjectView_EntryOpenFolder", u"Ordner öffnen", u"Open folder"},
    {u"ProjectView_EntryRemove", u"Aus der Liste entfernen", u"Remove from list"},
    {u"ProjectView_ReopenOffer", u"Zuletzt geöffnet – weiterarbeiten?", u"Last opened – continue working?"},
    {u"ProjectView_ReopenDecline", u"Nein, danke", u"No, thanks"},
    {u"ProjectView_CommentsTeaching",
     u"Kommentardateien werden im geöffneten Projekt über das Hauptmenü importiert. Öffnen Sie zuerst das passende Projekt.",
     u"Comments files are imported in the open project through the main menu. Open the matching project first."},
    {u"ProjectView_SystemRequirementsTitle", u"Systemanforderungen", u"System requirements"},

    // Disclaimers and welcome.
    {u"DisclaimerView_WindowTitle", u"Haftungsausschluss", u"Disclaimer"},
    {u"DisclaimerView_Title", u"Bitte vor dem Öffnen bestätigen", u"Please confirm before opening"},
    {u"DisclaimerView_Text",
     u"vanrik unterstützt Sie bei der Planung von Brandfallsteuerungen. Die Verantwortung für die Richtigkeit und "
     u"Vollständigkeit der Planung, für die Einhaltung der geltenden Normen und Vorschriften sowie für die Prüfung "
     u"der erzeugten Unterlagen liegt bei Ihnen als Planerin oder Planer. Prüfen Sie jede Steuermatrix vor der "
     u"Weitergabe. Weitere Informationen finden Sie in der Online-Hilfe.",
     u"vanrik supports you in planning fire control matrices. You as the planner remain responsible for the "
     u"correctness and completeness of the plan, for meeting the applicable standards and regulations and for "
     u"checking the documents produced. Check every control matrix before handing it on. More information is in the "
     u"online help."},
    {u"DisclaimerView_Help", u"Online-Hilfe öffnen", u"Open the online help"},
    {u"DisclaimerView_Accept", u"Verstanden und akzeptiert", u"Understood and accepted"},
    {u"DisclaimerView_Decline", u"Ablehnen", u"Decline"},
    {u"AcceptFirstRunDisclaimer_Title", u"Willkommen bei vanrik {0}", u"Welcome to vanrik {0}"},
    {u"AcceptFirstRunDisclaimer_Text",
     u"Bevor Sie vanrik verwenden, lesen und akzeptieren Sie bitte diesen Hinweis.\n\nvanrik ist ein Werkzeug für "
     u"Fachleute des Brandschutzes. Es ersetzt weder die fachliche Prüfung noch die Abstimmung mit Behörden und "
     u"Sachverständigen. Für Schäden, die aus fehlerhaften oder unvollständigen Planungen entstehen, wird keine "
     u"Haftung übernommen. Ihre Projekte werden als Dateien auf Ihrem Computer gespeichert; sichern Sie sie "
     u"regelmäßig.",
     u"Before you use vanrik, please read and accept this notice.\n\nvanrik is a tool for fire-protection "
     u"professionals. It replaces neither the professional review nor the coordination with authorities and "
     u"experts. No liability is accepted for damage arising from faulty or incomplete plans. Your projects are "
     u"stored as files on your computer; back them up regularly."},
    {u"AcceptFirstRunDisclaimer_Accept", u"Akzeptieren", u"Accept"},
    {u"AcceptFirstRunDisclaimer_Decline", u"Ablehnen und beenden", u"Decline and quit"},
    {u"AcceptFirstRunDisclaimer_CopySelection", u"Auswahl kopieren", u"Copy selection"},
    {u"AcceptFirstRunDisclaimer_CopyAll", u"Alles kopieren", u"Copy all"},
    {u"WelcomeView_WindowTitle", u"vanrik - Willkommen", u"vanrik - Welcome"},
    {u"WelcomeView_Title", u"Willkommen bei vanrik", u"Welcome to vanrik"},
    {u"WelcomeView_Text",
     u"Planen Sie Brandfallsteuerungen Ihrer Gebäude: Melder und Steuerungen auf Grundrissen, ihre Verknüpfungen "
     u"und die fertige Steuermatrix. Mit einem Konto erhalten Sie Neuigkeiten und Hilfe direkt in der Anwendung.",
     u"Plan the fire control of your buildings: sensors and actuators on floor plans, their connections and the "
     u"finished control matrix. With an account you get news and help right in the application."},
    {u"WelcomeView_SignIn", u"Anmelden", u"Sign in"},
    {u"WelcomeView_Continue", u"Ohne Anmeldung fortfahren", u"Continue without signing in"},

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

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name></name>
    <message id="Sensortype_CategorySpecial">
        <source>Special Sources (Sensors)</source>
        <translation>spezielle Quellen (Sensoren)</translation>
    </message>
    <message id="Sensortype_CategoryNormal">
        <source>Normal Sources (Sensors)</source>
        <translation>normale Quellen (Sensoren)</translation>
    </message>
    <message id="DetectorType_AM">
        <source>AM – Automatic Detectors</source>
        <translation>AM – automatische Melder</translation>
    </message>
    <message id="DetectorType_NAM">
        <source>NAM – Non-automatic Detectors</source>
        <translation>NAM – nichtautomatische Melder</translation>
    </message>
    <message id="DetectorType_RAS">
        <source>RAS – Aspirating Smoke Detector System</source>
        <translation>RAS – Rauchansaugsystem</translation>
    </message>
    <message id="DetectorType_BMA">
        <source>BMA – Fire Alarm System</source>
        <translation>BMA – Brandmeldeanlage</translation>
    </message>
    <message id="DetectorType_GA">
        <source>GA – Building Automation</source>
        <translation>GA – Gebäudeautomation</translation>
    </message>
    <message id="DetectorType_Anlage">
        <source>AUT – Standalone Detectors from Individual Systems</source>
        <translation>AUT - autark, Melder von Einzelanlagen</translation>
    </message>
    <message id="DetectorTypeDescription_AM">
        <source>Automatic Detectors</source>
        <translation>automatische Melder</translation>
    </message>
    <message id="DetectorTypeDescription_NAM">
        <source>Non-automatic Detectors</source>
        <translation>nichtautomatische Melder</translation>
    </message>
    <message id="DetectorTypeDescription_RAS">
        <source>Aspirating Smoke Detector System</source>
        <translation>Rauchansaugsystem</translation>
    </message>
    <message id="DetectorTypeDescription_BMA">
        <source>Fire Alarm System</source>
        <translation>Brandmeldeanlage</translation>
    </message>
    <message id="DetectorTypeDescription_GA">
        <source>Building Automation</source>
        <translation>Gebäudeautomation</translation>
    </message>
    <message id="DetectorTypeDescription_Anlage">
        <source>Standalone Detectors from Individual Systems</source>
        <translation>autark, Melder von Einzelanlagen</translation>
    </message>
    <message id="DrawingCanvas_NoZonesOnFloor">
        <source>No trigger zones on this floor yet.</source>
        <translation>Auf diesem Geschoss gibt es noch keine Auslösebereiche.</translation>
    </message>
    <message id="DrawingCanvas_HideLegend">
        <source>Hide legend</source>
        <translation>Legende ausblenden</translation>
    </message>
    <message id="DrawingCanvas_InsertPlan">
        <source>Insert plan</source>
        <translation>Plan einfügen</translation>
    </message>
    <message id="DrawingCanvas_Paste">
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message id="DrawingCanvas_PlaceFlag">
        <source>Place flag here</source>
        <translation>Fähnchen hier setzen</translation>
    </message>
    <message id="DrawingCanvas_MergeZonesMessage">
        <source>Combine the chosen trigger zones into the selected one? Their areas, comments and attachments move to it.</source>
        <translation>Die gewählten Auslösebereiche mit dem ausgewählten zusammenführen? Ihre Flächen, Kommentare und Anhänge gehen auf ihn über.</translation>
    </message>
    <message id="DrawingCanvas_MergeZonesTitle">
        <source>Combine trigger zones</source>
        <translation>Auslösebereiche zusammenführen</translation>
    </message>
    <message id="DrawingCanvas_MergeZonesConfirm">
        <source>Combine</source>
        <translation>Zusammenführen</translation>
    </message>
    <message id="DrawingCanvas_MergeZonesCancel">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="ZoneRenderer_Cut">
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message id="ZoneRenderer_Copy">
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message id="ZoneRenderer_Paste">
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message id="ZoneRenderer_PlaceFlag">
        <source>Place flag</source>
        <translation>Fähnchen setzen</translation>
    </message>
    <message id="ZoneRenderer_ShowAllAreaLabels">
        <source>Show all area labels</source>
        <translation>Alle Flächenbeschriftungen einblenden</translation>
    </message>
    <message id="ZoneRenderer_HideAllAreaLabels">
        <source>Hide all area labels</source>
        <translation>Alle Flächenbeschriftungen ausblenden</translation>
    </message>
    <message id="ZoneRenderer_Position_automatically">
        <source>Position label automatically</source>
        <translation>Beschriftung automatisch platzieren</translation>
    </message>
    <message id="ZoneRenderer_Hide_Label">
        <source>Hide label</source>
        <translation>Beschriftung ausblenden</translation>
    </message>
    <message id="ZoneRenderer_Combine">
        <source>Combine trigger zones</source>
        <translation>Auslösebereiche zusammenführen</translation>
    </message>
    <message id="ZoneRenderer_AddElementToSystem">
        <source>Add elements to the selected system</source>
        <translation>Elemente zur gewählten Anlage hinzufügen</translation>
    </message>
    <message id="ZoneRenderer_All">
        <source>All elements</source>
        <translation>Alle Elemente</translation>
    </message>
    <message id="ZoneRenderer_DeleteZonePart">
        <source>Delete this area</source>
        <translation>Diese Fläche löschen</translation>
    </message>
    <message id="ZoneRenderer_DeleteZone">
        <source>Delete trigger zone</source>
        <translation>Auslösebereich löschen</translation>
    </message>
    <message id="ZoneRenderer_Comments">
        <source>Comments</source>
        <translation>Kommentare</translation>
    </message>
    <message id="ZoneRenderer_Properties">
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message id="SelectedZoneAdorner_DeleteCorner">
        <source>Delete corner</source>
        <translation>Ecke löschen</translation>
    </message>
    <message id="ZoneLabelAdorner_Position_automatically">
        <source>Position automatically</source>
        <translation>Automatisch platzieren</translation>
    </message>
    <message id="ZoneLabelAdorner_Hide_Label">
        <source>Hide label</source>
        <translation>Beschriftung ausblenden</translation>
    </message>
    <message id="WiringType_UEW1">
        <source>UW1 – Not Monitored</source>
        <translation>ÜW1 - Nicht überwacht</translation>
    </message>
    <message id="WiringType_UEW2">
        <source>UW2 – Monitored with Impact (e.g. stub line)</source>
        <translation>ÜW2 - überwacht mit Auswirkungen (z.B. Stichleitung)</translation>
    </message>
    <message id="WiringType_UEW3">
        <source>UW3 – Monitored without Impact (e.g. ring line)</source>
        <translation>ÜW3 - überwacht ohne Auswirkungen (z.B. Ringleitung)</translation>
    </message>
    <message id="WiringTypeShort_UEW1">
        <source>UW1</source>
        <translation>ÜW1</translation>
    </message>
    <message id="WiringTypeShort_UEW2">
        <source>UW2</source>
        <translation>ÜW2</translation>
    </message>
    <message id="WiringTypeShort_UEW3">
        <source>UW3</source>
        <translation>ÜW3</translation>
    </message>
    <message id="WiringTypeDescription_UEW1">
        <source>Not Monitored</source>
        <translation>Nicht überwacht</translation>
    </message>
    <message id="WiringTypeDescription_UEW2">
        <source>Monitored with Impact (e.g. stub line)</source>
        <translation>überwacht mit Auswirkungen (z.B. Stichleitung)</translation>
    </message>
    <message id="WiringTypeDescription_UEW3">
        <source>Monitored without Impact (e.g. ring line)</source>
        <translation>überwacht ohne Auswirkungen (z.B. Ringleitung)</translation>
    </message>
    <message id="ConnectionType_Direct">
        <source>Control Panel</source>
        <translation>Zentrale</translation>
    </message>
    <message id="ConnectionType_Koppler">
        <source>Coupler</source>
        <translation>Koppler</translation>
    </message>
    <message id="ConnectionType_GA">
        <source>Building Automation</source>
        <translation>Gebäudeautomation</translation>
    </message>
    <message id="PlanElementFormatters_CouplerLocation">
        <source>Coupler Location: {0}, </source>
        <translation>Lage Koppler: {0}, </translation>
    </message>
    <message id="PlanElementFormatters_CouplerLocationWithPosition">
        <source>Coupler Location: {0} ({1}), </source>
        <translation>Lage Koppler: {0} ({1}), </translation>
    </message>
    <message id="PlanElementFormatters_ConnectionDetails">
        <source>ASP: {0}, Control Group: {1}, Coupling Point: {2}</source>
        <translation>ASP: {0}, Steuergruppe: {1}, Koppelpunkt: {2}</translation>
    </message>
    <message id="PositionInRoom_Subceiling">
        <source>in the Subceiling</source>
        <translation>in der Zwischendecke</translation>
    </message>
    <message id="PositionInRoom_RaisedFloor">
        <source>in the Raised Floor</source>
        <translation>im Doppelboden</translation>
    </message>
    <message id="PositionInRoom_InMachine">
        <source>in Equipment/Machine</source>
        <translation>in Anlage/Maschine</translation>
    </message>
    <message id="PositionInRoom_InCupboard">
        <source>in the Cupboard</source>
        <translation>im Schrank</translation>
    </message>
    <message id="PositionInRoom_InWall">
        <source>in Cavity Wall</source>
        <translation>in Hohlwand / Vorwand</translation>
    </message>
    <message id="PositionInRoom_InVentilation">
        <source>in Ventilation</source>
        <translation>in Lüftung</translation>
    </message>
    <message id="PositionInRoomShort_Subceiling">
        <source>Subceiling</source>
        <translation>Zwischendecke</translation>
    </message>
    <message id="PositionInRoomShort_RaisedFloor">
        <source>Raised Floor</source>
        <translation>Doppelboden</translation>
    </message>
    <message id="PositionInRoomShort_InMachine">
        <source>Equipment</source>
        <translation>Anlage</translation>
    </message>
    <message id="PositionInRoomShort_InCupboard">
        <source>Cupboard</source>
        <translation>Schrank</translation>
    </message>
    <message id="PositionInRoomShort_InWall">
        <source>Wall</source>
        <translation>Wand</translation>
    </message>
    <message id="PositionInRoomShort_InVentilation">
        <source>Ventilation</source>
        <translation>Lüftung</translation>
    </message>
    <message id="PlanFlag_NameFormat">
        <source>Flag</source>
        <translation>Markierung</translation>
    </message>
    <message id="DrawingCanvasVM_CommentLabelWithName">
        <source>Insert comment for "{0}" with plan position</source>
        <translation>Kommentar zu "{0}" mit Plan-Position einfügen</translation>
    </message>
    <message id="DrawingCanvasVM_CommentLabelDefault">
        <source>Insert comment with plan position</source>
        <translation>Kommentar mit Plan-Position einfügen</translation>
    </message>
    <message id="DrawingCanvasVM_ZoneNeedsThreeCorners">
        <source>Trigger zones must have at least three corners.</source>
        <translation>Auslösebereiche müssen mindestens drei Ecken haben.</translation>
    </message>
    <message id="DrawingCanvasVM_InvalidZoneTitle">
        <source>Invalid trigger zone</source>
        <translation>Ungültiger Auslösebereich</translation>
    </message>
    <message id="DrawingCanvasVM_AddCorner">
        <source>Add another corner</source>
        <translation>Weitere Ecke hinzufügen</translation>
    </message>
    <message id="DrawingCanvasVM_DeleteZone">
        <source>Delete trigger zone</source>
        <translation>Auslösebereich löschen</translation>
    </message>
    <message id="DrawingCanvasVM_ElementNotPlaced">
        <source>This element could not be placed.</source>
        <translation>Dieses Element konnte nicht platziert werden.</translation>
    </message>
    <message id="Floor_Drawer">
        <source>Drawer</source>
        <translation>Schublade</translation>
    </message>
    <message id="Floor_UnknownType">
        <source>Unknown Floor Type</source>
        <translation>Unbekannter Geschoss-Typ</translation>
    </message>
    <message id="FloorSelectorViewModel_PlanNotLoaded">
        <source>Plan could not be loaded.</source>
        <translation>Plan konnte nicht geladen werden.</translation>
    </message>
    <message id="FloorSelectorViewModel_ErrorTitle">
        <source>Error During Plan Import</source>
        <translation>Fehler beim Plan Import</translation>
    </message>
    <message id="FloorSelectorViewModel_CorrectReplacement">
        <source>To replace plans correctly, you should first set the paper size of the current plan.</source>
        <translation>Um Pläne korrekt zu ersetzen, sollten Sie die Papiergröße der aktuellen Pläne eingeben.</translation>
    </message>
    <message id="FloorSelectorViewModel_CorrectReplacementTitle">
        <source>Warning: Paper size missing</source>
        <translation>Warnung: Papiergröße fehlt</translation>
    </message>
    <message id="FloorSelectorViewModel_CorrectReplacementReplace">
        <source>Replace anyway</source>
        <translation>Trotzdem ersetzen</translation>
    </message>
    <message id="FloorSelectorViewModel_CorrectReplacementCancel">
        <source>Cancel (Recommended)</source>
        <translation>Abbrechen (Empfohlen)</translation>
    </message>
    <message id="FloorViewModel_Empty">
        <source>(empty)</source>
        <translation>(leer)</translation>
    </message>
    <message id="FloorViewModel_OneElement">
        <source>(1 element)</source>
        <translation>(1 Element)</translation>
    </message>
    <message id="FloorViewModel_MultipleElements">
        <source>({0} elements)</source>
        <translation>({0} Elemente)</translation>
    </message>
    <message id="MigrateConfigVM_NoSuggestions">
        <source>(No suggestions)</source>
        <translation>(Keine Vorschläge)</translation>
    </message>
    <message id="MigrateConfigVM_OneSuggetion">
        <source>(1 suggestion)</source>
        <translation>(1 Vorschlag)</translation>
    </message>
    <message id="MigrateConfigVM_N_Suggestions">
        <source>({0} suggestions currently)</source>
        <translation>(Aktuell {0} Vorschläge)</translation>
    </message>
    <message id="CreateBackupVM_ErrorMessage">
        <source>An error occurred while creating the backup.</source>
        <translation>Es ist ein Fehler beim Erstellen der Sicherheitskopie aufgetreten.</translation>
    </message>
    <message id="TagRepository_CopySuffix">
        <source>Copy</source>
        <translation>Kopie</translation>
    </message>
    <message id="TagRepository_CopySuffixNumbered">
        <source>Copy {0}</source>
        <translation>Kopie {0}</translation>
    </message>
    <message id="Visual_QuilletOnlyISO">
        <source>Quillet projects use the international ISO pictograms only.</source>
        <translation>Quillet-Projekte verwenden ausschließlich die internationalen ISO-Piktogramme.</translation>
    </message>
    <message id="Visual_QuilletOnlyISOTitle">
        <source>ISO pictograms only</source>
        <translation>Nur ISO-Piktogramme</translation>
    </message>
    <message id="Visual_FileReadOnly">
        <source>The file is read-only. The project is opened in viewer mode.</source>
        <translation>Die Datei ist schreibgeschützt. Das Projekt wird im Ansichtsmodus geöffnet.</translation>
    </message>
    <message id="Visual_FileReadOnlyTitle">
        <source>Read-only file</source>
        <translation>Schreibgeschützte Datei</translation>
    </message>
    <message id="Visual_FileReadOnly_Message">
        <source>The project file is read-only. Changes cannot be saved. Please close {0} and check the file's write permissions.</source>
        <translation>Die Projektdatei ist schreibgeschützt. Änderungen können nicht gespeichert werden. Bitte schließen Sie {0} und prüfen Sie die Schreibrechte der Datei.</translation>
    </message>
    <message id="Visual_FileReadOnly_Title">
        <source>File is read-only</source>
        <translation>Datei ist schreibgeschützt</translation>
    </message>
    <message id="Visual_UnsupportedChanges">
        <source>This file was changed by another application. If you continue, data may be lost or shown incorrectly.</source>
        <translation>Diese Datei wurde mit einer anderen Anwendung verändert. Beim Fortfahren können Daten verloren gehen oder fehlerhaft angezeigt werden.</translation>
    </message>
    <message id="Visual_UnsupportedChangesTitle">
        <source>Unsupported changes</source>
        <translation>Nicht unterstützte Änderungen</translation>
    </message>
    <message id="Visual_ContinueButton">
        <source>Continue</source>
        <translation>Fortfahren</translation>
    </message>
    <message id="Visual_BackButton">
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message id="Visual_ProjectLocked">
        <source>The project is locked because it is already open (possibly on another computer) or was not closed properly. Only unlock it when you are sure it is not open anywhere else.</source>
        <translation>Das Projekt ist gesperrt, weil es bereits geöffnet ist (auch auf einem anderen Rechner) oder nicht korrekt geschlossen wurde. Entsperren Sie es nur, wenn es sicher nirgends mehr geöffnet ist.</translation>
    </message>
    <message id="Visual_ProjectLockedTitle">
        <source>Project locked</source>
        <translation>Projekt gesperrt</translation>
    </message>
    <message id="Visual_UnlockButton">
        <source>Unlock</source>
        <translation>Entsperren</translation>
    </message>
    <message id="Visual_ProjectUnlocked">
        <source>The project has been unlocked and will now be opened.</source>
        <translation>Das Projekt wurde entsperrt und wird jetzt geöffnet.</translation>
    </message>
    <message id="Visual_ProjectUnlockedTitle">
        <source>Project unlocked</source>
        <translation>Projekt entsperrt</translation>
    </message>
    <message id="Visual_UnlockError">
        <source>The project could not be unlocked. The lock file could not be deleted.</source>
        <translation>Das Projekt konnte nicht entsperrt werden. Die Sperrdatei ließ sich nicht löschen.</translation>
    </message>
    <message id="Visual_UnlockErrorTitle">
        <source>Unlock failed</source>
        <translation>Entsperren fehlgeschlagen</translation>
    </message>
    <message id="Visual_DatabaseNewerVersion">
        <source>This project was created with a newer version. Please update the application.</source>
        <translation>Dieses Projekt wurde mit einer neueren Version erstellt. Bitte aktualisieren Sie die Anwendung.</translation>
    </message>
    <message id="Visual_DatabaseGeneralError">
        <source>The file is not a valid project file.</source>
        <translation>Die Datei ist keine gültige Projektdatei.</translation>
    </message>
    <message id="Visual_OpenError">
        <source>An error occurred while opening the project.</source>
        <translation>Beim Öffnen des Projekts ist ein Fehler aufgetreten.</translation>
    </message>
    <message id="Visual_OpenErrorTitle">
        <source>Error while opening</source>
        <translation>Fehler beim Öffnen</translation>
    </message>
    <message id="Visual_DatabaseMigrationNotPossible">
        <source>The read-only project has an older format and cannot be updated.</source>
        <translation>Das schreibgeschützte Projekt hat ein älteres Format und kann nicht aktualisiert werden.</translation>
    </message>
    <message id="Visual_DatabaseFileNotFound">
        <source>The project file was not found.</source>
        <translation>Die Projektdatei wurde nicht gefunden.</translation>
    </message>
    <message id="Visual_DatabaseContainsUnsupportedFeatures">
        <source>The project contains features this version does not support. Please update the application.</source>
        <translation>Das Projekt enthält Funktionen, die diese Version nicht unterstützt. Bitte aktualisieren Sie die Anwendung.</translation>
    </message>
    <message id="Visual_CorruptFile">
        <source>The project file is damaged and cannot be opened.</source>
        <translation>Die Projektdatei ist beschädigt und kann nicht geöffnet werden.</translation>
    </message>
    <message id="Visual_CorruptFileTitle">
        <source>Damaged file</source>
        <translation>Beschädigte Datei</translation>
    </message>
    <message id="Visual_QuilletFileWrongType">
        <source>This file is a Quillet project and cannot be opened as a regular project.</source>
        <translation>Diese Datei ist ein Quillet-Projekt und kann nicht als reguläres Projekt geöffnet werden.</translation>
    </message>
    <message id="Visual_RegularFileWrongType">
        <source>This file is a regular project and cannot be opened as a Quillet project.</source>
        <translation>Diese Datei ist ein reguläres Projekt und kann nicht als Quillet-Projekt geöffnet werden.</translation>
    </message>
    <message id="Visual_WrongProjectTypeTitle">
        <source>Wrong project type</source>
        <translation>Falscher Projekttyp</translation>
    </message>
    <message id="Visual_ConfigAccessDenied">
        <source>Access to the configuration file was denied.</source>
        <translation>Auf die Konfigurationsdatei kann nicht zugegriffen werden.</translation>
    </message>
    <message id="Visual_ConfigNotFound">
        <source>The configuration file was not found: </source>
        <translation>Die Konfigurationsdatei wurde nicht gefunden: </translation>
    </message>
    <message id="Visual_ConfigGeneralError">
        <source>The configuration file could not be read.</source>
        <translation>Die Konfigurationsdatei konnte nicht gelesen werden.</translation>
    </message>
    <message id="ContinuationPage_Continue">
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message id="AcceptFirstRunDisclaimer_Title">
        <source>Disclaimer</source>
        <translation>Haftungsausschluss</translation>
    </message>
    <message id="WelcomeView_Title">
        <source>Welcome</source>
        <translation>Willkommen</translation>
    </message>
    <message id="MainWindow_ClosingMessage">
        <source>Do you want to close the project and quit the application?</source>
        <translation>Möchten Sie das Projekt schließen und die Anwendung beenden?</translation>
    </message>
    <message id="MainWindow_ClosingTitle">
        <source>Quit application</source>
        <translation>Anwendung beenden</translation>
    </message>
    <message id="MainWindow_ClosingConfirm">
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message id="MainWindow_UpdateInstalling">
        <source>The update is being installed. The application will restart afterwards.</source>
        <translation>Das Update wird installiert. Die Anwendung wird danach neu gestartet.</translation>
    </message>
    <message id="App_SettingsResetMessage">
        <source>Your settings could not be read and have been reset. Your projects are not affected.</source>
        <translation>Ihre Einstellungen konnten nicht gelesen werden und wurden zurückgesetzt. Ihre Projekte sind davon nicht betroffen.</translation>
    </message>
    <message id="App_SettingsResetTitle">
        <source>Settings reset</source>
        <translation>Einstellungen zurückgesetzt</translation>
    </message>
    <message id="OpenProjectHelper_AlreadyOpenMessage">
        <source>This project is already open in another window.</source>
        <translation>Dieses Projekt ist bereits in einem anderen Fenster geöffnet.</translation>
    </message>
    <message id="OpenProjectHelper_AlreadyOpenTitle">
        <source>Project already open</source>
        <translation>Projekt schon geöffnet</translation>
    </message>
    <message id="QtMessageBoxService_DefaultTitle">
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
    <message id="QtMessageBoxService_Ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="QtMessageBoxService_Cancel">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="PopupProgressBar_Cancel">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="SelectedColorPicker_Red">
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message id="SelectedColorPicker_DarkRed">
        <source>Dark red</source>
        <translation>Dunkelrot</translation>
    </message>
    <message id="SelectedColorPicker_Black">
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message id="SelectedColorPicker_Green">
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message id="SelectedColorPicker_Yellow">
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message id="SelectedColorPicker_Blue">
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message id="SelectedColorPicker_Orange">
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message id="SelectedColorPicker_White">
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message id="SelectedColorPicker_Other">
        <source>Other</source>
        <translation>Andere</translation>
    </message>
    <message id="ColorPickerButton_DialogTitle">
        <source>Choose a colour</source>
        <translation>Farbe wählen</translation>
    </message>
    <message id="FilterSearchbar_Box_DefaultPlaceholderText">
        <source>Filter</source>
        <translation>Filtern</translation>
    </message>
    <message id="ScannerButton_Scan">
        <source>Scan a code with the camera</source>
        <translation>Code mit der Kamera scannen</translation>
    </message>
    <message id="ScannerButton_WebViewUnavailable">
        <source>The camera view is not available.</source>
        <translation>Die Kamera-Ansicht ist nicht verfügbar.</translation>
    </message>
    <message id="VanrikProgressBar_Text">
        <source>Please wait…</source>
        <translation>Bitte warten…</translation>
    </message>
    <message id="VanrikProgressBar_BoosterTop">
        <source>Large project – this takes a moment.</source>
        <translation>Großes Projekt – das dauert einen Moment.</translation>
    </message>
    <message id="VanrikProgressBar_BoosterBottom">
        <source>Please wait…</source>
        <translation>Bitte warten…</translation>
    </message>
    <message id="VanrikProgressBar_Cancel">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="SysRequirements_Remote_Desktop_Info">
        <source>vanrik is running in a remote session (remote desktop); display and speed may suffer.</source>
        <translation>vanrik läuft über eine Fernsitzung (Remote Desktop); Darstellung und Geschwindigkeit können darunter leiden.</translation>
    </message>
    <message id="SysRequirements_Memory_Detailed">
        <source>This computer has less memory than recommended (at least 8 GB).</source>
        <translation>Dieser Computer hat weniger Arbeitsspeicher als empfohlen (mindestens 8 GB).</translation>
    </message>
    <message id="SysRequirements_Available_Memory">
        <source>Installed memory: {0} GB</source>
        <translation>Vorhandener Arbeitsspeicher: {0} GB</translation>
    </message>
    <message id="SysRequirements_OS_Version_Detailed">
        <source>This version of the operating system is not supported.</source>
        <translation>Diese Version des Betriebssystems wird nicht unterstützt.</translation>
    </message>
    <message id="SysRequirements_OS_Version_Number">
        <source>Operating system version: {0}</source>
        <translation>Version des Betriebssystems: {0}</translation>
    </message>
    <message id="SysRequirements_Windows_Server_Detailed">
        <source>vanrik is running on a server edition of the operating system.</source>
        <translation>vanrik läuft auf einer Server-Ausgabe des Betriebssystems.</translation>
    </message>
    <message id="SysRequirements_Windows_Server_Info">
        <source>Server editions are not supported.</source>
        <translation>Server-Ausgaben werden nicht unterstützt.</translation>
    </message>
    <message id="DragAndDrop_Insert">
        <source>Insert</source>
        <translation>Einfügen</translation>
    </message>
    <message id="DragAndDrop_SelectPosition">
        <source>Choose position</source>
        <translation>Position wählen</translation>
    </message>
    <message id="DragAndDrop_Move">
        <source>Move</source>
        <translation>Verschieben</translation>
    </message>
    <message id="PinManager_ShortcutDescription">
        <source>vanrik – plan fire control matrices</source>
        <translation>vanrik – Brandfallsteuerungen planen</translation>
    </message>
    <message id="VanrikFileSavePicker_SaveFailedTitle">
        <source>Saving failed</source>
        <translation>Speichern fehlgeschlagen</translation>
    </message>
    <message id="VanrikFileSavePicker_SaveFailed">
        <source>The file could not be saved:
{0}</source>
        <translation>Die Datei konnte nicht gespeichert werden:
{0}</translation>
    </message>
    <message id="ProjectJournalEntryViewModel_LastChanged">
        <source>Last modified: {0:g}</source>
        <translation>Änderungsdatum: {0:dd.MM.yy HH:mm}</translation>
    </message>
    <message id="ProjectViewVM_ProjectNotFound">
        <source>This project was not found.</source>
        <translation>Dieses Projekt wurde nicht gefunden.</translation>
    </message>
    <message id="ProjectViewVM_ErrorTitle">
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message id="ProjectViewVM_FileLocked">
        <source>Could not open project, file is locked. Is the project already open?</source>
        <translation>Konnte Projekt nicht öffnen, Datei ist gesperrt. Ist das Projekt bereits geöffnet?</translation>
    </message>
    <message id="ProjectViewVM_CannotOpen">
        <source>Could not open project.</source>
        <translation>Konnte Projekt nicht öffnen.</translation>
    </message>
    <message id="ProjectViewVM_IconChoiceTitle">
        <source>Set primary symbols</source>
        <translation>Primäre Symbole festlegen</translation>
    </message>
    <message id="ProjectViewVM_IconChoiceMessage">
        <source>Which symbols will you primarily use in this project?

Hidden symbols can be shown at any time in the element library.</source>
        <translation>Welche Symbole werden Sie hauptsächlich in diesem Projekt verwenden?

Ausgeblendete Symbole können jederzeit in der Element-Bibliothek eingeblendet werden.</translation>
    </message>
    <message id="ProjectViewVM_IconChoiceSwiss">
        <source>Symbols for Switzerland</source>
        <translation>Symbole für die Schweiz</translation>
    </message>
    <message id="ProjectViewVM_IconChoiceISO">
        <source>ISO-based symbols</source>
        <translation>ISO-basierte Symbole</translation>
    </message>
    <message id="ProjectViewVM_CannotOverwrite">
        <source>Could not overwrite existing file.</source>
        <translation>Konnte vorhandene Datei nicht überschreiben.</translation>
    </message>
    <message id="ProjectViewVM_CreateErrorTitle">
        <source>Error creating project.</source>
        <translation>Fehler beim Erstellen.</translation>
    </message>
    <message id="ProjectViewVM_TitleFull">
        <source>vanrik - Manage Projects</source>
        <translation>vanrik - Projekte verwalten</translation>
    </message>
    <message id="ProjectView_DragCaption">
        <source>Open project</source>
        <translation>Projekt öffnen</translation>
    </message>
    <message id="ProjectView_NewProjectFileNameSuffix">
        <source> project</source>
        <translation> Projekt</translation>
    </message>
    <message id="ProjectView_NewQuilletSuggestedFileName">
        <source>vanrik Quillet project</source>
        <translation>vanrik Quillet Projekt</translation>
    </message>
    <message id="ProjectView_CreateButtonText">
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
    <message id="ProjectView_FileCannotBeOpenedMessage">
        <source>This file cannot be opened.</source>
        <translation>Diese Datei kann nicht geöffnet werden.</translation>
    </message>
    <message id="ProjectView_FolderNotFoundMessage">
        <source>The project's folder was not found. The project is removed from the list.</source>
        <translation>Der Ordner des Projekts wurde nicht gefunden. Das Projekt wird aus der Liste entfernt.</translation>
    </message>
    <message id="ProjectView_FolderNotFoundTitle">
        <source>Folder not found</source>
        <translation>Ordner nicht gefunden</translation>
    </message>
    <message id="ProjectView_RecentProjects">
        <source>Recent projects</source>
        <translation>Zuletzt verwendete Projekte</translation>
    </message>
    <message id="ProjectView_NoRecentProjects">
        <source>No projects yet. Create a new project or drop a project file here.</source>
        <translation>Noch keine Projekte. Erstellen Sie ein neues Projekt oder ziehen Sie eine Projektdatei hierher.</translation>
    </message>
    <message id="ProjectView_Open">
        <source>Open project …</source>
        <translation>Projekt öffnen …</translation>
    </message>
    <message id="ProjectView_OpenReadOnly">
        <source>Open read-only …</source>
        <translation>Schreibgeschützt öffnen …</translation>
    </message>
    <message id="ProjectView_NewProject">
        <source>New project</source>
        <translation>Neues Projekt</translation>
    </message>
    <message id="ProjectView_NewQuilletProject">
        <source>New Quillet project</source>
        <translation>Neues Quillet-Projekt</translation>
    </message>
    <message id="ProjectView_Help">
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message id="ProjectView_EntryOpen">
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message id="ProjectView_EntryOpenReadOnly">
        <source>Open read-only</source>
        <translation>Schreibgeschützt öffnen</translation>
    </message>
    <message id="ProjectView_EntryOpenFolder">
        <source>Open folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message id="ProjectView_EntryRemove">
        <source>Remove from list</source>
        <translation>Aus der Liste entfernen</translation>
    </message>
    <message id="ProjectView_ReopenOffer">
        <source>Last opened – continue working?</source>
        <translation>Zuletzt geöffnet – weiterarbeiten?</translation>
    </message>
    <message id="ProjectView_ReopenDecline">
        <source>No, thanks</source>
        <translation>Nein, danke</translation>
    </message>
    <message id="ProjectView_CommentsTeaching">
        <source>Comments files are imported in the open project through the main menu. Open the matching project first.</source>
        <translation>Kommentardateien werden im geöffneten Projekt über das Hauptmenü importiert. Öffnen Sie zuerst das passende Projekt.</translation>
    </message>
    <message id="ProjectView_SystemRequirementsTitle">
        <source>System requirements</source>
        <translation>Systemanforderungen</translation>
    </message>
    <message id="DisclaimerView_WindowTitle">
        <source>Disclaimer</source>
        <translation>Haftungsausschluss</translation>
    </message>
    <message id="DisclaimerView_Title">
        <source>Please confirm before opening</source>
        <translation>Bitte vor dem Öffnen bestätigen</translation>
    </message>
    <message id="DisclaimerView_Text">
        <source>vanrik supports you in planning fire control matrices. You as the planner remain responsible for the correctness and completeness of the plan, for meeting the applicable standards and regulations and for checking the documents produced. Check every control matrix before handing it on. More information is in the online help.</source>
        <translation>vanrik unterstützt Sie bei der Planung von Brandfallsteuerungen. Die Verantwortung für die Richtigkeit und Vollständigkeit der Planung, für die Einhaltung der geltenden Normen und Vorschriften sowie für die Prüfung der erzeugten Unterlagen liegt bei Ihnen als Planerin oder Planer. Prüfen Sie jede Steuermatrix vor der Weitergabe. Weitere Informationen finden Sie in der Online-Hilfe.</translation>
    </message>
    <message id="DisclaimerView_Help">
        <source>Open the online help</source>
        <translation>Online-Hilfe öffnen</translation>
    </message>
    <message id="DisclaimerView_Accept">
        <source>Understood and accepted</source>
        <translation>Verstanden und akzeptiert</translation>
    </message>
    <message id="DisclaimerView_Decline">
        <source>Decline</source>
        <translation>Ablehnen</translation>
    </message>
    <message id="AcceptFirstRunDisclaimer_Text">
        <source>Before you use vanrik, please read and accept this notice.

vanrik is a tool for fire-protection professionals. It replaces neither the professional review nor the coordination with authorities and experts. No liability is accepted for damage arising from faulty or incomplete plans. Your projects are stored as files on your computer; back them up regularly.</source>
        <translation>Bevor Sie vanrik verwenden, lesen und akzeptieren Sie bitte diesen Hinweis.

vanrik ist ein Werkzeug für Fachleute des Brandschutzes. Es ersetzt weder die fachliche Prüfung noch die Abstimmung mit Behörden und Sachverständigen. Für Schäden, die aus fehlerhaften oder unvollständigen Planungen entstehen, wird keine Haftung übernommen. Ihre Projekte werden als Dateien auf Ihrem Computer gespeichert; sichern Sie sie regelmäßig.</translation>
    </message>
    <message id="AcceptFirstRunDisclaimer_Accept">
        <source>Accept</source>
        <translation>Akzeptieren</translation>
    </message>
    <message id="AcceptFirstRunDisclaimer_Decline">
        <source>Decline and quit</source>
        <translation>Ablehnen und beenden</translation>
    </message>
    <message id="AcceptFirstRunDisclaimer_CopySelection">
        <source>Copy selection</source>
        <translation>Auswahl kopieren</translation>
    </message>
    <message id="AcceptFirstRunDisclaimer_CopyAll">
        <source>Copy all</source>
        <translation>Alles kopieren</translation>
    </message>
    <message id="WelcomeView_WindowTitle">
        <source>vanrik - Welcome</source>
        <translation>vanrik - Willkommen</translation>
    </message>
    <message id="WelcomeView_Text">
        <source>Plan the fire control of your buildings: sensors and actuators on floor plans, their connections and the finished control matrix. With an account you get news and help right in the application.</source>
        <translation>Planen Sie Brandfallsteuerungen Ihrer Gebäude: Melder und Steuerungen auf Grundrissen, ihre Verknüpfungen und die fertige Steuermatrix. Mit einem Konto erhalten Sie Neuigkeiten und Hilfe direkt in der Anwendung.</translation>
    </message>
    <message id="WelcomeView_SignIn">
        <source>Sign in</source>
        <translation>Anmelden</translation>
    </message>
    <message id="WelcomeView_Continue">
        <source>Continue without signing in</source>
        <translation>Ohne Anmeldung fortfahren</translation>
    </message>
    <message id="ProjectProperties_WindowTitle">
        <source>Project properties</source>
        <translation>Projekteigenschaften</translation>
    </message>
    <message id="WindowConfig_FloorEditingTitle">
        <source>Edit floors</source>
        <translation>Geschosse bearbeiten</translation>
    </message>
    <message id="AuxWindow_ConfigMigration_Title">
        <source>Migrate configuration</source>
        <translation>Konfiguration migrieren</translation>
    </message>
    <message id="WindowConfig_GalleryTitle">
        <source>Gallery</source>
        <translation>Galerie</translation>
    </message>
    <message id="WindowConfig_ZonePropertiesTitle">
        <source>Zone properties</source>
        <translation>Zoneneigenschaften</translation>
    </message>
    <message id="WindowConfig_ElementPropertiesTitle">
        <source>Element properties</source>
        <translation>Elementeigenschaften</translation>
    </message>
    <message id="WindowConfig_AllCommentsTitle">
        <source>Comments</source>
        <translation>Kommentare</translation>
    </message>
    <message id="WindowConfig_SystemPropertiesTitle">
        <source>System properties</source>
        <translation>Anlageneigenschaften</translation>
    </message>
    <message id="WindowConfig_SettingsTitle">
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
</context>
</TS>

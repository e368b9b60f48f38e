<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name></name>
    <message id="NewProjGuide_WindowTitle">
        <source>Your new project: next steps</source>
        <translation>Ihr neues Projekt: die nächsten Schritte</translation>
    </message>
    <message id="NewQuilletProjGuide_WindowTitle">
        <source>Your new Quillet project: next steps</source>
        <translation>Ihr neues Quillet-Projekt: die nächsten Schritte</translation>
    </message>
    <message id="NewProjGuide_Intro">
        <source>The project has been created. These steps help you get started.</source>
        <translation>Das Projekt ist angelegt. Diese Schritte helfen beim Einstieg.</translation>
    </message>
    <message id="NewQuilletProjGuide_Intro">
        <source>The Quillet project has been created. These steps help you get started.</source>
        <translation>Das Quillet-Projekt ist angelegt. Diese Schritte helfen beim Einstieg.</translation>
    </message>
    <message id="NewProjGuide_PropertiesStep">
        <source>Enter the object, operator and client of the project.</source>
        <translation>Tragen Sie Objekt, Betreiber und Auftraggeber des Projekts ein.</translation>
    </message>
    <message id="NewProjGuide_Properties">
        <source>Project properties</source>
        <translation>Projekteigenschaften</translation>
    </message>
    <message id="NewProjGuide_FloorsStep">
        <source>Set up the floors and load their plans.</source>
        <translation>Legen Sie die Geschosse an und laden Sie ihre Pläne.</translation>
    </message>
    <message id="NewProjGuide_Floors">
        <source>Floors</source>
        <translation>Geschosse</translation>
    </message>
    <message id="NewProjGuide_SupportStep">
        <source>Questions? Our support helps.</source>
        <translation>Fragen? Unser Support hilft.</translation>
    </message>
    <message id="NewProjGuide_Support">
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message id="NewProjGuide_QuickStartStep">
        <source>Read the quick start of the manual.</source>
        <translation>Lesen Sie den Schnellstart des Handbuchs.</translation>
    </message>
    <message id="NewProjGuide_AdvancedTopicsStep">
        <source>Learn the advanced topics.</source>
        <translation>Lernen Sie die fortgeschrittenen Themen kennen.</translation>
    </message>
    <message id="NewProjGuide_OnlineDemoStep">
        <source>Book an online demonstration.</source>
        <translation>Buchen Sie eine Online-Vorführung.</translation>
    </message>
    <message id="NewProjGuide_DemoProjectStep">
        <source>Look at a demonstration project.</source>
        <translation>Sehen Sie sich ein Demo-Projekt an.</translation>
    </message>
    <message id="NewQuilletProjGuide_VideoStep">
        <source>Watch the introduction video.</source>
        <translation>Sehen Sie das Einführungsvideo.</translation>
    </message>
    <message id="NewProjGuide_Open">
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message id="NewProjGuide_DontShowAgain">
        <source>Do not show this guide after creating a project</source>
        <translation>Diese Anleitung nach dem Anlegen eines Projekts nicht mehr zeigen</translation>
    </message>
    <message id="NewProjGuide_Close">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message id="ProjectView_Settings">
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message id="ProjectView_ReleaseNotes">
        <source>What's new</source>
        <translation>Neuigkeiten</translation>
    </message>
    <message id="ProjectView_Support">
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message id="ProjectView_About">
        <source>About vanrik</source>
        <translation>Über vanrik</translation>
    </message>
    <message id="AdvancedProjectProperties_ResetSection">
        <source>Reset all connections</source>
        <translation>Alle Verknüpfungen zurücksetzen</translation>
    </message>
    <message id="AdvancedProjectProperties_ResetDescription">
        <source>Every source loses its connections and is connected again as a newly placed source of its type would be. This cannot be undone: make a backup first.</source>
        <translation>Jede Quelle verliert ihre Verknüpfungen und wird neu verknüpft, wie es eine neu gesetzte Quelle ihres Typs würde. Das lässt sich nicht rückgängig machen: Erstellen Sie zuerst eine Sicherung.</translation>
    </message>
    <message id="AdvancedProjectProperties_DeleteSection">
        <source>Delete all connections</source>
        <translation>Alle Verknüpfungen löschen</translation>
    </message>
    <message id="AdvancedProjectProperties_DeleteDescription">
        <source>Every source loses every connection. This cannot be undone: make a backup first.</source>
        <translation>Jede Quelle verliert alle Verknüpfungen. Das lässt sich nicht rückgängig machen: Erstellen Sie zuerst eine Sicherung.</translation>
    </message>
    <message id="AdvancedProjectProperties_ResetAll">
        <source>Reset all</source>
        <translation>Alle zurücksetzen</translation>
    </message>
    <message id="AdvancedProjectProperties_DeleteAll">
        <source>Delete all</source>
        <translation>Alle löschen</translation>
    </message>
    <message id="AdvancedProjectProperties_DeleteSample">
        <source> For example {0} will no longer trigger {1}.</source>
        <translation> Zum Beispiel wird {0} dann {1} nicht mehr ansteuern.</translation>
    </message>
    <message id="AdvancedProjectProperties_DeleteConfirm">
        <source>Delete every connection of this project?</source>
        <translation>Alle Verknüpfungen dieses Projekts löschen?</translation>
    </message>
    <message id="AdvancedProjectProperties_DeleteTitle">
        <source>Delete all connections</source>
        <translation>Alle Verknüpfungen löschen</translation>
    </message>
    <message id="AdvancedProjectProperties_DeletedSuccess">
        <source>All connections were deleted.</source>
        <translation>Alle Verknüpfungen wurden gelöscht.</translation>
    </message>
    <message id="AdvancedProjectProperties_ResetConfirm">
        <source>Reset every connection of this project to the defaults?</source>
        <translation>Alle Verknüpfungen dieses Projekts auf die Standardwerte zurücksetzen?</translation>
    </message>
    <message id="AdvancedProjectProperties_ResetTitle">
        <source>Reset all connections</source>
        <translation>Alle Verknüpfungen zurücksetzen</translation>
    </message>
    <message id="AdvancedProjectProperties_FailedTitle">
        <source>Connections unchanged</source>
        <translation>Verknüpfungen unverändert</translation>
    </message>
    <message id="AdvancedProjectProperties_FailedMessage">
        <source>The connections could not be changed; the project keeps all of its previous connections. Cause: {0}</source>
        <translation>Die Verknüpfungen konnten nicht geändert werden; das Projekt behält alle bisherigen Verknüpfungen. Ursache: {0}</translation>
    </message>
    <message id="AdvancedProjectProperties_ResetSuccess">
        <source>All connections were reset to the defaults.</source>
        <translation>Alle Verknüpfungen wurden auf die Standardwerte zurückgesetzt.</translation>
    </message>
    <message id="AdvancedProjectProperties_SuccessTitle">
        <source>Success!</source>
        <translation>Erfolg!</translation>
    </message>
    <message id="ShareableOverview_Filename">
        <source>vanrik overview</source>
        <translation>vanrik Übersicht</translation>
    </message>
    <message id="ShareableOverview_ShareDescription">
        <source>The project in numbers</source>
        <translation>Das Projekt in Zahlen</translation>
    </message>
    <message id="ShareableOverview_SaveError">
        <source>The picture could not be saved.</source>
        <translation>Das Bild konnte nicht gespeichert werden.</translation>
    </message>
    <message id="ShareableOverview_Design">
        <source>Design</source>
        <translation>Design</translation>
    </message>
    <message id="ShareableOverview_Dark">
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
    <message id="ShareableOverview_Light">
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message id="ShareableOverview_ExtraTile">
        <source>Extra tile</source>
        <translation>Zusätzliche Kachel</translation>
    </message>
    <message id="ShareableOverview_TileProject">
        <source>Object</source>
        <translation>Objekt</translation>
    </message>
    <message id="ShareableOverview_TileCreator">
        <source>Creator</source>
        <translation>Ersteller</translation>
    </message>
    <message id="ShareableOverview_TileNone">
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message id="ShareableOverview_Save">
        <source>Save picture…</source>
        <translation>Bild speichern…</translation>
    </message>
    <message id="ShareableOverview_Share">
        <source>Share (copy)</source>
        <translation>Teilen (kopieren)</translation>
    </message>
    <message id="ShareableOverview_Saved">
        <source>Success! The picture was saved.</source>
        <translation>Erfolg! Das Bild wurde gespeichert.</translation>
    </message>
    <message id="ShareableOverview_OpenFile">
        <source>Open picture</source>
        <translation>Bild öffnen</translation>
    </message>
    <message id="ShareableOverview_OpenFolder">
        <source>Show in folder</source>
        <translation>Im Ordner zeigen</translation>
    </message>
    <message id="ShareableOverview_Connections">
        <source>connections</source>
        <translation>Verknüpfungen</translation>
    </message>
    <message id="ShareableOverview_Systems">
        <source>systems</source>
        <translation>Anlagen</translation>
    </message>
    <message id="ShareableOverview_Zones">
        <source>zones</source>
        <translation>Zonen</translation>
    </message>
    <message id="ShareableOverview_Floor">
        <source>floor</source>
        <translation>Geschoss</translation>
    </message>
    <message id="ShareableOverview_Floors">
        <source>floors</source>
        <translation>Geschosse</translation>
    </message>
    <message id="ShareableOverview_UsedTypes">
        <source>element types</source>
        <translation>Elementtypen</translation>
    </message>
    <message id="ShareableOverview_Sensors">
        <source>sources</source>
        <translation>Quellen</translation>
    </message>
    <message id="ShareableOverview_Actuators">
        <source>targets</source>
        <translation>Ziele</translation>
    </message>
    <message id="AboutDetail_Configuration">
        <source>Configuration: </source>
        <translation>Konfiguration: </translation>
    </message>
    <message id="AboutDetail_MSIXOnlyInApp">
        <source>Updates are offered and installed by vanrik itself.</source>
        <translation>Aktualisierungen bietet und installiert vanrik selbst.</translation>
    </message>
    <message id="AboutDetail_Copyright">
        <source>© {0:yyyy} Vanrik. All rights reserved.</source>
        <translation>© {0:yyyy} Vanrik. Alle Rechte vorbehalten.</translation>
    </message>
    <message id="AboutDetail_Processor">
        <source>Processor: </source>
        <translation>Prozessor: </translation>
    </message>
    <message id="AboutDetail_Version">
        <source>Version </source>
        <translation>Version </translation>
    </message>
    <message id="About_Title">
        <source>About vanrik</source>
        <translation>Über vanrik</translation>
    </message>
    <message id="About_Back">
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message id="About_Details">
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message id="About_Libraries">
        <source>Open-source notices</source>
        <translation>Open-Source-Hinweise</translation>
    </message>
    <message id="About_Disclaimer">
        <source>Disclaimer</source>
        <translation>Haftungsausschluss</translation>
    </message>
    <message id="About_FirstRunDisclaimer">
        <source>Terms of first use</source>
        <translation>Nutzungsbedingungen</translation>
    </message>
    <message id="Libraries_Intro">
        <source>vanrik uses the following open-source components. The complete licence texts are in the notices file beside the program.</source>
        <translation>vanrik verwendet die folgenden Open-Source-Komponenten. Die vollständigen Lizenztexte stehen in der Hinweisdatei neben dem Programm.</translation>
    </message>
    <message id="Libraries_OpenTextFile">
        <source>Open the complete notices</source>
        <translation>Vollständige Hinweise öffnen</translation>
    </message>
    <message id="ReleaseNotes_Title">
        <source>What's new</source>
        <translation>Neuigkeiten</translation>
    </message>
    <message id="SettingsNavigation_Settings">
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message id="SettingsNavigation_ReleaseNotes">
        <source>What's new</source>
        <translation>Neuigkeiten</translation>
    </message>
    <message id="SettingsNavigation_Support">
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message id="SettingsNavigation_About">
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message id="SettingsPage_WindowTitle">
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message id="SettingsPage_BehaviourTitle">
        <source>Behaviour</source>
        <translation>Verhalten</translation>
    </message>
    <message id="SettingsPage_ChooseColor">
        <source>Choose colour</source>
        <translation>Farbe wählen</translation>
    </message>
    <message id="SettingsPage_ChooseLogo">
        <source>Choose logo…</source>
        <translation>Logo wählen…</translation>
    </message>
    <message id="SettingsPage_ConfirmClosing">
        <source>Ask before closing the program</source>
        <translation>Vor dem Schließen des Programms nachfragen</translation>
    </message>
    <message id="SettingsPage_ConnectionTestFailed">
        <source>The connection test failed: </source>
        <translation>Der Verbindungstest ist fehlgeschlagen: </translation>
    </message>
    <message id="SettingsPage_CreatorCompanyAddress">
        <source>Company address</source>
        <translation>Adresse der Firma</translation>
    </message>
    <message id="SettingsPage_CreatorCompanyName">
        <source>Company</source>
        <translation>Firma</translation>
    </message>
    <message id="PdfRenderer_TriggerAreaLegend">
        <source>Trigger Area Legend</source>
        <translation>Auslösebereichslegende</translation>
    </message>
    <message id="PdfRenderer_NoTriggerAreas">
        <source>No trigger areas on this floor</source>
        <translation>keine Auslösebereiche in diesem Geschoss</translation>
    </message>
    <message id="PdfIndex_PageXofY">
        <source>Page {0} of {1}</source>
        <translation>Seite {0} von {1}</translation>
    </message>
    <message id="PdfZoneIndex_CreatedAt">
        <source>Created: {0:dd.MM.yyyy}</source>
        <translation>Erstellt: {0:dd.MM.yyyy}</translation>
    </message>
    <message id="PdfElementTypeIndex_HeaderIndex">
        <source>Index</source>
        <translation>Legende</translation>
    </message>
    <message id="PdfElementTypeIndex_HeaderSensorAndActuator">
        <source>Sensors and Actuators</source>
        <translation>Senken(Aktoren) und Quellen(Sensoren)</translation>
    </message>
    <message id="PdfElementTypeIndex_HeaderSensorAndActuatorQuillet">
        <source>Systems and Sensors</source>
        <translation>Anlagen und Quellen(Sensoren)</translation>
    </message>
    <message id="PdfElementTypeIndex_None">
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message id="PdfIndex_Continuation">
        <source>Continuation: </source>
        <translation>Fortsetzung: </translation>
    </message>
    <message id="PdfIndex_ObjectHeader">
        <source>Object: </source>
        <translation>Objekt: </translation>
    </message>
    <message id="PdfZoneIndex_Header">
        <source>Index</source>
        <translation>Legende</translation>
    </message>
    <message id="PdfZoneIndex_HeaderZones">
        <source>Zones</source>
        <translation>Auslösebereiche</translation>
    </message>
    <message id="PdfZoneIndex_HeaderIndex">
        <source>Index of Zones</source>
        <translation>Legende der Auslösebereiche</translation>
    </message>
    <message id="ExportPDFPage_NoPlans">
        <source>There are no plans for this selection.</source>
        <translation>Für diese Auswahl gibt es keine Pläne.</translation>
    </message>
    <message id="ExportPDFPage_Heading">
        <source>Plans as PDF</source>
        <translation>Pläne als PDF</translation>
    </message>
    <message id="ExportPDFPage_Intro">
        <source>Each floor is printed on a page of its own at its paper size. The legend shows the actuators and sensors in use and the zones of each floor.</source>
        <translation>Jedes Geschoss wird auf einer eigenen Seite in seiner Papiergröße gedruckt. Die Legende zeigt die verwendeten Senken und Quellen und die Auslösebereiche je Geschoss.</translation>
    </message>
    <message id="ExportPDFPage_IntroQuillet">
        <source>Each floor is printed on a page of its own at its paper size. The legend shows the systems and sensors in use and the zones of each floor.</source>
        <translation>Jedes Geschoss wird auf einer eigenen Seite in seiner Papiergröße gedruckt. Die Legende zeigt die verwendeten Anlagen und Quellen und die Auslösebereiche je Geschoss.</translation>
    </message>
    <message id="ExportPDFPage_PagesHeading">
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message id="ExportPDFPage_Single">
        <source>One floor:</source>
        <translation>Ein Geschoss:</translation>
    </message>
    <message id="ExportPDFPage_Floors">
        <source>All floor plans</source>
        <translation>Alle Grundrisse</translation>
    </message>
    <message id="ExportPDFPage_Schema">
        <source>All schemas</source>
        <translation>Alle Schemata</translation>
    </message>
    <message id="ExportPDFPage_All">
        <source>All floor plans and schemas</source>
        <translation>Alle Grundrisse und Schemata</translation>
    </message>
    <message id="ExportPDFPage_ContentHeading">
        <source>Content</source>
        <translation>Inhalt</translation>
    </message>
    <message id="ExportPDFPage_OutputSensors">
        <source>Sensors</source>
        <translation>Quellen (Sensoren)</translation>
    </message>
    <message id="ExportPDFPage_OutputActuators">
        <source>Actuators</source>
        <translation>Senken (Aktoren)</translation>
    </message>
    <message id="ExportPDFPage_OutputActuatorsQuillet">
        <source>Systems</source>
        <translation>Anlagen</translation>
    </message>
    <message id="ExportPDFPage_OutputZones">
        <source>Zones</source>
        <translation>Auslösebereiche</translation>
    </message>
    <message id="ExportPDFPage_ShowZoneLabels">
        <source>Zone names</source>
        <translation>Namen der Auslösebereiche</translation>
    </message>
    <message id="ExportPDFPage_ShowZoneKey">
        <source>Zone key</source>
        <translation>Legende der Auslösebereiche</translation>
    </message>
    <message id="ExportPDFPage_ShowDate">
        <source>Date (matrix status)</source>
        <translation>Datum (Matrix-Stand)</translation>
    </message>
    <message id="ExportPDFPage_PlanHeading">
        <source>Plan</source>
        <translation>Plan</translation>
    </message>
    <message id="ExportPDFPage_OptimiseOutput">
        <source>Small file: plan in greyscale</source>
        <translation>Kleine Datei: Plan in Graustufen</translation>
    </message>
    <message id="ExportPDFPage_NewExportMode">
        <source>Plan as vectors from its PDF</source>
        <translation>Plan als Vektorgrafik aus dem PDF</translation>
    </message>
    <message id="ExportPDFPage_NewExportModeHint">
        <source>For plans loaded as a PDF, and only without the small file: the plan stays sharp at any zoom.</source>
        <translation>Für Pläne, die als PDF geladen wurden, und nur ohne „Kleine Datei“: der Plan bleibt in jeder Vergrößerung scharf.</translation>
    </message>
    <message id="ExportPDFPage_WrongSizeWarning">
        <source>These floors have no paper size and are printed at the size of the largest plan:</source>
        <translation>Diese Geschosse haben keine Papiergröße und werden in der Größe des größten Plans gedruckt:</translation>
    </message>
    <message id="ExportPDFPage_ExportPlans">
        <source>Export plans</source>
        <translation>Pläne exportieren</translation>
    </message>
    <message id="ExportPDFPage_ExportLegend">
        <source>Export legend</source>
        <translation>Legende exportieren</translation>
    </message>
    <message id="ExportPDFPage_Close">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message id="ExportPDFPage_LegendSuggestedFileName">
        <source>vanrik-Legend</source>
        <translation>vanrik-Legende</translation>
    </message>
    <message id="ExportPDFVM_Unnamed">
        <source>unnamed</source>
        <translation>ohne Namen</translation>
    </message>
    <message id="ExportPDFVM_FloorsFileName">
        <source>{0}-Plans-Floors</source>
        <translation>{0}-Pläne-Geschosse</translation>
    </message>
    <message id="ExportPDFVM_AllPlansFileName">
        <source>vanrik-Plans</source>
        <translation>vanrik-Pläne</translation>
    </message>
    <message id="ExportPDFVM_SchemaFileName">
        <source>{0}-Plans-Schema</source>
        <translation>{0}-Pläne-Schema</translation>
    </message>
    <message id="ExportPDFVM_AllFileName">
        <source>{0}-Plans</source>
        <translation>{0}-Pläne</translation>
    </message>
    <message id="SettingsPage_CreatorDescription">
        <source>Shown in exports and on the overview card.</source>
        <translation>Erscheint in Exporten und auf der Übersichtskarte.</translation>
    </message>
    <message id="SettingsPage_CreatorName">
        <source>Your name</source>
        <translation>Ihr Name</translation>
    </message>
    <message id="SettingsPage_CreatorTitle">
        <source>Creator</source>
        <translation>Ersteller</translation>
    </message>
    <message id="SettingsPage_DesignDescriptionMatrix">
        <source>Light, dark, or as the system is set.</source>
        <translation>Hell, dunkel oder wie im System eingestellt.</translation>
    </message>
    <message id="SettingsPage_DesignTitle">
        <source>Design</source>
        <translation>Design</translation>
    </message>
    <message id="SettingsPage_ThemeLight">
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message id="SettingsPage_ThemeSystem">
        <source>System</source>
        <translation>System</translation>
    </message>
    <message id="SettingsPage_ThemeDark">
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
    <message id="SettingsPage_EnhancedLogging">
        <source>Detailed logging (from the next start)</source>
        <translation>Ausführliche Protokollierung (ab dem nächsten Start)</translation>
    </message>
    <message id="SettingsPage_ExportColorDescription">
        <source>The colour family of the exported matrix.</source>
        <translation>Die Farbfamilie der exportierten Matrix.</translation>
    </message>
    <message id="SettingsPage_ExportColorTitle">
        <source>Export colours</source>
        <translation>Exportfarben</translation>
    </message>
    <message id="SettingsPage_Logo">
        <source>Logo</source>
        <translation>Logo</translation>
    </message>
    <message id="SettingsPage_OwnZoneColor">
        <source>Own colour for new zones</source>
        <translation>Eigene Farbe für neue Zonen</translation>
    </message>
    <message id="SettingsPage_ProxyDescription">
        <source>The proxy server comes from the system settings; enter its credentials here if it needs them.</source>
        <translation>Der Proxyserver kommt aus den Systemeinstellungen; geben Sie hier seine Zugangsdaten ein, falls er welche verlangt.</translation>
    </message>
    <message id="SettingsPage_OpenSystemProxySettings">
        <source>Open the system's proxy settings</source>
        <translation>Proxyeinstellungen des Systems öffnen</translation>
    </message>
    <message id="SettingsPage_SystemProxySettingsFailed">
        <source>The system's proxy settings could not be opened.</source>
        <translation>Die Proxyeinstellungen des Systems konnten nicht geöffnet werden.</translation>
    </message>
    <message id="SettingsPage_ProxyNeedsAuthentication">
        <source>The proxy server needs a login</source>
        <translation>Der Proxyserver verlangt eine Anmeldung</translation>
    </message>
    <message id="SettingsPage_ProxyPassword">
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message id="SettingsPage_ProxyTitle">
        <source>Proxy server</source>
        <translation>Proxyserver</translation>
    </message>
    <message id="SettingsPage_ProxyUsername">
        <source>User name</source>
        <translation>Benutzername</translation>
    </message>
    <message id="SettingsPage_ResetColor">
        <source>Reset to default</source>
        <translation>Auf Standard zurücksetzen</translation>
    </message>
    <message id="SettingsPage_ResetTeachingTips">
        <source>Show all hints again</source>
        <translation>Alle Hinweise wieder anzeigen</translation>
    </message>
    <message id="SettingsPage_ResetTeachingTipsDone">
        <source>The hints will be shown again.</source>
        <translation>Die Hinweise werden wieder angezeigt.</translation>
    </message>
    <message id="SettingsPage_TestConnection">
        <source>Test connection</source>
        <translation>Verbindung testen</translation>
    </message>
    <message id="SettingsPage_ZonesTitle">
        <source>Zones</source>
        <translation>Zonen</translation>
    </message>
    <message id="SettingsPage_DialogOkButton">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="Support_Title">
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message id="Support_Telemetry">
        <source>Usage statistics</source>
        <translation>Nutzungsstatistik</translation>
    </message>
    <message id="Support_CrashReporting">
        <source>Crash reports</source>
        <translation>Absturzberichte</translation>
    </message>
    <message id="Support_UserNotifications">
        <source>Notifications</source>
        <translation>Benachrichtigungen</translation>
    </message>
    <message id="Support_NewsFeed">
        <source>News</source>
        <translation>Neuigkeiten</translation>
    </message>
    <message id="Support_ReleaseNotes">
        <source>Release notes</source>
        <translation>Versionshinweise</translation>
    </message>
    <message id="Support_UpdateCheck">
        <source>Update check</source>
        <translation>Updateprüfung</translation>
    </message>
    <message id="Support_AutomaticUpdateCheck">
        <source>Automatic update check</source>
        <translation>Automatische Updateprüfung</translation>
    </message>
    <message id="ProjectProperties_WindowTitle">
        <source>Project properties</source>
        <translation>Projekteigenschaften</translation>
    </message>
    <message id="ProjectProperties_RegionGermany">
        <source>Region: Germany</source>
        <translation>Region: Deutschland</translation>
    </message>
    <message id="ProjectProperties_RegionSwitzerland">
        <source>Region: Switzerland</source>
        <translation>Region: Schweiz</translation>
    </message>
    <message id="ProjectProperties_ObjectSection">
        <source>Object</source>
        <translation>Objekt</translation>
    </message>
    <message id="ProjectProperties_ObjectName">
        <source>Name of the object</source>
        <translation>Name des Objekts</translation>
    </message>
    <message id="ProjectProperties_ObjectUse">
        <source>Use of the object</source>
        <translation>Nutzung des Objekts</translation>
    </message>
    <message id="ProjectProperties_Address">
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message id="ProjectProperties_Name">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="ProjectProperties_OperatorSection">
        <source>Operator</source>
        <translation>Betreiber</translation>
    </message>
    <message id="ProjectProperties_ClientSection">
        <source>Client</source>
        <translation>Auftraggeber</translation>
    </message>
    <message id="ProjectProperties_VersionSection">
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message id="ProjectProperties_Version">
        <source>Version of the planning</source>
        <translation>Planungsstand</translation>
    </message>
    <message id="ProjectProperties_SwitchesSection">
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message id="ProjectProperties_SystemsRule">
        <source>Report elements without a system</source>
        <translation>Elemente ohne Anlage melden</translation>
    </message>
    <message id="ProjectProperties_PlanIndexDescriptions">
        <source>Show descriptions in the plan index</source>
        <translation>Beschreibungen im Planindex anzeigen</translation>
    </message>
    <message id="ProjectProperties_HideDetectorTypes">
        <source>Hide detector types of sources</source>
        <translation>Melderarten der Quellen ausblenden</translation>
    </message>
    <message id="ProjectProperties_WithoutBMZ">
        <source>Project without fire alarm control panel</source>
        <translation>Projekt ohne Brandmelderzentrale</translation>
    </message>
    <message id="ProjectProperties_QuilletNote">
        <source>Quillet projects have no systems, no detector types and no fire alarm control panel check.</source>
        <translation>Quillet-Projekte haben keine Anlagen, keine Melderarten und keine Prüfung auf eine Brandmelderzentrale.</translation>
    </message>
    <message id="ProjectPropertiesNavigation_Properties">
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message id="ProjectPropertiesNavigation_Shareable">
        <source>Overview in numbers</source>
        <translation>Übersicht in Zahlen</translation>
    </message>
    <message id="ProjectPropertiesNavigation_Elements">
        <source>Elements in use</source>
        <translation>Verwendete Elemente</translation>
    </message>
    <message id="ProjectPropertiesNavigation_Advanced">
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message id="ComponentOverview_Actuators">
        <source>Targets (actuators)</source>
        <translation>Ziele (Aktoren)</translation>
    </message>
    <message id="ComponentOverview_Sensors">
        <source>Sources (sensors)</source>
        <translation>Quellen (Sensoren)</translation>
    </message>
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
    <message id="DrawingCanvasView_Name">
        <source>Plan</source>
        <translation>Plan</translation>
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
    <message id="DrawingCanvas_EditFloor">
        <source>Edit floor</source>
        <translation>Geschoss bearbeiten</translation>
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
    <message id="Export_FileName_Matrix">
        <source>Matrix</source>
        <translation>Matrix</translation>
    </message>
    <message id="Export_FileName_MinimalMatrix">
        <source>MinimalMatrix</source>
        <translation>Minimal-Übersichtsmatrix</translation>
    </message>
    <message id="Export_FileName_OverviewMatrix">
        <source>OverviewMatrix</source>
        <translation>Übersichtsmatrix</translation>
    </message>
    <message id="Export_FileName_ZoneMatrix">
        <source>TriggerAreaMatrix</source>
        <translation>Auslösebereichsmatrix</translation>
    </message>
    <message id="Export_FileName_Inspectionbook">
        <source>InspectionBook</source>
        <translation>Prüfbuch</translation>
    </message>
    <message id="Export_FileName_Inspectionplan">
        <source>InspectionPlan</source>
        <translation>Prüfplan</translation>
    </message>
    <message id="Export_FileName_Sensorlist">
        <source>SensorList</source>
        <translation>Quellenliste (Sensorliste)</translation>
    </message>
    <message id="Export_FileName_Actuatorlist">
        <source>ActuatorList</source>
        <translation>Senkenliste (Aktorliste)</translation>
    </message>
    <message id="Export_FileName_Favoritelist">
        <source>FavoriteList</source>
        <translation>MarkierteElemente</translation>
    </message>
    <message id="Export_FileName_Zonelist">
        <source>TriggerAreas</source>
        <translation>Auslösebereiche</translation>
    </message>
    <message id="Export_FileName_QuilletMatrix">
        <source>QuilletMatrix</source>
        <translation>sSK</translation>
    </message>
    <message id="Export_CompleteMatrix_Description">
        <source>Exports a complete fire control matrix in ODS format.&#xd;
This can be opened with Excel or comparable apps.</source>
        <translation>Exportiert eine vollständige Brandfallsteuermatrix im ODS-Format.&#xd;
Diese kann mit Excel oder vergleichbaren Apps geöffnet werden.</translation>
    </message>
    <message id="Export_MinimalMatrix_Description">
        <source>Exports a highly condensed fire control matrix in ODS format.&#xd;
This can be opened with Excel or comparable apps.</source>
        <translation>Exportiert eine stark zusammengefasste Brandfallsteuermatrix im ODS-Format.&#xd;
Diese kann mit Excel oder vergleichbaren Apps geöffnet werden.</translation>
    </message>
    <message id="Export_OverviewMatrix_Description">
        <source>Exports a condensed fire control matrix in ODS format.&#xd;
This can be opened with Excel or comparable apps.</source>
        <translation>Exportiert eine zusammengefasste Brandfallsteuermatrix im ODS-Format.&#xd;
Diese kann mit Excel oder vergleichbaren Apps geöffnet werden.</translation>
    </message>
    <message id="Export_ZoneMatrix_Description">
        <source>Exports a fire control matrix grouped by trigger areas in ODS format.&#xd;
This can be opened with Excel or comparable apps.</source>
        <translation>Exportiert eine nach Auslösebereichen zusammengefasste Brandfallsteuermatrix im ODS-Format.&#xd;
Diese kann mit Excel oder vergleichbaren Apps geöffnet werden.</translation>
    </message>
    <message id="Export_InspectionBook_Description">
        <source>Exports a document in ODS format for conducting full-test inspections by detection zone.</source>
        <translation>Exportiert ein Dokument im ODS-Format für die Durchführung von Vollprobe-Tests nach Meldebereichen.</translation>
    </message>
    <message id="Export_InspectionBook_Description_CH">
        <source>Exports a document in ODS format for conducting integral tests by detection zone.</source>
        <translation>Exportiert ein Dokument im ODS-Format für die Durchführung von Integral-Tests nach Meldebereichen.</translation>
    </message>
    <message id="Export_InspectionPlan_Description">
        <source>Exports a template (based on VDI 6010-3, Appendix A3) in ODS format for testing each source individually.</source>
        <translation>Exportiert eine Vorlage (in Anlehnung an VDI 6010-3, Anhang A3) im ODS-Format, um jede Quelle einzeln zu prüfen.</translation>
    </message>
    <message id="Export_InspectionPlan_Description_CH">
        <source>Exports a template (based on Swiss standards) in ODS format for testing each source individually.</source>
        <translation>Exportiert eine Vorlage (in Anlehnung an schweizer Normen) im ODS-Format, um jede Quelle einzeln zu prüfen.</translation>
    </message>
    <message id="Export_Sensorlist_Description">
        <source>Exports a list of all sources in the project in ODS format.&#xd;
This can be opened with Excel or comparable apps.</source>
        <translation>Exportiert eine Liste aller Quellen im Projekt im ODS-Format.&#xd;
Diese kann mit Excel oder vergleichbaren Apps geöffnet werden.</translation>
    </message>
    <message id="Export_Actuatorlist_Description">
        <source>Exports a list of all sinks in the project in ODS format.&#xd;
This can be opened with Excel or comparable apps.</source>
        <translation>Exportiert eine Liste aller Senken im Projekt im ODS-Format.&#xd;
Diese kann mit Excel oder vergleichbaren Apps geöffnet werden.</translation>
    </message>
    <message id="Export_Favoritelist_Description">
        <source>Exports a list of all marked elements in the project in ODS format.&#xd;
This can be opened with Excel or comparable apps.</source>
        <translation>Exportiert eine Liste aller markierten Elemente im Projekt im ODS-Format.&#xd;
Diese kann mit Excel oder vergleichbaren Apps geöffnet werden.</translation>
    </message>
    <message id="Export_Zonelist_Description">
        <source>Exports a list of all trigger areas in the project in ODS format.&#xd;
This can be opened with Excel or comparable apps.</source>
        <translation>Exportiert eine Liste aller Auslösebereiche im Projekt im ODS-Format.&#xd;
Diese kann mit Excel oder vergleichbaren Apps geöffnet werden.</translation>
    </message>
    <message id="Export_QuilletMatrix_Description">
        <source>A simplified matrix</source>
        <translation>Eine vereinfachte Matrix</translation>
    </message>
    <message id="Export_PartialPrefix">
        <source>Partial-</source>
        <translation>Teil-</translation>
    </message>
    <message id="DefaultMatrixDesign_Title_Matrix">
        <source>Fire control matrix according to VDI 6010 Part 1</source>
        <translation>Brandfallsteuermatrix nach VDI 6010 Blatt 1</translation>
    </message>
    <message id="DefaultMatrixDesign_Title_MatrixCH">
        <source>Fire control matrix according to VKF 108-15</source>
        <translation>Brandfallsteuermatrix nach VKF 108-15</translation>
    </message>
    <message id="DefaultMatrixDesign_Title_MinimalMatrix">
        <source>Minimal overview matrix according to VDI 6010 Part 1</source>
        <translation>Minimal-Übersichtsmatrix nach VDI 6010 Blatt 1</translation>
    </message>
    <message id="DefaultMatrixDesign_Title_MinimalMatrixCH">
        <source>Minimal overview matrix according to VKF 108-15</source>
        <translation>Minimal-Übersichtsmatrix nach VKF 108-15</translation>
    </message>
    <message id="DefaultMatrixDesign_Title_OverviewMatrix">
        <source>Overview matrix according to VDI 6010 Part 1</source>
        <translation>Übersichtsmatrix nach VDI 6010 Blatt 1</translation>
    </message>
    <message id="DefaultMatrixDesign_Title_OverviewMatrixCH">
        <source>Overview matrix according to VKF 108-15</source>
        <translation>Übersichtsmatrix nach VKF 108-15</translation>
    </message>
    <message id="DefaultMatrixDesign_Title_ZoneMatrix">
        <source>Trigger area matrix according to VDI 6010 Part 1</source>
        <translation>Auslösebereichsmatrix nach VDI 6010 Blatt 1</translation>
    </message>
    <message id="DefaultMatrixDesign_Title_ZoneMatrixCH">
        <source>Trigger area matrix according to VKF 108-15</source>
        <translation>Auslösebereichsmatrix nach VKF 108-15</translation>
    </message>
    <message id="DefaultMatrixDesign_Title_InspectionBook">
        <source>Inspection book for full tests according to VDI 6010 Part 3</source>
        <translation>Prüfbuch für Vollprobe-Tests nach VDI 6010 Blatt 3</translation>
    </message>
    <message id="DefaultMatrixDesign_Title_InspectionBookIntegral">
        <source>Inspection book for integral tests</source>
        <translation>Prüfbuch Integraler Test</translation>
    </message>
    <message id="DefaultMatrixDesign_Title_InspectionBookIntegralPartial">
        <source>Inspection book for partial integral tests</source>
        <translation>Prüfbuch Teil-Integraler Test</translation>
    </message>
    <message id="DefaultMatrixDesign_Title_InspectionPlan">
        <source>Inspection plan according to VDI 6010 Part 3</source>
        <translation>Prüfplan nach VDI 6010 Blatt 3</translation>
    </message>
    <message id="DefaultMatrixDesign_Title_InspectionPlanIntegral">
        <source>Inspection plan for integral tests</source>
        <translation>Prüfplan Integraler Test</translation>
    </message>
    <message id="DefaultMatrixDesign_Title_InspectionPlanIntegralPartial">
        <source>Inspection plan for partial integral tests</source>
        <translation>Prüfplan Teil-Integraler Test</translation>
    </message>
    <message id="DefaultMatrixDesign_Title_AggregatedInspectionPlan">
        <source>Aggregated inspection book</source>
        <translation>Zusammengefasstes Prüfbuch</translation>
    </message>
    <message id="DefaultMatrixDesign_Title_MinimalInspectionPlan">
        <source>Minimal inspection plan</source>
        <translation>Minimal-Prüfplan</translation>
    </message>
    <message id="Export_Title_SensorList">
        <source>Sensor list</source>
        <translation>Quellenliste (Sensorliste)</translation>
    </message>
    <message id="Export_Title_ActuatorList">
        <source>Actuator list</source>
        <translation>Senkenliste (Aktorliste)</translation>
    </message>
    <message id="Export_Title_FavoriteList">
        <source>Marked elements</source>
        <translation>Markierte Elemente</translation>
    </message>
    <message id="Export_Title_ZoneList">
        <source>Trigger areas</source>
        <translation>Auslösebereiche</translation>
    </message>
    <message id="Export_Title_QuilletMatrix">
        <source>Safety control concept (sSK)</source>
        <translation>Sicherheitstechnisches Steuerungskonzept (sSK)</translation>
    </message>
    <message id="TuevDesign_Title_Matrix">
        <source>Fire control matrix</source>
        <translation>Brandfallsteuermatrix</translation>
    </message>
    <message id="TuevDesign_Title_MinimalMatrix">
        <source>Minimal overview matrix</source>
        <translation>Minimal-Übersichtsmatrix</translation>
    </message>
    <message id="TuevDesign_Title_OverviewMatrix">
        <source>Overview matrix</source>
        <translation>Übersichtsmatrix</translation>
    </message>
    <message id="TuevDesign_Title_ZoneMatrix">
        <source>Trigger area matrix</source>
        <translation>Auslösebereichsmatrix</translation>
    </message>
    <message id="TuevDesign_Title_InspectionPlan">
        <source>Inspection plan</source>
        <translation>Prüfplan</translation>
    </message>
    <message id="TuevDesign_Title_InspectionBookPrefix">
        <source>Inspection book </source>
        <translation>Prüfbuch </translation>
    </message>
    <message id="TuevDesign_LocationClientLabel">
        <source>System location/Client:</source>
        <translation>Anlagenstandort/Auftraggeber:</translation>
    </message>
    <message id="DefaultMatrixDesign_InspectionObjectPrefix">
        <source>Inspected object: </source>
        <translation>Prüfobjekt: </translation>
    </message>
    <message id="DefaultMatrixDesign_ObjectPrefix">
        <source>Object: </source>
        <translation>Objekt: </translation>
    </message>
    <message id="DefaultMatrixDesign_CreatorLabel">
        <source>Creator:</source>
        <translation>Ersteller:</translation>
    </message>
    <message id="DefaultMatrixDesign_ClientLabel">
        <source>Client:</source>
        <translation>Auftraggeber:</translation>
    </message>
    <message id="DefaultMatrixDesign_ObjectLabel">
        <source>Object:</source>
        <translation>Objekt:</translation>
    </message>
    <message id="DefaultMatrixDesign_OperatorLabel">
        <source>Operator:</source>
        <translation>Betreiber:</translation>
    </message>
    <message id="DefaultMatrixDesign_CreatedWith">
        <source>Created with</source>
        <translation>Erstellt mit</translation>
    </message>
    <message id="MatrixExporter_CategorylessSystem">
        <source>Uncategorized Systems</source>
        <translation>Kategorielose Anlagen</translation>
    </message>
    <message id="GeneratorActuatorDetails_DiagonalHeader">
        <source>Sinks (Actuators)                                                            Sources (Sensors)</source>
        <translation>Senken (Aktoren)                                                            Quellen (Sensoren)</translation>
    </message>
    <message id="GeneratorActuatorDetails_HeaderRowTemplate">
        <source> * | * | * | * | ASP | Control Group | Coupling Point | * </source>
        <translation> * | * | * | * | ASP | Steuergruppe | Koppelpunkt | * </translation>
    </message>
    <message id="GeneratorActuatorDetails_ConnectedVia">
        <source>via {0}</source>
        <translation>über {0}</translation>
    </message>
    <message id="GeneratorActuatorDetails_ConnectedViaDetails">
        <source>via {0} ({1} - {2})</source>
        <translation>über {0} ({1} - {2})</translation>
    </message>
    <message id="Export_Col_Component">
        <source>Component</source>
        <translation>Komponente</translation>
    </message>
    <message id="Export_Col_System">
        <source>System</source>
        <translation>Anlage</translation>
    </message>
    <message id="Export_Col_TriggerArea">
        <source>Trigger Area</source>
        <translation>Auslösebereich</translation>
    </message>
    <message id="Export_Col_TypeDesignation">
        <source>Type Designation</source>
        <translation>Typbezeichnung</translation>
    </message>
    <message id="Export_Col_RoomLocation">
        <source>Room / Location</source>
        <translation>Raum / Ort</translation>
    </message>
    <message id="Export_Col_Connection">
        <source>Connection</source>
        <translation>Aufschaltung</translation>
    </message>
    <message id="Export_Col_Addressing">
        <source>Addressing</source>
        <translation>Adressierung</translation>
    </message>
    <message id="Export_Col_AlarmState">
        <source>Alarm State</source>
        <translation>Alarmzustand</translation>
    </message>
    <message id="Export_Col_InstallationLocation">
        <source>Installation Location</source>
        <translation>Einbauort</translation>
    </message>
    <message id="AggregatedMatrixExporter_AdditionalSources">
        <source>Additional Sources (Sensors)</source>
        <translation>Weitere Quellen (Sensoren)</translation>
    </message>
    <message id="AggregatedMatrixExporter_AreaPrefix">
        <source>Area </source>
        <translation>Bereich </translation>
    </message>
    <message id="AggregatedMatrixExporter_SelectedSource">
        <source>Selected Source:</source>
        <translation>Gewählte Quelle:</translation>
    </message>
    <message id="PruefplanExporter_DetectorGroups">
        <source>Detector Groups</source>
        <translation>Meldergruppen</translation>
    </message>
    <message id="Export_Col_DetectorType">
        <source>Detector Type</source>
        <translation>Melderart</translation>
    </message>
    <message id="PruefplanExporter_InspectionScenario">
        <source>Inspection Scenario:</source>
        <translation>Prüfszenario:</translation>
    </message>
    <message id="PruefplanExporter_AreaLocation">
        <source>Area/Location in the Building:</source>
        <translation>Bereich/Lage in der baulichen Anlage:</translation>
    </message>
    <message id="PruefplanExporter_Inspector">
        <source>Inspector</source>
        <translation>Prüfer</translation>
    </message>
    <message id="PruefplanExporter_InspectionGroup">
        <source>Inspection Group:</source>
        <translation>Prüfgruppe:</translation>
    </message>
    <message id="PruefplanExporter_InspectionDateResponsible">
        <source>Inspection Date, Responsible Person</source>
        <translation>Prüfdatum, Verantwortlicher</translation>
    </message>
    <message id="PruefplanExporter_TriggerSource">
        <source>Triggering Source of the Inspection Group:</source>
        <translation>Auslösende Quelle der Prüfgruppe:</translation>
    </message>
    <message id="PruefplanExporter_TestConditions">
        <source>Test Conditions:</source>
        <translation>Prüfbedingungen:</translation>
    </message>
    <message id="PruefplanExporter_Time">
        <source>Time:</source>
        <translation>Uhrzeit:</translation>
    </message>
    <message id="PruefplanExporter_TriggerPattern">
        <source>Trigger Pattern (Target Function)</source>
        <translation>Auslösemuster (Sollfunktion)</translation>
    </message>
    <message id="PruefplanExporter_InspectionResultFunction">
        <source>Inspection Result Function</source>
        <translation>Prüfergebnis Funktion</translation>
    </message>
    <message id="PruefplanExporter_InspectionNote">
        <source>Inspection Note</source>
        <translation>Prüfbemerkung</translation>
    </message>
    <message id="PruefplanExporter_InspectionMark">
        <source>Inspection Mark
X = OK;
P-wM = Significant Defect;
P-nwM = Minor Defect</source>
        <translation>Prüfvermerk
X = in Ordnung;
P-wM = Wesentlicher Mangel;
P-nwM = nicht wesentlicher Mangel</translation>
    </message>
    <message id="PruefplanExporter_ColTemplateYesNo">
        <source> * | * | yes | no </source>
        <translation> * | * | ja | nein </translation>
    </message>
    <message id="PruefplanExporter_SpecialPropertiesSource">
        <source>Source: Special Properties to Verify</source>
        <translation>Quelle: Besondere Eigenschaften zur Prüfung</translation>
    </message>
    <message id="PruefplanExporter_SpecialPropertiesSources">
        <source>Sources: Special Properties to Verify</source>
        <translation>Quellen: Besondere Eigenschaften zur Prüfung</translation>
    </message>
    <message id="PruefplanExporter_NoSpecialPropertiesDot">
        <source>No special properties to verify.</source>
        <translation>Keine besonderen Eigenschaften zur Prüfung.</translation>
    </message>
    <message id="PruefplanExporter_AllSourcesNoSpecialProperties">
        <source>No source has special properties to verify</source>
        <translation>Alle Quellen haben keine besonderen Eigenschaften zur Prüfung</translation>
    </message>
    <message id="PruefplanExporter_OtherSourcesNoSpecialProperties">
        <source>No other source has special properties to verify.</source>
        <translation>Alle weiteren Quellen haben keine besonderen Eigenschaften zur Prüfung.</translation>
    </message>
    <message id="PruefplanExporter_ScenarioIndex">
        <source>Scenario Index</source>
        <translation>Szenario Verzeichnis</translation>
    </message>
    <message id="PruefplanExporter_SourceColumn">
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message id="PruefplanExporter_SheetColumn">
        <source>Sheet</source>
        <translation>Tabellen-Blatt</translation>
    </message>
    <message id="Export_Col_SpecialProperties">
        <source>Special Properties</source>
        <translation>Besondere Eigenschaften</translation>
    </message>
    <message id="Export_Col_AlarmStateN">
        <source>Alarm State {0}</source>
        <translation>Alarmzustand {0}</translation>
    </message>
    <message id="Export_Col_AlarmStateAbbreviation">
        <source>Alarm State Abbreviation</source>
        <translation>Alarmzustand-Abkürzung</translation>
    </message>
    <message id="Export_Col_AlarmStateAbbreviationN">
        <source>Alarm State Abbreviation {0}</source>
        <translation>Alarmzustand-Abkürzung {0}</translation>
    </message>
    <message id="Export_Col_Floor">
        <source>Floor</source>
        <translation>Geschoss</translation>
    </message>
    <message id="Export_Col_Floors">
        <source>Floor(s)</source>
        <translation>Geschoss(e)</translation>
    </message>
    <message id="Export_Col_TriggerAreas">
        <source>Trigger Area(s)</source>
        <translation>Auslösebereich(e)</translation>
    </message>
    <message id="Export_Col_TransmissionPath">
        <source>Transmission Path</source>
        <translation>Übertragungsweg</translation>
    </message>
    <message id="Export_Col_ConnectionDetails">
        <source>Connection Details</source>
        <translation>Aufschaltungsdetails</translation>
    </message>
    <message id="Export_Col_ControlGroup">
        <source>Control Group</source>
        <translation>Steuergruppe</translation>
    </message>
    <message id="Export_Col_CouplingPoint">
        <source>Coupling Point</source>
        <translation>Koppelpunkt</translation>
    </message>
    <message id="Export_Col_Description">
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message id="Export_Col_AdditionalDescription">
        <source>Additional description</source>
        <translation>Zusätzliche Beschreibung</translation>
    </message>
    <message id="ElementListExporter_Sources">
        <source>Sources</source>
        <translation>Quellen</translation>
    </message>
    <message id="ElementListExporter_Sinks">
        <source>Sinks</source>
        <translation>Senken</translation>
    </message>
    <message id="ElementListExporter_Legend">
        <source>Legend: </source>
        <translation>Legende: </translation>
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
    <message id="PlanElementControl_MenuCut">
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message id="PlanElementControl_MenuCopy">
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message id="PlanElementControl_MenuDelete">
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message id="PlanElementControl_MenuToDrawer">
        <source>Move to drawer</source>
        <translation>In die Schublade legen</translation>
    </message>
    <message id="PlanElementControl_MenuFavoriteAdd">
        <source>Add to favourites</source>
        <translation>Zu Favoriten hinzufügen</translation>
    </message>
    <message id="PlanElementControl_MenuFavoriteRemove">
        <source>Remove from favourites</source>
        <translation>Aus Favoriten entfernen</translation>
    </message>
    <message id="PlanElementControl_MenuConnect">
        <source>Connect with selection</source>
        <translation>Mit Auswahl verbinden</translation>
    </message>
    <message id="PlanElementControl_MenuCombineAlarmStates">
        <source>Combine into selection as alarm state</source>
        <translation>Als Alarmstufe in Auswahl übernehmen</translation>
    </message>
    <message id="PlanElementControl_MenuProperties">
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message id="PlanElementControl_TooManyAlarmStatesMessage">
        <source>An element can have at most eight alarm states. Together the two elements would have more.</source>
        <translation>Ein Element kann höchstens acht Alarmstufen haben. Zusammen hätten die beiden Elemente mehr.</translation>
    </message>
    <message id="PlanElementControl_TooManyAlarmStatesTitle">
        <source>Too many alarm states</source>
        <translation>Zu viele Alarmstufen</translation>
    </message>
    <message id="PlanElementControl_ActuatorNotDistinctMessageFormat">
        <source>Both actuators are triggered by "{0}" and therefore cannot be combined.</source>
        <translation>Die beiden Aktoren werden beide von "{0}" angesteuert und können deshalb nicht zusammengefasst werden.</translation>
    </message>
    <message id="PlanElementControl_ActuatorNotDistinctTitle">
        <source>Cannot combine</source>
        <translation>Zusammenfassen nicht möglich</translation>
    </message>
    <message id="PlanElementControl_ConfirmCombineMessageFormat">
        <source>"{0}" becomes an alarm state of "{1}" and is deleted as an element of its own.</source>
        <translation>"{0}" wird als Alarmstufe in "{1}" übernommen und als eigenes Element gelöscht.</translation>
    </message>
    <message id="PlanElementControl_DifferentTypeWarningFormat">
        <source> Note: the elements are of different types; the alarm state takes the type </source>
        <translation> Achtung: die Elemente haben verschiedene Typen, die Alarmstufe erhält den Typ </translation>
    </message>
    <message id="PlanElementControl_ConfirmCombineTitle">
        <source>Combine alarm states</source>
        <translation>Alarmstufen zusammenfassen</translation>
    </message>
    <message id="PlanElementControl_ConfirmCombineOkButton">
        <source>Combine</source>
        <translation>Zusammenfassen</translation>
    </message>
    <message id="PlanElementControl_DetailsAlarmStates">
        <source>Alarm states</source>
        <translation>Alarmstufen</translation>
    </message>
    <message id="PlanElementControl_DetailsSystem">
        <source>System</source>
        <translation>Anlage</translation>
    </message>
    <message id="SystemHelperService_AddToSystem">
        <source>Add to System</source>
        <translation>Zu Anlage hinzufügen</translation>
    </message>
    <message id="SystemHelperService_RemoveFromSystem">
        <source>Remove from System</source>
        <translation>Aus Anlage entfernen</translation>
    </message>
    <message id="PlanFlagControl_MenuProperties">
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message id="PlanFlagControl_MenuResolveAll">
        <source>Resolve all comments</source>
        <translation>Alle Kommentare erledigen</translation>
    </message>
    <message id="PlanFlagControl_MenuDelete">
        <source>Delete flag</source>
        <translation>Markierung löschen</translation>
    </message>
    <message id="PlanFlagControl_DraggableTip">
        <source>Flags without comments can be moved with the mouse.</source>
        <translation>Markierungen ohne Kommentare lassen sich mit der Maus verschieben.</translation>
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
    <message id="FloorSelector_Edit_Tooltip">
        <source>Edit floor</source>
        <translation>Geschoss bearbeiten</translation>
    </message>
    <message id="FloorSelector_Floors_Heading">
        <source>Floors</source>
        <translation>Geschosse</translation>
    </message>
    <message id="FloorSelector_Schemas_Heading">
        <source>Schemas</source>
        <translation>Schemata</translation>
    </message>
    <message id="FloorSelector_Drawer">
        <source>Drawer</source>
        <translation>Schublade</translation>
    </message>
    <message id="DimensionEditor_Lock_Tooltip">
        <source>Keep the aspect ratio</source>
        <translation>Seitenverhältnis beibehalten</translation>
    </message>
    <message id="DimensionEditor_Width">
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message id="DimensionEditor_Height">
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message id="DimensionEditor_Undo">
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message id="DimensionEditor_ResetToPdf">
        <source>PDF size</source>
        <translation>PDF-Größe</translation>
    </message>
    <message id="FloorSizeComparator_Heading">
        <source>Comparison with the other plans</source>
        <translation>Vergleich mit den anderen Plänen</translation>
    </message>
    <message id="FloorSizeComparator_NoComparison">
        <source>No other plan with a paper size to compare with.</source>
        <translation>Kein anderer Plan mit Papiergröße zum Vergleichen.</translation>
    </message>
    <message id="FloorSizeComparator_SizeWarning">
        <source>This size differs greatly from the other plans. Symbols and zones will appear at a different scale.</source>
        <translation>Diese Größe weicht stark von den anderen Plänen ab. Symbole und Bereiche erscheinen in einem anderen Maßstab.</translation>
    </message>
    <message id="PdfPageSelector_Pages">
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message id="PdfPageSelector_PreviousPage">
        <source>Previous page</source>
        <translation>Vorherige Seite</translation>
    </message>
    <message id="PdfPageSelector_NextPage">
        <source>Next page</source>
        <translation>Nächste Seite</translation>
    </message>
    <message id="PdfPageSelector_RotateLeft">
        <source>Rotate left</source>
        <translation>Nach links drehen</translation>
    </message>
    <message id="PdfPageSelector_RotateRight">
        <source>Rotate right</source>
        <translation>Nach rechts drehen</translation>
    </message>
    <message id="PdfPageSelector_Page">
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message id="PdfPageSelector_TargetFloor">
        <source>Plan for:</source>
        <translation>Plan für:</translation>
    </message>
    <message id="PdfPageSelector_NoTargetName">
        <source>the unnamed floor</source>
        <translation>die unbenannte Seite</translation>
    </message>
    <message id="PdfPageSelector_Back">
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message id="PdfPageSelector_Cancel">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="PdfPageSelector_Confirm">
        <source>Use this page</source>
        <translation>Diese Seite verwenden</translation>
    </message>
    <message id="PdfPageSelector_Size">
        <source>Paper size: {0}</source>
        <translation>Papiergröße: {0}</translation>
    </message>
    <message id="SchemaEditing_EmptyHint">
        <source>There are no schemas yet. Click here to add one.</source>
        <translation>Noch keine Schemata vorhanden. Hier klicken, um eines hinzuzufügen.</translation>
    </message>
    <message id="FloorEditing_Name_Placeholder">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="FloorEditing_Name_Header">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="FloorEditing_Plan_Header">
        <source>Plan</source>
        <translation>Plan</translation>
    </message>
    <message id="FloorEditing_PaperSize_Header">
        <source>Paper size</source>
        <translation>Papiergröße</translation>
    </message>
    <message id="FloorEditing_AddFloorAbove_Text">
        <source>Add floor above</source>
        <translation>Geschoss oberhalb hinzufügen</translation>
    </message>
    <message id="SchemaEditing_AddFloorAbove_Text">
        <source>Add schema above</source>
        <translation>Schema oberhalb hinzufügen</translation>
    </message>
    <message id="FloorEditing_AddFloorBelow_Text">
        <source>Add floor below</source>
        <translation>Geschoss unterhalb hinzufügen</translation>
    </message>
    <message id="SchemaEditing_AddFloorBelow_Text">
        <source>Add schema below</source>
        <translation>Schema unterhalb hinzufügen</translation>
    </message>
    <message id="FloorEditing_EditSelected_Text">
        <source>Edit floor</source>
        <translation>Geschoss bearbeiten</translation>
    </message>
    <message id="SchemaEditing_EditSelected_Text">
        <source>Edit schema</source>
        <translation>Schema bearbeiten</translation>
    </message>
    <message id="FloorEditing_ReplacePlan_ButtonText">
        <source>Replace floor plan</source>
        <translation>Grundriss ersetzen</translation>
    </message>
    <message id="SchemaEditing_ReplacePlan_ButtonText">
        <source>Replace schema plan</source>
        <translation>Schemaplan ersetzen</translation>
    </message>
    <message id="FloorEditing_Delete_ButtonText">
        <source>Delete floor</source>
        <translation>Geschoss löschen</translation>
    </message>
    <message id="SchemaEditing_Delete_ButtonText">
        <source>Delete schema</source>
        <translation>Schema löschen</translation>
    </message>
    <message id="FloorEditing_InsertPlan_ButtonText">
        <source>Insert floor plan (PDF or PNG)</source>
        <translation>Grundriss einfügen (PDF oder PNG)</translation>
    </message>
    <message id="FloorEditing_DragCaption">
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message id="SchemaEditing_InsertPlan_ButtonText">
        <source>Insert schema plan (PDF or PNG)</source>
        <translation>Schemaplan einfügen (PDF oder PNG)</translation>
    </message>
    <message id="FloorEditing_ConvertToSchemaButton_ButtonText">
        <source>Convert to schema</source>
        <translation>In Schema umwandeln</translation>
    </message>
    <message id="SchemaEditing_ConvertToFloorButton_ButtonText">
        <source>Convert to floor</source>
        <translation>In Geschoss umwandeln</translation>
    </message>
    <message id="FloorEditing_DeleteConfirm_Text">
        <source>Delete this floor with all its elements? This cannot be undone.</source>
        <translation>Dieses Geschoss mit allen Elementen löschen? Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message id="SchemaEditing_DeleteConfirm_Text">
        <source>Delete this schema with all its elements? This cannot be undone.</source>
        <translation>Dieses Schema mit allen Elementen löschen? Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message id="FloorEditing_DeleteConfirm_Title">
        <source>Delete floor</source>
        <translation>Geschoss löschen</translation>
    </message>
    <message id="SchemaEditing_DeleteConfirm_Title">
        <source>Delete schema</source>
        <translation>Schema löschen</translation>
    </message>
    <message id="FloorEditing_DeleteConfirm_OkButton_Text">
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message id="FloorEditing_DeleteConfirm_CancelButton_Text">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="FloorEditing_ImageLoadError_Text">
        <source>The dropped picture could not be read.</source>
        <translation>Das abgelegte Bild konnte nicht gelesen werden.</translation>
    </message>
    <message id="FloorEditing_ImageLoadError_Title">
        <source>Picture not loaded</source>
        <translation>Bild nicht geladen</translation>
    </message>
    <message id="FloorEditingNavigation_FloorTab">
        <source>Floors</source>
        <translation>Geschosse</translation>
    </message>
    <message id="FloorEditingNavigation_SchemaTab">
        <source>Schemas</source>
        <translation>Schemata</translation>
    </message>
    <message id="FloorEditingNavigation_Title">
        <source>Edit floors and schemas</source>
        <translation>Geschosse und Schemata bearbeiten</translation>
    </message>
    <message id="PdfPageViewModel_DisplayName">
        <source>Page {0}</source>
        <translation>Seite {0}</translation>
    </message>
    <message id="PdfPageSelector_NoRotation">
        <source>No rotation</source>
        <translation>Keine Drehung</translation>
    </message>
    <message id="PdfPageSelector_WindowTitle">
        <source>Select PDF page - '{0}'</source>
        <translation>PDF-Seite auswählen - '{0}'</translation>
    </message>
    <message id="PdfPageSelector_UnnamedFloor">
        <source>Unnamed</source>
        <translation>Unbenannt</translation>
    </message>
    <message id="FloorSizeComparator_CurrentFloor">
        <source>Current</source>
        <translation>Aktuell</translation>
    </message>
    <message id="FloorSizeComparator_UnnamedFloor">
        <source>Unnamed</source>
        <translation>Unbenannt</translation>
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
    <message id="Visual_FolderReadOnly">
        <source>The folder of the file is read-only. The project is opened in viewer mode.</source>
        <translation>Der Ordner der Datei ist schreibgeschützt. Das Projekt wird im Ansichtsmodus geöffnet.</translation>
    </message>
    <message id="Visual_FolderReadOnlyTitle">
        <source>Read-only folder</source>
        <translation>Schreibgeschützter Ordner</translation>
    </message>
    <message id="Visual_ElementsLeftOutTitle">
        <source>Not all elements loaded</source>
        <translation>Nicht alle Elemente geladen</translation>
    </message>
    <message id="Visual_ElementsLeftOut">
        <source>{0} plan elements of this project could not be loaded and are not shown. They stay in the project file unchanged.</source>
        <translation>{0} Planelemente dieses Projekts konnten nicht geladen werden und werden nicht angezeigt. Sie bleiben unverändert in der Projektdatei.</translation>
    </message>
    <message id="Visual_ElementsLeftOutTypeMissing">
        <source>{0} of them: their element type is missing from the project or damaged.</source>
        <translation>Davon {0}: Ihr Elementtyp fehlt im Projekt oder ist beschädigt.</translation>
    </message>
    <message id="Visual_ElementsLeftOutUnreadable">
        <source>{0} of them: their own data is damaged.</source>
        <translation>Davon {0}: Ihre eigenen Daten sind beschädigt.</translation>
    </message>
    <message id="Visual_FileReadOnly_Message">
        <source>The project file is read-only. Changes cannot be saved. Please close {0} and check the file's write permissions.</source>
        <translation>Die Projektdatei ist schreibgeschützt. Änderungen können nicht gespeichert werden. Bitte schließen Sie {0} und prüfen Sie die Schreibrechte der Datei.</translation>
    </message>
    <message id="Visual_FileReadOnly_Title">
        <source>File is read-only</source>
        <translation>Datei ist schreibgeschützt</translation>
    </message>
    <message id="Visual_FileWriteError_Title">
        <source>Changes not saved</source>
        <translation>Änderung nicht gespeichert</translation>
    </message>
    <message id="Visual_FileWriteError_Message">
        <source>A change could not be written to the project file. Cause: {0}</source>
        <translation>Eine Änderung konnte nicht in die Projektdatei geschrieben werden. Ursache: {0}</translation>
    </message>
    <message id="WriteFailureCause_Busy">
        <source>The project file is locked by another operation.</source>
        <translation>Die Projektdatei ist gerade durch einen anderen Vorgang gesperrt.</translation>
    </message>
    <message id="WriteFailureCause_NoMemory">
        <source>There is not enough memory.</source>
        <translation>Es ist nicht genug Arbeitsspeicher frei.</translation>
    </message>
    <message id="WriteFailureCause_ReadOnly">
        <source>The project file is read-only.</source>
        <translation>Die Projektdatei ist schreibgeschützt.</translation>
    </message>
    <message id="WriteFailureCause_DiskError">
        <source>The disk reported an error while writing.</source>
        <translation>Der Datenträger hat beim Schreiben einen Fehler gemeldet.</translation>
    </message>
    <message id="WriteFailureCause_Damaged">
        <source>The project file is damaged.</source>
        <translation>Die Projektdatei ist beschädigt.</translation>
    </message>
    <message id="WriteFailureCause_DiskFull">
        <source>The disk is full.</source>
        <translation>Der Datenträger ist voll.</translation>
    </message>
    <message id="WriteFailureCause_CannotOpen">
        <source>The project file or its folder cannot be written to.</source>
        <translation>Die Projektdatei oder ihr Ordner lässt sich nicht beschreiben.</translation>
    </message>
    <message id="WriteFailureCause_Constraint">
        <source>The change does not fit the project's data.</source>
        <translation>Die Änderung passt nicht zu den Daten des Projekts.</translation>
    </message>
    <message id="WriteFailureCause_Other">
        <source>The database reported error {0}.</source>
        <translation>Die Datenbank hat den Fehler {0} gemeldet.</translation>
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
    <message id="Visual_OpenErrorWithCause">
        <source>An error occurred while opening the project. Cause: {0}</source>
        <translation>Beim Öffnen des Projekts ist ein Fehler aufgetreten. Ursache: {0}</translation>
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
    <message id="Visual_CorruptFileWithBackup">
        <source>The project file is damaged and cannot be opened. It was left as it is. The newest backup beside it: {0}</source>
        <translation>Die Projektdatei ist beschädigt und kann nicht geöffnet werden. Sie wurde nicht verändert. Die neueste Sicherheitskopie daneben: {0}</translation>
    </message>
    <message id="Visual_FileWriteError_FileGone">
        <source>the project file was moved or deleted, or its folder was removed</source>
        <translation>die Projektdatei wurde verschoben oder gelöscht, oder ihr Ordner wurde entfernt</translation>
    </message>
    <message id="Visual_FileWriteError_FolderReadOnly">
        <source>the folder of the project file is write-protected</source>
        <translation>der Ordner der Projektdatei ist schreibgeschützt</translation>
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
    <message id="DataGrid_DefaultRowGroupHeaderPropertyNameAlternative">
        <source>Item</source>
        <translation>Element</translation>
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
        <source>The update is being downloaded and checked. The package installer opens next and vanrik closes.</source>
        <translation>Das Update wird heruntergeladen und geprüft. Danach öffnet sich die Paketinstallation und vanrik wird beendet.</translation>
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
    <message id="ColorPickerButton_MoreColors">
        <source>More colours…</source>
        <translation>Weitere Farben…</translation>
    </message>
    <message id="FilterSearchbar_Box_DefaultPlaceholderText">
        <source>Filter</source>
        <translation>Filtern</translation>
    </message>
    <message id="TextFieldButtons_Clear">
        <source>Clear text</source>
        <translation>Text löschen</translation>
    </message>
    <message id="ScannerButton_Scan">
        <source>Scan a code with the camera</source>
        <translation>Code mit der Kamera scannen</translation>
    </message>
    <message id="ScannerButton_WebViewUnavailable">
        <source>The camera view is not available.</source>
        <translation>Die Kamera-Ansicht ist nicht verfügbar.</translation>
    </message>
    <message id="SearchResult_ToProject">
        <source>To Project</source>
        <translation>Zum Projekt</translation>
    </message>
    <message id="FindControl_Placeholder">
        <source>Search (Ctrl+F)</source>
        <translation>Suchen (Strg+F)</translation>
    </message>
    <message id="FindControl_WarmingUp">
        <source>Preparing the search by meaning</source>
        <translation>Die Suche nach Bedeutung wird vorbereitet</translation>
    </message>
    <message id="FindControl_SemanticHit">
        <source>Found by meaning</source>
        <translation>Nach Bedeutung gefunden</translation>
    </message>
    <message id="FindControl_NoResult">
        <source>Nothing in this project matches your search.</source>
        <translation>Zu Ihrer Suche wurde in diesem Projekt nichts gefunden.</translation>
    </message>
    <message id="FindControl_NoResult_Title">
        <source>No results</source>
        <translation>Keine Treffer</translation>
    </message>
    <message id="FindControl_ScannerNoResult">
        <source>No element in this project has the scanned code.</source>
        <translation>Kein Element dieses Projekts hat den gescannten Code.</translation>
    </message>
    <message id="FindControl_ScannerNoResult_Title">
        <source>Code not found</source>
        <translation>Code nicht gefunden</translation>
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
    <message id="ExportSaveFlow_CompanyLogoUnreadable">
        <source>The company logo could not be identified. Choose another picture under Settings › Creator › Logo.</source>
        <translation>Das Firmenlogo konnte nicht erkannt werden. Wählen Sie unter Einstellungen › Ersteller › Logo ein anderes Bild.</translation>
    </message>
    <message id="ProjectJournalEntryViewModel_LastChanged">
        <source>Last modified: {0:g}</source>
        <translation>Änderungsdatum: {0:dd.MM.yy HH:mm}</translation>
    </message>
    <message id="ProjectViewVM_ProjectNotFound">
        <source>This project was not found.</source>
        <translation>Dieses Projekt wurde nicht gefunden.</translation>
    </message>
    <message id="ProjectOpenService_ErrorTitle">
        <source>Error</source>
        <translation>Fehler</translation>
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
    <message id="WindowConfig_FloorEditingTitle">
        <source>Edit floors</source>
        <translation>Geschosse bearbeiten</translation>
    </message>
    <message id="AuxWindow_ConfigMigration_Title">
        <source>Migrate configuration</source>
        <translation>Konfiguration migrieren</translation>
    </message>
    <message id="MigrateConfiguration_Intro">
        <source>Bring this project's element types up to date with the catalogue, step by step.</source>
        <translation>Bringen Sie die Elementtypen dieses Projekts Schritt für Schritt auf den Stand des Katalogs.</translation>
    </message>
    <message id="MigrateConfiguration_Step1">
        <source>1. Rename categories</source>
        <translation>1. Kategorien umbenennen</translation>
    </message>
    <message id="MigrateConfiguration_Step1Text">
        <source>These categories still carry the names of an earlier catalogue.</source>
        <translation>Diese Kategorien tragen noch die Namen eines früheren Katalogs.</translation>
    </message>
    <message id="MigrateConfiguration_Step2">
        <source>2. Take over simple changes</source>
        <translation>2. Einfache Änderungen übernehmen</translation>
    </message>
    <message id="MigrateConfiguration_Step2Text">
        <source>New element types and small changes of texts can be taken over at once.</source>
        <translation>Neue Elementtypen und kleine Textänderungen können auf einmal übernommen werden.</translation>
    </message>
    <message id="MigrateConfiguration_Step3">
        <source>3. Review the other changes</source>
        <translation>3. Weitere Änderungen prüfen</translation>
    </message>
    <message id="MigrateConfiguration_Step3Text">
        <source>Take over or ignore each change of the catalogue.</source>
        <translation>Übernehmen oder ignorieren Sie jede Änderung des Katalogs.</translation>
    </message>
    <message id="MigrateConfiguration_Step4">
        <source>4. Delete unused categories</source>
        <translation>4. Ungenutzte Kategorien löschen</translation>
    </message>
    <message id="MigrateConfiguration_Step4Text">
        <source>No element type and no system uses these categories any more.</source>
        <translation>Diese Kategorien werden von keinem Elementtyp und keiner Anlage mehr verwendet.</translation>
    </message>
    <message id="MigrateConfiguration_NoRenames">
        <source>No category needs a new name.</source>
        <translation>Keine Kategorie braucht einen neuen Namen.</translation>
    </message>
    <message id="MigrateConfiguration_NoEasySuggestions">
        <source>No simple changes are open.</source>
        <translation>Es sind keine einfachen Änderungen offen.</translation>
    </message>
    <message id="MigrateConfiguration_NoSuggestions">
        <source>The element types match the catalogue.</source>
        <translation>Die Elementtypen entsprechen dem Katalog.</translation>
    </message>
    <message id="MigrateConfiguration_NoDeletions">
        <source>No category is unused.</source>
        <translation>Keine Kategorie ist ungenutzt.</translation>
    </message>
    <message id="MigrateConfiguration_ApplyAllEasy">
        <source>Take over all simple changes</source>
        <translation>Alle einfachen Änderungen übernehmen</translation>
    </message>
    <message id="MigrateConfiguration_NextStep">
        <source>Next step</source>
        <translation>Nächster Schritt</translation>
    </message>
    <message id="MigrateConfiguration_Refresh">
        <source>Compute the suggestions again</source>
        <translation>Vorschläge neu berechnen</translation>
    </message>
    <message id="MigrateConfiguration_Close">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message id="MigrateConfiguration_Apply">
        <source>Take over</source>
        <translation>Übernehmen</translation>
    </message>
    <message id="MigrateConfiguration_Ignore">
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
    <message id="MigrateConfiguration_Rename">
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message id="MigrateConfiguration_Delete">
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message id="MigrateConfiguration_Applied">
        <source>Taken over</source>
        <translation>Übernommen</translation>
    </message>
    <message id="MigrateConfiguration_Ignored">
        <source>Ignored</source>
        <translation>Ignoriert</translation>
    </message>
    <message id="MigrateConfiguration_Renamed">
        <source>Renamed</source>
        <translation>Umbenannt</translation>
    </message>
    <message id="MigrateConfiguration_Deleted">
        <source>Deleted</source>
        <translation>Gelöscht</translation>
    </message>
    <message id="MigrateConfiguration_NewType">
        <source>New element type</source>
        <translation>Neuer Elementtyp</translation>
    </message>
    <message id="MigrateConfiguration_RenamedType">
        <source>Renamed</source>
        <translation>Umbenannt</translation>
    </message>
    <message id="MigrateConfiguration_Existing">
        <source>In the project</source>
        <translation>Im Projekt</translation>
    </message>
    <message id="MigrateConfiguration_Updated">
        <source>In the catalogue</source>
        <translation>Im Katalog</translation>
    </message>
    <message id="MigrateConfiguration_Icon">
        <source>Icon</source>
        <translation>Symbol</translation>
    </message>
    <message id="MigrateConfiguration_Abbreviation">
        <source>Abbreviation</source>
        <translation>Kürzel</translation>
    </message>
    <message id="MigrateConfiguration_Name">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="MigrateConfiguration_Global">
        <source>Global</source>
        <translation>Global</translation>
    </message>
    <message id="MigrateConfiguration_WaterRelated">
        <source>Water-bearing</source>
        <translation>Wasserführend</translation>
    </message>
    <message id="MigrateConfiguration_Category">
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message id="MigrateConfiguration_DefaultAlarmState">
        <source>Default alarm state</source>
        <translation>Standard-Alarmzustand</translation>
    </message>
    <message id="MigrateConfiguration_Wiring">
        <source>Default connection</source>
        <translation>Standard-Verbindungsart</translation>
    </message>
    <message id="MigrateConfiguration_DetectorType">
        <source>Detector type</source>
        <translation>Meldertyp</translation>
    </message>
    <message id="MigrateConfiguration_InfoText">
        <source>Info text</source>
        <translation>Infotext</translation>
    </message>
    <message id="MigrateConfiguration_Yes">
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message id="MigrateConfiguration_No">
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message id="WindowConfig_TestDataGeneratorTitle">
        <source>Test-Data-Generator</source>
        <translation>Test-Data-Generator</translation>
    </message>
    <message id="WindowConfig_DocumentationTitle">
        <source>Documentation Generation</source>
        <translation>Dokumentationserstellung</translation>
    </message>
    <message id="WindowConfig_GalleryTitle">
        <source>Gallery</source>
        <translation>Galerie</translation>
    </message>
    <message id="GalleryVM_SortCategoriesTitle">
        <source>Re-sort categories</source>
        <translation>Kategorien neu sortieren</translation>
    </message>
    <message id="GalleryVM_SortCategoriesConfirm">
        <source>Do you want to sort the categories alphabetically? The current sorting will be lost.</source>
        <translation>Möchten Sie die Kategorien alphabetisch neu sortieren? Dabei geht die aktuelle Sortierung verloren.</translation>
    </message>
    <message id="GalleryVM_SortButton">
        <source>Sort</source>
        <translation>Sortieren</translation>
    </message>
    <message id="GalleryVM_CancelButton">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="CreatePlanElementVM_Insert">
        <source>Insert</source>
        <translation>Einfügen</translation>
    </message>
    <message id="CreatePlanElementVM_Save">
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message id="CreatePlanElementVM_NoImageError">
        <source>Please select an image or create one using the symbol toolkit.</source>
        <translation>Bitte wählen Sie ein Bild aus, oder erstellen Sie eines über den Symbol-Baukasten.</translation>
    </message>
    <message id="CreatePlanElement_Title">
        <source>Element type</source>
        <translation>Elementtyp</translation>
    </message>
    <message id="CreatePlanElement_Abbreviation">
        <source>Abbreviation</source>
        <translation>Abkürzung</translation>
    </message>
    <message id="CreatePlanElement_ActuatorKind">
        <source>Actuator (controlled installation)</source>
        <translation>Steuerung (angesteuerte Anlage)</translation>
    </message>
    <message id="CreatePlanElement_SensorKind">
        <source>Sensor (detector or trigger)</source>
        <translation>Auslöser (Melder oder Signalgeber)</translation>
    </message>
    <message id="CreatePlanElement_Cancel">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="CreatePlanElement_Category">
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message id="CreatePlanElement_DefaultAlarmText">
        <source>Default alarm state</source>
        <translation>Standard-Alarmzustand</translation>
    </message>
    <message id="CreatePlanElement_DetectorType">
        <source>Detector type</source>
        <translation>Meldertyp</translation>
    </message>
    <message id="CreatePlanElement_Global">
        <source>Global (acts on the whole building)</source>
        <translation>Global (wirkt auf das ganze Gebäude)</translation>
    </message>
    <message id="CreatePlanElement_NotGlobal">
        <source>Local (acts only where it is placed)</source>
        <translation>Lokal (wirkt nur am Einbauort)</translation>
    </message>
    <message id="CreatePlanElement_InfoText">
        <source>Info text</source>
        <translation>Infotext</translation>
    </message>
    <message id="CreatePlanElement_Name">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="CreatePlanElement_NoCategory">
        <source>(no category)</source>
        <translation>(keine Kategorie)</translation>
    </message>
    <message id="CreatePlanElement_NoImage">
        <source>No image yet</source>
        <translation>Noch kein Bild</translation>
    </message>
    <message id="CreatePlanElement_PickImage">
        <source>Choose image…</source>
        <translation>Bild auswählen…</translation>
    </message>
    <message id="CreatePlanElement_Pictogram">
        <source>Symbol toolkit…</source>
        <translation>Symbol-Baukasten…</translation>
    </message>
    <message id="CreatePlanElement_WaterRelated">
        <source>Water related</source>
        <translation>Wasserführend</translation>
    </message>
    <message id="CreatePlanElement_WiringType">
        <source>Default wiring</source>
        <translation>Standard-Verdrahtung</translation>
    </message>
    <message id="FavoritesList_Title">
        <source>Favourites</source>
        <translation>Favoriten</translation>
    </message>
    <message id="FavoritesList_Count">
        <source>%1 favourites</source>
        <translation>%1 Favoriten</translation>
    </message>
    <message id="FavoritesList_Empty">
        <source>No element is marked as favourite yet.</source>
        <translation>Noch kein Element ist als Favorit markiert.</translation>
    </message>
    <message id="FavoritesList_Open">
        <source>Open properties</source>
        <translation>Eigenschaften öffnen</translation>
    </message>
    <message id="FavoritesList_Remove">
        <source>Remove from favourites</source>
        <translation>Aus den Favoriten entfernen</translation>
    </message>
    <message id="FavoritesList_Select">
        <source>Select on the plan</source>
        <translation>Im Plan auswählen</translation>
    </message>
    <message id="FavoritesList_Sort">
        <source>Sort</source>
        <translation>Sortieren</translation>
    </message>
    <message id="FavoritesList_SortType">
        <source>By type</source>
        <translation>Nach Typ</translation>
    </message>
    <message id="FavoritesList_SortFloor">
        <source>By floor</source>
        <translation>Nach Geschoss</translation>
    </message>
    <message id="FavoritesList_SortRoom">
        <source>By room</source>
        <translation>Nach Raum</translation>
    </message>
    <message id="FavoritesList_SortNumber">
        <source>By number</source>
        <translation>Nach Nummer</translation>
    </message>
    <message id="Gallery_TitleActuator">
        <source>Actuator types</source>
        <translation>Steuerungstypen</translation>
    </message>
    <message id="Gallery_TitleSensor">
        <source>Sensor types</source>
        <translation>Auslösertypen</translation>
    </message>
    <message id="Gallery_TitleCategory">
        <source>Actuator categories</source>
        <translation>Steuerungskategorien</translation>
    </message>
    <message id="Gallery_TabActuators">
        <source>Actuators</source>
        <translation>Steuerungen</translation>
    </message>
    <message id="Gallery_TabSensors">
        <source>Sensors</source>
        <translation>Auslöser</translation>
    </message>
    <message id="Gallery_TabCategories">
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message id="Gallery_Abbreviation">
        <source>Abbreviation</source>
        <translation>Abkürzung</translation>
    </message>
    <message id="Gallery_Add">
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message id="Gallery_AddCategoryTitle">
        <source>New category</source>
        <translation>Neue Kategorie</translation>
    </message>
    <message id="Gallery_AddCategoryConfirm">
        <source>Create</source>
        <translation>Anlegen</translation>
    </message>
    <message id="Gallery_AddCategoryCancel">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="Gallery_AddRemove">
        <source>Add to or remove from project</source>
        <translation>Zum Projekt hinzufügen oder entfernen</translation>
    </message>
    <message id="Gallery_AddToProject">
        <source>Add to project</source>
        <translation>Zum Projekt hinzufügen</translation>
    </message>
    <message id="Gallery_RemoveFromProject">
        <source>Remove from project</source>
        <translation>Aus dem Projekt entfernen</translation>
    </message>
    <message id="Gallery_CannotDeleteCategory">
        <source>Only a category without actuator types and without systems can be deleted.</source>
        <translation>Nur eine Kategorie ohne Steuerungstypen und ohne Anlagen kann gelöscht werden.</translation>
    </message>
    <message id="Gallery_Category">
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message id="Gallery_CategoryName">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="Gallery_CategoryVisible">
        <source>Visible in the project</source>
        <translation>Im Projekt sichtbar</translation>
    </message>
    <message id="Gallery_CopySymbol">
        <source>Copy symbol</source>
        <translation>Symbol kopieren</translation>
    </message>
    <message id="Gallery_SaveSymbol">
        <source>Save symbol…</source>
        <translation>Symbol speichern…</translation>
    </message>
    <message id="Gallery_DefaultAlarmState">
        <source>Default alarm state</source>
        <translation>Standard-Alarmzustand</translation>
    </message>
    <message id="Gallery_Delete">
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message id="Gallery_DeleteCategory">
        <source>Delete category</source>
        <translation>Kategorie löschen</translation>
    </message>
    <message id="Gallery_DeleteTypeTitle">
        <source>Delete element type</source>
        <translation>Elementtyp löschen</translation>
    </message>
    <message id="Gallery_DeleteTypeMessage">
        <source>The element type is hidden and no longer offered. Elements of this type stay in the project. You can restore it later.</source>
        <translation>Der Elementtyp wird ausgeblendet und nicht mehr angeboten. Elemente dieses Typs bleiben im Projekt. Sie können ihn später wiederherstellen.</translation>
    </message>
    <message id="Gallery_DeleteTypeConfirm">
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message id="Gallery_DeletedBanner">
        <source>This element type has been deleted.</source>
        <translation>Dieser Elementtyp wurde gelöscht.</translation>
    </message>
    <message id="Gallery_HiddenCategoryBanner">
        <source>The category of this type is hidden; the type is not offered in the project.</source>
        <translation>Die Kategorie dieses Typs ist ausgeblendet; der Typ wird im Projekt nicht angeboten.</translation>
    </message>
    <message id="Gallery_DetectorType">
        <source>Detector type</source>
        <translation>Meldertyp</translation>
    </message>
    <message id="Gallery_DragSymbol">
        <source>Drag the symbol into a folder or document</source>
        <translation>Ziehen Sie das Symbol in einen Ordner oder ein Dokument</translation>
    </message>
    <message id="Gallery_Duplicate">
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message id="Gallery_Edit">
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message id="Gallery_Filter">
        <source>Filter</source>
        <translation>Filtern</translation>
    </message>
    <message id="Gallery_Global">
        <source>Global</source>
        <translation>Global</translation>
    </message>
    <message id="Gallery_NotGlobal">
        <source>Local</source>
        <translation>Lokal</translation>
    </message>
    <message id="Gallery_InProject">
        <source>Offered in this project</source>
        <translation>In diesem Projekt angeboten</translation>
    </message>
    <message id="Gallery_Migration">
        <source>Catalogue updates</source>
        <translation>Katalog-Aktualisierungen</translation>
    </message>
    <message id="Gallery_NoCategory">
        <source>No category</source>
        <translation>Keine Kategorie</translation>
    </message>
    <message id="Gallery_NoSystems">
        <source>No system uses this category.</source>
        <translation>Keine Anlage verwendet diese Kategorie.</translation>
    </message>
    <message id="Gallery_SystemsCount">
        <source>Systems with this category: %1</source>
        <translation>Anlagen mit dieser Kategorie: %1</translation>
    </message>
    <message id="Gallery_Restore">
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message id="Gallery_ShowDeleted">
        <source>Show deleted</source>
        <translation>Gelöschte anzeigen</translation>
    </message>
    <message id="Gallery_ShowInList">
        <source>Show in list</source>
        <translation>In der Liste zeigen</translation>
    </message>
    <message id="Gallery_SortCategories">
        <source>Sort A–Z</source>
        <translation>A–Z sortieren</translation>
    </message>
    <message id="Gallery_TypeDeleted">
        <source>Deleted</source>
        <translation>Gelöscht</translation>
    </message>
    <message id="Gallery_WaterRelated">
        <source>Water related</source>
        <translation>Wasserführend</translation>
    </message>
    <message id="Gallery_WiringType">
        <source>Default wiring</source>
        <translation>Standard-Verdrahtung</translation>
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
    <message id="MainMenu_Edit">
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message id="MainMenu_Cut">
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message id="MainMenu_Copy">
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message id="MainMenu_Paste">
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message id="MainMenu_FloorEditing">
        <source>Edit floors and plans</source>
        <translation>Geschosse und Pläne bearbeiten</translation>
    </message>
    <message id="MainMenu_FloorEditingQuillet">
        <source>Edit floors</source>
        <translation>Geschosse bearbeiten</translation>
    </message>
    <message id="MainMenu_Properties">
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message id="MainMenu_Favorite">
        <source>Favourite</source>
        <translation>Favorit</translation>
    </message>
    <message id="MainMenu_Connect">
        <source>Connect</source>
        <translation>Verknüpfen</translation>
    </message>
    <message id="MainMenu_MoveToDrawer">
        <source>Move to drawer</source>
        <translation>In die Ablage verschieben</translation>
    </message>
    <message id="MainMenu_Delete">
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message id="MainMenu_Insert">
        <source>Insert</source>
        <translation>Einfügen</translation>
    </message>
    <message id="MainMenu_InsertActuator">
        <source>Actuator</source>
        <translation>Steuerung</translation>
    </message>
    <message id="MainMenu_InsertActuatorQuillet">
        <source>Control</source>
        <translation>Ansteuerung</translation>
    </message>
    <message id="MainMenu_InsertSensor">
        <source>Sensor</source>
        <translation>Melder</translation>
    </message>
    <message id="MainMenu_InsertZone">
        <source>Zone</source>
        <translation>Zone</translation>
    </message>
    <message id="MainMenu_NewElementType">
        <source>New element type</source>
        <translation>Neuer Elementtyp</translation>
    </message>
    <message id="MainMenu_View">
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message id="MainMenu_Find">
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message id="MainMenu_Systems">
        <source>Systems</source>
        <translation>Anlagen</translation>
    </message>
    <message id="MainMenu_Gallery">
        <source>Gallery</source>
        <translation>Galerie</translation>
    </message>
    <message id="MainMenu_Comments">
        <source>Comments</source>
        <translation>Kommentare</translation>
    </message>
    <message id="MainMenu_Drawer">
        <source>Drawer</source>
        <translation>Ablage</translation>
    </message>
    <message id="MainMenu_SensorList">
        <source>Sensor list</source>
        <translation>Melderliste</translation>
    </message>
    <message id="MainMenu_ActuatorList">
        <source>Actuator list</source>
        <translation>Steuerungsliste</translation>
    </message>
    <message id="MainMenu_ZoneList">
        <source>Zone list</source>
        <translation>Zonenliste</translation>
    </message>
    <message id="MainMenu_FavoritesList">
        <source>Favourites</source>
        <translation>Favoriten</translation>
    </message>
    <message id="MainMenu_ElementLabels">
        <source>Element labels</source>
        <translation>Elementbeschriftungen</translation>
    </message>
    <message id="MainMenu_ZoneLabels">
        <source>Zone labels</source>
        <translation>Zonenbeschriftungen</translation>
    </message>
    <message id="MainMenu_OptimizedPlans">
        <source>Optimised plans</source>
        <translation>Optimierte Pläne</translation>
    </message>
    <message id="MainMenu_ZoneLegend">
        <source>Zone legend</source>
        <translation>Zonenlegende</translation>
    </message>
    <message id="MainMenu_CommentCounts">
        <source>Comment counts</source>
        <translation>Anzahl der Kommentare</translation>
    </message>
    <message id="MainMenu_NavigationButtons">
        <source>Navigation buttons</source>
        <translation>Navigationsschaltflächen</translation>
    </message>
    <message id="MainMenu_PlanFlags">
        <source>Plan flags</source>
        <translation>Planmarkierungen</translation>
    </message>
    <message id="MainMenu_ResolvedPlanFlags">
        <source>Resolved plan flags</source>
        <translation>Erledigte Planmarkierungen</translation>
    </message>
    <message id="MainMenu_FocusOnSelection">
        <source>Show selection</source>
        <translation>Auswahl anzeigen</translation>
    </message>
    <message id="MainMenu_DeselectAll">
        <source>Clear selection</source>
        <translation>Auswahl aufheben</translation>
    </message>
    <message id="MainMenu_ImportExport">
        <source>Import and export</source>
        <translation>Import und Export</translation>
    </message>
    <message id="MainMenu_Export">
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message id="MainMenu_ExportQuillet">
        <source>Export matrix</source>
        <translation>Matrix exportieren</translation>
    </message>
    <message id="MainMenu_ExportPdf">
        <source>Export as PDF</source>
        <translation>Als PDF exportieren</translation>
    </message>
    <message id="MainMenu_ExportComments">
        <source>Export comments</source>
        <translation>Kommentare exportieren</translation>
    </message>
    <message id="MainMenu_CommentsKeyMissing">
        <source>This installation has no key for the comments exchange, so no comments file can be written. Ask your administrator for the key.</source>
        <translation>Diese Installation hat keinen Schlüssel für den Austausch von Kommentaren, daher kann keine Kommentar-Datei geschrieben werden. Fragen Sie Ihre Administration nach dem Schlüssel.</translation>
    </message>
    <message id="MainMenu_ImportLists">
        <source>Import lists</source>
        <translation>Listen importieren</translation>
    </message>
    <message id="MainMenu_ImportComments">
        <source>Import comments</source>
        <translation>Kommentare importieren</translation>
    </message>
    <message id="MainMenu_Developer">
        <source>Developer</source>
        <translation>Entwicklung</translation>
    </message>
    <message id="MainMenu_DocuGen">
        <source>Documentation generator</source>
        <translation>Dokumentationsgenerator</translation>
    </message>
    <message id="MainMenu_TestDataGenerator">
        <source>Test data generator</source>
        <translation>Testdatengenerator</translation>
    </message>
    <message id="MainMenu_CommentFileTypeLabel">
        <source>Vanrik comments</source>
        <translation>Vanrik-Kommentare</translation>
    </message>
    <message id="MainMenuVM_CommentFileSaved">
        <source>Comment file saved.</source>
        <translation>Kommentar-Datei gespeichert.</translation>
    </message>
    <message id="MainMenuVM_SuccessTitle">
        <source>Success</source>
        <translation>Erfolg</translation>
    </message>
    <message id="MainMenuVM_OpenFolder">
        <source>Open folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message id="MainMenuVM_Close">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message id="BackstageView_Settings">
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message id="BackstageView_Help">
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message id="BackstageView_ReleaseNotes">
        <source>What's new</source>
        <translation>Neuigkeiten</translation>
    </message>
    <message id="BackstageView_OnlineHelp">
        <source>Online help</source>
        <translation>Online-Hilfe</translation>
    </message>
    <message id="BackstageView_NewProjectGuide">
        <source>New-project guide</source>
        <translation>Leitfaden für neue Projekte</translation>
    </message>
    <message id="BackstageView_Support">
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message id="BackstageView_About">
        <source>About vanrik</source>
        <translation>Über vanrik</translation>
    </message>
    <message id="BackstageView_ProjectProperties">
        <source>Project properties</source>
        <translation>Projekteigenschaften</translation>
    </message>
    <message id="BackstageView_CloseProject">
        <source>Close project</source>
        <translation>Projekt schließen</translation>
    </message>
    <message id="BackstageView_CloseApplication">
        <source>Close vanrik</source>
        <translation>vanrik beenden</translation>
    </message>
    <message id="BackstageView_SavingHelpTitle">
        <source>Saving is automatic</source>
        <translation>Speichern geschieht automatisch</translation>
    </message>
    <message id="BackstageView_SavingHelpText">
        <source>Every change is written to the project file at once. There is no save button, and nothing is lost when the program closes.</source>
        <translation>Jede Änderung wird sofort in die Projektdatei geschrieben. Es gibt keinen Speichern-Knopf, und beim Schließen geht nichts verloren.</translation>
    </message>
    <message id="BackstageView_SavingHelpDismiss">
        <source>Got it, don't show again</source>
        <translation>Verstanden, nicht mehr anzeigen</translation>
    </message>
    <message id="BackstageView_ViewerMode">
        <source>This project is open read-only in viewer mode. Changes and backups are not possible.</source>
        <translation>Dieses Projekt ist im Ansichtsmodus schreibgeschützt geöffnet. Änderungen und Sicherungen sind nicht möglich.</translation>
    </message>
    <message id="CreateBackup_Heading">
        <source>Backup</source>
        <translation>Sicherung</translation>
    </message>
    <message id="CreateBackup_Hint">
        <source>Make a copy of the project file as it is now.</source>
        <translation>Erstellen Sie eine Kopie der Projektdatei im aktuellen Zustand.</translation>
    </message>
    <message id="CreateBackup_Create">
        <source>Create backup</source>
        <translation>Sicherung erstellen</translation>
    </message>
    <message id="CreateBackup_Success">
        <source>The backup was created.</source>
        <translation>Die Sicherung wurde erstellt.</translation>
    </message>
    <message id="CreateBackup_OpenFolder">
        <source>Open the backup folder</source>
        <translation>Sicherungsordner öffnen</translation>
    </message>
    <message id="InfoPanel_CallBack">
        <source>Ask for a call back</source>
        <translation>Rückruf anfordern</translation>
    </message>
    <message id="InfoPanel_CallBackNotConfigured">
        <source>No contact address is configured for call-back requests.</source>
        <translation>Für Rückrufbitten ist keine Kontaktadresse eingerichtet.</translation>
    </message>
    <message id="UnconfiguredLink_NoWebAddress">
        <source>No address of the web site is configured.</source>
        <translation>Es ist keine Adresse der Website eingerichtet.</translation>
    </message>
    <message id="Visual_Project">
        <source>Project</source>
        <translation>Projekt</translation>
    </message>
    <message id="Visual_Support">
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message id="Visual_Help">
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message id="Visual_Settings">
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message id="Visual_ExitMode">
        <source>Leave this mode (Enter)</source>
        <translation>Modus beenden (Eingabetaste)</translation>
    </message>
    <message id="NavigationArea_MoveLeft">
        <source>Move the plan left</source>
        <translation>Plan nach links verschieben</translation>
    </message>
    <message id="NavigationArea_MoveUp">
        <source>Move the plan up</source>
        <translation>Plan nach oben verschieben</translation>
    </message>
    <message id="NavigationArea_MoveDown">
        <source>Move the plan down</source>
        <translation>Plan nach unten verschieben</translation>
    </message>
    <message id="NavigationArea_MoveRight">
        <source>Move the plan right</source>
        <translation>Plan nach rechts verschieben</translation>
    </message>
    <message id="NavigationArea_ZoomIn">
        <source>Zoom in</source>
        <translation>Vergrößern</translation>
    </message>
    <message id="NavigationArea_ZoomOut">
        <source>Zoom out</source>
        <translation>Verkleinern</translation>
    </message>
    <message id="Help_AddingZone">
        <source>Click on the plan to place the first corner of the new zone.</source>
        <translation>Klicken Sie in den Plan, um die erste Ecke der neuen Meldergruppe zu setzen.</translation>
    </message>
    <message id="Help_AddingCorner">
        <source>Click to add the next corner, or hold Shift and click to draw a rectangle.</source>
        <translation>Klicken Sie, um die nächste Ecke zu setzen, oder klicken Sie mit gedrückter Umschalttaste, um ein Rechteck zu zeichnen.</translation>
    </message>
    <message id="Help_AddingSecondCorner">
        <source>Keep adding corners; click the first corner or press Enter to close the zone.</source>
        <translation>Setzen Sie weitere Ecken; ein Klick auf die erste Ecke oder die Eingabetaste schließt die Meldergruppe.</translation>
    </message>
    <message id="Help_Connecting_Sensor">
        <source>Click the actuators that the sensor's alarm state "{0}" triggers. Press Enter when done.</source>
        <translation>Klicken Sie die Steuerungen an, die der Alarmzustand „{0}“ des Melders auslöst. Eingabetaste beendet.</translation>
    </message>
    <message id="Help_Connecting_Actuator">
        <source>Click the sensors that trigger the actuator's alarm state "{0}". Press Enter when done.</source>
        <translation>Klicken Sie die Melder an, die den Alarmzustand „{0}“ der Steuerung auslösen. Eingabetaste beendet.</translation>
    </message>
    <message id="Help_SelectingZones">
        <source>Click the zones to combine with the selected zone.</source>
        <translation>Klicken Sie die Meldergruppen an, die mit der ausgewählten zusammengefasst werden sollen.</translation>
    </message>
    <message id="Help_ConnectingToSystem">
        <source>Click the elements to connect to the system "{0}".</source>
        <translation>Klicken Sie die Elemente an, die mit der Anlage „{0}“ verbunden werden sollen.</translation>
    </message>
    <message id="Visual_ZoneDeletedUndo">
        <source>The zone "{0}" was deleted.</source>
        <translation>Die Meldergruppe „{0}“ wurde gelöscht.</translation>
    </message>
    <message id="Visual_ZoneDeletedUndoButton">
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message id="Visual_DeleteZoneMessage">
        <source>Do you really want to delete the zone?</source>
        <translation>Möchten Sie die Meldergruppe wirklich löschen?</translation>
    </message>
    <message id="Visual_DeleteZoneManualConnections">
        <source> {0} elements were assigned to it by hand and lose that assignment.</source>
        <translation> {0} Elemente wurden ihr von Hand zugeordnet und verlieren diese Zuordnung.</translation>
    </message>
    <message id="Visual_DeleteZoneTitle">
        <source>Delete zone</source>
        <translation>Meldergruppe löschen</translation>
    </message>
    <message id="Visual_DeleteZoneDeleteAction">
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message id="Visual_DeleteZoneCancelAction">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="Visual_DeleteElementContent">
        <source>Do you really want to delete the element? Its connections are deleted with it.</source>
        <translation>Möchten Sie das Element wirklich löschen? Seine Verbindungen werden mit gelöscht.</translation>
    </message>
    <message id="Visual_DeleteElementTitle">
        <source>Delete element</source>
        <translation>Element löschen</translation>
    </message>
    <message id="Visual_DeleteElementDeleteAction">
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message id="Visual_DeleteElementCancelAction">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="InfoFlyout_Close">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message id="CreatePlanElement_Kind">
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message id="Gallery_CategoryActuators">
        <source>Actuator types of this category</source>
        <translation>Aktortypen dieser Kategorie</translation>
    </message>
    <message id="VanrikSystemVM_NumberOfSensors">
        <source>Number of sensors: </source>
        <translation>Anzahl der Quellen: </translation>
    </message>
    <message id="VanrikSystemVM_NumberOfActuators">
        <source>Number of actuators: </source>
        <translation>Anzahl der Senken: </translation>
    </message>
    <message id="VanrikSystemVM_NumberOfPattern">
        <source>Number of trigger patterns: </source>
        <translation>Anzahl der Auslösemuster: </translation>
    </message>
    <message id="SidebarVM_SureDeleteSystem">
        <source>Do you want to delete this system? The sensors and actuators that this system contains will not be deleted.</source>
        <translation>Möchten Sie diese Anlage löschen? Die Senken und Quellen dieser Anlage werden dabei nicht gelöscht.</translation>
    </message>
    <message id="SidebarVM_SureDeleteSystemTitle">
        <source>Delete System</source>
        <translation>Anlage löschen</translation>
    </message>
    <message id="SidebarVM_SureMergeSystems">
        <source>Do you want to merge this system with the currently selected system? This means that all sensors and actuators will be added to the selected system.</source>
        <translation>Möchten Sie diese Anlage mit der Ausgewählten zusammenfassen? Dabei werden alle Senken und Quellen zusammen der ausgewählten Anlage hinzugefügt.</translation>
    </message>
    <message id="SidebarVM_SureMergeSystemsTitle">
        <source>Merge Systems</source>
        <translation>Anlagen zusammenfassen</translation>
    </message>
    <message id="DrawerVM_ElementNotPlaced">
        <source>Element could not be placed.</source>
        <translation>Element konnte nicht platziert werden.</translation>
    </message>
    <message id="Drawer_Copy">
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message id="Drawer_Cut">
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message id="Drawer_Delete">
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message id="Drawer_Empty">
        <source>The drawer is empty. Drag elements here to park them.</source>
        <translation>Die Ablage ist leer. Ziehen Sie Elemente hierher, um sie abzulegen.</translation>
    </message>
    <message id="Drawer_Paste">
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message id="Drawer_Properties">
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message id="Sidebar_ActuatorSearchToolTip">
        <source>Search actuators ({0})</source>
        <translation>Senken durchsuchen ({0})</translation>
    </message>
    <message id="Sidebar_Actuators">
        <source>Actuators</source>
        <translation>Senken</translation>
    </message>
    <message id="Sidebar_Name">
        <source>Sidebar</source>
        <translation>Seitenleiste</translation>
    </message>
    <message id="Sidebar_AddZone">
        <source>Add zone</source>
        <translation>Zone hinzufügen</translation>
    </message>
    <message id="Sidebar_AssignToSystem">
        <source>Assign to system</source>
        <translation>Der Anlage zuordnen</translation>
    </message>
    <message id="Sidebar_Close">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message id="Sidebar_ConnectAllElements">
        <source>Connect all elements</source>
        <translation>Alle Elemente verbinden</translation>
    </message>
    <message id="Sidebar_Create">
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
    <message id="Sidebar_CreateSystem">
        <source>New system</source>
        <translation>Neue Anlage</translation>
    </message>
    <message id="Sidebar_CreateSystemToolTip">
        <source>Create a new system ({0})</source>
        <translation>Neue Anlage anlegen ({0})</translation>
    </message>
    <message id="Sidebar_Debug">
        <source>Debug</source>
        <translation>Debug</translation>
    </message>
    <message id="Sidebar_DebugDebugger">
        <source>Debugger</source>
        <translation>Debugger</translation>
    </message>
    <message id="Sidebar_DebugDocumentation">
        <source>Documentation</source>
        <translation>Dokumentation</translation>
    </message>
    <message id="Sidebar_DebugErrorReporting">
        <source>Test error reporting</source>
        <translation>Fehlerberichte testen</translation>
    </message>
    <message id="Sidebar_DebugFocusTracker">
        <source>Show focus tracker</source>
        <translation>Fokusverfolgung anzeigen</translation>
    </message>
    <message id="Sidebar_DebugViewerMode">
        <source>Viewer mode</source>
        <translation>Betrachtermodus</translation>
    </message>
    <message id="Sidebar_DeleteSystemMenuItem">
        <source>Delete system</source>
        <translation>Anlage löschen</translation>
    </message>
    <message id="Sidebar_DeleteType">
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message id="Sidebar_DisplayLabel">
        <source>Element labels</source>
        <translation>Elementbeschriftungen</translation>
    </message>
    <message id="Sidebar_DisplayZoneLabel">
        <source>Zone labels</source>
        <translation>Zonenbeschriftungen</translation>
    </message>
    <message id="Sidebar_DuplicateSystem">
        <source>Duplicate system</source>
        <translation>Anlage duplizieren</translation>
    </message>
    <message id="Sidebar_DuplicateType">
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message id="Sidebar_EditSystem">
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message id="Sidebar_EditType">
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message id="Sidebar_Export">
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message id="Sidebar_FloorEditing">
        <source>Edit floors</source>
        <translation>Geschosse bearbeiten</translation>
    </message>
    <message id="Sidebar_FocusSelection">
        <source>Center selection</source>
        <translation>Auswahl zentrieren</translation>
    </message>
    <message id="Sidebar_Gallery">
        <source>Gallery</source>
        <translation>Galerie</translation>
    </message>
    <message id="Sidebar_GridView">
        <source>Symbols</source>
        <translation>Symbole</translation>
    </message>
    <message id="Sidebar_HideType">
        <source>Remove from project</source>
        <translation>Aus dem Projekt entfernen</translation>
    </message>
    <message id="Sidebar_IsSubSystem">
        <source>Sub-system</source>
        <translation>Unteranlage</translation>
    </message>
    <message id="Sidebar_Layers">
        <source>Layers</source>
        <translation>Ebenen</translation>
    </message>
    <message id="Sidebar_ListView">
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message id="Sidebar_MergeSystems">
        <source>Merge with selected system</source>
        <translation>Mit ausgewählter Anlage zusammenfassen</translation>
    </message>
    <message id="SidebarVM_SearchActuators">
        <source>Search actuators</source>
        <translation>Senken durchsuchen</translation>
    </message>
    <message id="SidebarVM_SearchSystems">
        <source>Search systems</source>
        <translation>Anlagen durchsuchen</translation>
    </message>
    <message id="Sidebar_NewSystemName">
        <source>Name of the system</source>
        <translation>Name der Anlage</translation>
    </message>
    <message id="Sidebar_NoSystems">
        <source>No systems yet.</source>
        <translation>Noch keine Anlagen.</translation>
    </message>
    <message id="Sidebar_NoWarnings">
        <source>No warnings.</source>
        <translation>Keine Warnungen.</translation>
    </message>
    <message id="Sidebar_OptimizePlans">
        <source>Optimize plans</source>
        <translation>Pläne optimieren</translation>
    </message>
    <message id="Sidebar_PlaceFlag">
        <source>Place flag</source>
        <translation>Fahne setzen</translation>
    </message>
    <message id="Sidebar_RemoveAllConnections">
        <source>Remove all connections</source>
        <translation>Alle Verbindungen entfernen</translation>
    </message>
    <message id="Sidebar_RemoveFromSystem">
        <source>Remove from system</source>
        <translation>Aus der Anlage entfernen</translation>
    </message>
    <message id="Sidebar_Sensors">
        <source>Sensors</source>
        <translation>Quellen</translation>
    </message>
    <message id="Sidebar_ShowActuators">
        <source>Actuators</source>
        <translation>Senken</translation>
    </message>
    <message id="Sidebar_ShowCommentsCount">
        <source>Comment counts</source>
        <translation>Anzahl der Kommentare</translation>
    </message>
    <message id="Sidebar_ShowFlags">
        <source>Flags</source>
        <translation>Fahnen</translation>
    </message>
    <message id="Sidebar_ShowResolvedFlags">
        <source>Resolved flags</source>
        <translation>Erledigte Fahnen</translation>
    </message>
    <message id="Sidebar_ShowSensors">
        <source>Sensors</source>
        <translation>Quellen</translation>
    </message>
    <message id="Sidebar_ShowZoneLegend">
        <source>Zone legend</source>
        <translation>Zonenlegende</translation>
    </message>
    <message id="Sidebar_ShowZones">
        <source>Zones</source>
        <translation>Zonen</translation>
    </message>
    <message id="Sidebar_SystemNameInvalid">
        <source>This name is not possible.</source>
        <translation>Dieser Name ist nicht möglich.</translation>
    </message>
    <message id="Sidebar_SystemSettings">
        <source>System properties</source>
        <translation>Anlageneigenschaften</translation>
    </message>
    <message id="Sidebar_ConnectToSystem">
        <source>Assign elements</source>
        <translation>Elemente zuordnen</translation>
    </message>
    <message id="Sidebar_ConnectToSystemToolTip">
        <source>Click elements on the plan to add them to this system or take them out; hold Ctrl to pick several.</source>
        <translation>Klicken Sie Elemente im Plan an, um sie dieser Anlage zuzuordnen oder aus ihr zu entfernen; mit gedrückter Strg-Taste mehrere nacheinander.</translation>
    </message>
    <message id="Sidebar_SystemInfo">
        <source>Numbers of this system</source>
        <translation>Kennzahlen dieser Anlage</translation>
    </message>
    <message id="Sidebar_Systems">
        <source>Systems</source>
        <translation>Anlagen</translation>
    </message>
    <message id="Sidebar_Warnings">
        <source>Warnings</source>
        <translation>Warnungen</translation>
    </message>
    <message id="OrphanElementRule_Sensor_Message">
        <source>Sensor triggers nothing.</source>
        <translation>Quelle (Sensor) löst Nichts aus.</translation>
    </message>
    <message id="OrphanElementRule_Actuator_Message">
        <source>Actuator does not get triggered.</source>
        <translation>Senke (Aktor) wird nicht ausgelöst.</translation>
    </message>
    <message id="OrphanElementRule_QuilletActuator_Message">
        <source>System is not triggered.</source>
        <translation>Anlage wird nicht ausgelöst.</translation>
    </message>
    <message id="OrphanElementRule_AlarmState_Message">
        <source>Alarm state "{0}" is not triggered.</source>
        <translation>Alarmzustand "{0}" wird nicht ausgelöst.</translation>
    </message>
    <message id="ElementProperties_Message">
        <source>Room property is empty.</source>
        <translation>Raum Eigenschaft ist leer.</translation>
    </message>
    <message id="ElementPropertiesAlarmStateRule_Message">
        <source>Alarm state is empty</source>
        <translation>Alarmzustand ist leer</translation>
    </message>
    <message id="ActuatorOutside_Message">
        <source>Actuator is in no trigger area</source>
        <translation>Senke (Aktor) ist in keinem Bereich</translation>
    </message>
    <message id="ActuatorOutside_QuilletMessage">
        <source>System is not in any area</source>
        <translation>Anlage ist in keinem Bereich</translation>
    </message>
    <message id="ZoneWithoutSensor_Message">
        <source>Trigger area without sensors</source>
        <translation>Auslösebereich ohne Quelle</translation>
    </message>
    <message id="ElementWithoutSystem_Message">
        <source>This element does not belong to any system.</source>
        <translation>Dieses Element gehört zu keiner Anlage.</translation>
    </message>
    <message id="NameDuplicateRule_Message">
        <source>Duplicate name</source>
        <translation>Doppelter Name</translation>
    </message>
    <message id="NameDuplicateZoneRule_Message">
        <source>Duplicate name</source>
        <translation>Doppelter Name</translation>
    </message>
    <message id="NoBMZ_Message">
        <source>Project has no {0}.</source>
        <translation>Projekt hat keine {0}.</translation>
    </message>
    <message id="NoBMZ_QuilletMessage">
        <source>Project has no BMA.</source>
        <translation>Projekt hat keine BMA.</translation>
    </message>
    <message id="ProjectInformation_Message">
        <source>Object name in project properties empty</source>
        <translation>Objektname in Projekteigenschaften leer</translation>
    </message>
    <message id="SensorOutside_Message">
        <source>Sensor is in no trigger area.</source>
        <translation>Quelle (Sensor) ist in keinem Bereich.</translation>
    </message>
    <message id="ElementsInDrawerRule_Message">
        <source>{0} elements in drawer</source>
        <translation>{0} Elemente in der Schublade</translation>
    </message>
    <message id="ElementsInDrawerRule_MessageOne">
        <source>{0} element in drawer</source>
        <translation>{0} Element in der Schublade</translation>
    </message>
    <message id="SameAlarmStateAbbreviation_Message">
        <source>Alarmstates have the same abbreviation</source>
        <translation>Alarmzustände mit gleicher Abkürzung</translation>
    </message>
    <message id="CategorylessSystem_Message">
        <source>This system does not have a category</source>
        <translation>Diese Anlage hat keine Kategorie</translation>
    </message>
    <message id="ModifiedDetectorTypeRule_Message">
        <source>Detector type does not match the default detector type</source>
        <translation>Melderart entspricht nicht der Standard-Melderart</translation>
    </message>
    <message id="ConnectedAutonomousActuatorRule_Message">
        <source>Autonomously triggering actuator was connected.</source>
        <translation>Autonom auslösende Senke wurde verknüpft.</translation>
    </message>
    <message id="OrphanElementRule_ActionName">
        <source>Set as "Actuator is triggered autonomously".</source>
        <translation>Als "Senke wird autonom ausgelöst" setzen.</translation>
    </message>
    <message id="ActuatorOutside_ActionName">
        <source>Set as "Actuator is in Outer Area"</source>
        <translation>Als "Senke ist im Außenbereich" setzen</translation>
    </message>
    <message id="ZoneWithoutSensorRule_ActionName">
        <source>Set as "Trigger area without sensor"</source>
        <translation>Als "Auslösebereich ohne Quelle" setzen</translation>
    </message>
    <message id="NoBMZ_ActionName">
        <source>Set as "Project without BMZ"</source>
        <translation>Als "Projekt ohne BMZ" setzen</translation>
    </message>
    <message id="SensorOutside_ActionName">
        <source>Sensor is in Outer Area</source>
        <translation>Quelle ist im Außenbereich</translation>
    </message>
    <message id="ModifiedDetectorTypeRule_ActionName">
        <source>Restore default detector type</source>
        <translation>Standard-Melderart wiederherstellen</translation>
    </message>
    <message id="ConnectedAutonomousActuatorRule_ActionName">
        <source>Remove autonomous triggering for this actuator</source>
        <translation>Autonom auslösend für diese Senke entfernen</translation>
    </message>
    <message id="ProjectErrorZoneVM_FullNamePrefix">
        <source>Trigger Area </source>
        <translation>Auslösebereich </translation>
    </message>
    <message id="ErrorCheckingList_Empty">
        <source>No findings: the project is in order.</source>
        <translation>Keine Befunde: das Projekt ist in Ordnung.</translation>
    </message>
    <message id="ErrorCheckingList_ListName">
        <source>Findings</source>
        <translation>Befunde</translation>
    </message>
    <message id="ErrorCheckingList_EmptyZone">
        <source>No findings for this trigger area.</source>
        <translation>Keine Befunde zu diesem Auslösebereich.</translation>
    </message>
    <message id="ErrorCheckingList_EmptyElement">
        <source>No findings for this element.</source>
        <translation>Keine Befunde zu diesem Element.</translation>
    </message>
    <message id="ErrorCheckingList_ZenMode">
        <source>Zen mode</source>
        <translation>Zen-Modus</translation>
    </message>
    <message id="ErrorCheckingList_ZenSummary">
        <source>Findings hidden (zen mode).</source>
        <translation>Befunde ausgeblendet (Zen-Modus).</translation>
    </message>
    <message id="SingleWarning_FixableActionPrefix">
        <source>Fix: </source>
        <translation>Beheben: </translation>
    </message>
    <message id="SingleWarning_Select">
        <source>Go to element</source>
        <translation>Zum Element springen</translation>
    </message>
    <message id="SingleWarning_Properties">
        <source>Open properties</source>
        <translation>Eigenschaften öffnen</translation>
    </message>
    <message id="SingleWarning_Actions">
        <source>Actions</source>
        <translation>Aktionen</translation>
    </message>
    <message id="SingleWarning_Project">
        <source>Project</source>
        <translation>Projekt</translation>
    </message>
    <message id="SingleWarning_System">
        <source>System</source>
        <translation>Anlage</translation>
    </message>
    <message id="MatrixExportPageVM_MatrixOptions">
        <source>Matrix options</source>
        <translation>Matrix-Optionen</translation>
    </message>
    <message id="MatrixExportPageVM_PruefbuchOptions">
        <source>Inspection book options</source>
        <translation>Prüfbuch-Optionen</translation>
    </message>
    <message id="MatrixExportPageVM_PruefplanOptions">
        <source>Inspection plan options</source>
        <translation>Prüfplan-Optionen</translation>
    </message>
    <message id="Export_PreviewDesignWarning">
        <source>Note: Custom designs are not accurately reflected.</source>
        <translation>Hinweis: Angepasste Designs werden in der Vorschau nicht angewendet.</translation>
    </message>
    <message id="Export_CategorySelection_ContentSummary">
        <source>Contains: {0} direct elements and {1} elements in systems and subsystems</source>
        <translation>Enthält: {0} direkte Elemente und {1} Elemente in Anlagen und Unteranlagen</translation>
    </message>
    <message id="Export_SystemSelection_ContentSummary">
        <source>Contains: {0} direct elements and {1} elements in subsystems</source>
        <translation>Enthält: {0} direkte Elemente und {1} Elemente in Unteranlagen</translation>
    </message>
    <message id="GenerateCSV_Column_Name">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="GenerateCSV_Column_Type">
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message id="GenerateCSV_Column_Product">
        <source>Product</source>
        <translation>Produkt</translation>
    </message>
    <message id="GenerateCSV_Column_Location">
        <source>Location</source>
        <translation>Lage</translation>
    </message>
    <message id="GenerateCSV_Column_PositionInRoom">
        <source>Position in Room</source>
        <translation>Position im Raum</translation>
    </message>
    <message id="GenerateCSV_Column_Floor">
        <source>Floor</source>
        <translation>Geschoss</translation>
    </message>
    <message id="GenerateCSV_Column_SpecialVerification">
        <source>Special Verification Criteria</source>
        <translation>Besondere Prüfkriterien</translation>
    </message>
    <message id="GenerateCSV_Column_AlarmState">
        <source>Alarm State</source>
        <translation>Auslösezustand</translation>
    </message>
    <message id="GenerateCSV_Column_CouplerLocation">
        <source>Coupler Location</source>
        <translation>Lage Koppler</translation>
    </message>
    <message id="GenerateCSV_Column_CouplingPoint">
        <source>Coupling Point</source>
        <translation>Koppelpunkt</translation>
    </message>
    <message id="GenerateCSV_Column_ASP">
        <source>ASP</source>
        <translation>ASP</translation>
    </message>
    <message id="GenerateCSV_Column_ControlGroup">
        <source>Control Group</source>
        <translation>Steuergruppe</translation>
    </message>
    <message id="GenerateCSV_Column_TransmissionPath">
        <source>Transmission Path</source>
        <translation>Übertragungsweg</translation>
    </message>
    <message id="GenerateCSV_Column_Connection">
        <source>Connection</source>
        <translation>Aufschaltung</translation>
    </message>
    <message id="GenerateCSV_Column_IsOutside">
        <source>Is Outside</source>
        <translation>Ist im Außenbereich</translation>
    </message>
    <message id="GenerateCSV_Column_CouplerPositionInRoom">
        <source>Coupler Position in Room</source>
        <translation>Koppler Position im Raum</translation>
    </message>
    <message id="GenerateCSV_Column_System">
        <source>System</source>
        <translation>Anlage</translation>
    </message>
    <message id="GenerateCSV_Column_Marked">
        <source>Marked</source>
        <translation>Markiert</translation>
    </message>
    <message id="GenerateCSV_Column_ExportId">
        <source>ExportId</source>
        <translation>ExportId</translation>
    </message>
    <message id="ExportCSV_FileName_Sensors">
        <source>Sensor list</source>
        <translation>Sensorliste</translation>
    </message>
    <message id="ExportCSV_FileName_ActuatorList">
        <source>Actuator list</source>
        <translation>Aktorliste</translation>
    </message>
    <message id="ExportCSV_FileName_Connections">
        <source>Connection table</source>
        <translation>Verbindungstabelle</translation>
    </message>
    <message id="JsonExport_SuggestedFileName">
        <source>Project export</source>
        <translation>Projektexport</translation>
    </message>
    <message id="ExportCSV_Heading">
        <source>CSV lists</source>
        <translation>CSV-Listen</translation>
    </message>
    <message id="ExportCSV_Intro">
        <source>Save a list of the project as a CSV file for other programs or for the list import.</source>
        <translation>Speichern Sie eine Liste des Projekts als CSV-Datei für andere Programme oder für den Listenimport.</translation>
    </message>
    <message id="ExportCSV_SensorList">
        <source>Sensor list</source>
        <translation>Sensorliste</translation>
    </message>
    <message id="ExportCSV_SensorListHint">
        <source>All sensors with their properties, one row per sensor.</source>
        <translation>Alle Sensoren mit ihren Eigenschaften, eine Zeile je Sensor.</translation>
    </message>
    <message id="ExportCSV_ActuatorList">
        <source>Actuator list</source>
        <translation>Aktorliste</translation>
    </message>
    <message id="ExportCSV_ActuatorListHint">
        <source>All actuators with their properties, one row per actuator.</source>
        <translation>Alle Aktoren mit ihren Eigenschaften, eine Zeile je Aktor.</translation>
    </message>
    <message id="ExportCSV_Connections">
        <source>Connection table</source>
        <translation>Verbindungstabelle</translation>
    </message>
    <message id="ExportCSV_ConnectionsHint">
        <source>Sensors in rows, actuators in columns, an X for every direct connection.</source>
        <translation>Sensoren in Zeilen, Aktoren in Spalten, ein X für jede direkte Verbindung.</translation>
    </message>
    <message id="ExportCSV_Export">
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message id="ExportCSV_Close">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message id="VanrikPreviewWebView_Name">
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message id="VanrikPreviewWebView_Unavailable">
        <source>The preview is not available here.</source>
        <translation>Die Vorschau ist hier nicht verfügbar.</translation>
    </message>
    <message id="CategorySelectionTree_Filter">
        <source>Export selected categories only</source>
        <translation>Nur ausgewählte Kategorien exportieren</translation>
    </message>
    <message id="CategorySelectionTree_SelectAll">
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message id="CategorySelectionTree_SelectNone">
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message id="CategorySelectionTree_Invert">
        <source>Invert</source>
        <translation>Umkehren</translation>
    </message>
    <message id="ExportPage_Heading">
        <source>Matrices and lists</source>
        <translation>Matrizen und Listen</translation>
    </message>
    <message id="ExportPage_CompleteMatrix">
        <source>Complete matrix</source>
        <translation>Vollständige Matrix</translation>
    </message>
    <message id="ExportPage_ZoneMatrix">
        <source>Zone matrix</source>
        <translation>Zonenmatrix</translation>
    </message>
    <message id="ExportPage_OverviewMatrix">
        <source>Overview matrix</source>
        <translation>Übersichtsmatrix</translation>
    </message>
    <message id="ExportPage_MinimalMatrix">
        <source>Minimal matrix</source>
        <translation>Minimalmatrix</translation>
    </message>
    <message id="ExportPage_InspectionBook">
        <source>Inspection book</source>
        <translation>Prüfbuch</translation>
    </message>
    <message id="ExportPage_InspectionPlan">
        <source>Inspection plan</source>
        <translation>Prüfplan</translation>
    </message>
    <message id="ExportPage_SensorList">
        <source>Sensor list</source>
        <translation>Melderliste</translation>
    </message>
    <message id="ExportPage_ActuatorList">
        <source>Actuator list</source>
        <translation>Steuerungsliste</translation>
    </message>
    <message id="ExportPage_ZoneList">
        <source>Zone list</source>
        <translation>Zonenliste</translation>
    </message>
    <message id="ExportPage_FavoriteList">
        <source>Favourite list</source>
        <translation>Favoritenliste</translation>
    </message>
    <message id="ExportPage_OptionsTab">
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message id="ExportPage_PreviewTab">
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message id="ExportPage_Close">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message id="ExportPage_SavePdf">
        <source>Save as PDF</source>
        <translation>Als PDF speichern</translation>
    </message>
    <message id="ExportPage_Export">
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message id="ExportPage_Version">
        <source>Project version:</source>
        <translation>Projektversion:</translation>
    </message>
    <message id="ExportPage_SortOrder">
        <source>Order of the actuators:</source>
        <translation>Reihenfolge der Steuerungen:</translation>
    </message>
    <message id="ExportPage_ZoneSwitch">
        <source>Export one zone only</source>
        <translation>Nur eine Zone exportieren</translation>
    </message>
    <message id="ExportPage_TakeZone">
        <source>Zone from plan</source>
        <translation>Zone vom Plan</translation>
    </message>
    <message id="ExportPage_ZoneWithoutSensors">
        <source>The chosen zone holds no sensor.</source>
        <translation>In der gewählten Zone liegt kein Melder.</translation>
    </message>
    <message id="ExportPage_SensorSwitch">
        <source>Export one sensor only</source>
        <translation>Nur einen Melder exportieren</translation>
    </message>
    <message id="ExportPage_TakeSensor">
        <source>Sensor from plan</source>
        <translation>Melder vom Plan</translation>
    </message>
    <message id="ExportPage_MatrixAsInspection">
        <source>Output as inspection plan</source>
        <translation>Als Prüfplan ausgeben</translation>
    </message>
    <message id="ExportPage_AggregatedPruefbuch">
        <source>Aggregated inspection book</source>
        <translation>Zusammengefasstes Prüfbuch</translation>
    </message>
    <message id="ExportPage_HideUnconnectedSensors">
        <source>Hide sensors that trigger nothing</source>
        <translation>Melder ohne Ansteuerung ausblenden</translation>
    </message>
    <message id="ExportPage_CategoriesHeading">
        <source>Categories and systems</source>
        <translation>Kategorien und Anlagen</translation>
    </message>
    <message id="ExportPage_EmptyCategorySelection">
        <source>No category selected: the matrix holds no actuators.</source>
        <translation>Keine Kategorie ausgewählt: Die Matrix enthält keine Steuerungen.</translation>
    </message>
    <message id="ExportPage_Refresh">
        <source>Refresh the preview</source>
        <translation>Vorschau aktualisieren</translation>
    </message>
    <message id="ExportPage_ZoomIn">
        <source>Zoom in</source>
        <translation>Vergrößern</translation>
    </message>
    <message id="ExportPage_ZoomOut">
        <source>Zoom out</source>
        <translation>Verkleinern</translation>
    </message>
    <message id="ExportQuilletPage_Heading">
        <source>Matrix</source>
        <translation>Matrix</translation>
    </message>
    <message id="ExportQuilletPage_Intro">
        <source>The preview shows the project's matrix. Save it as a PDF.</source>
        <translation>Die Vorschau zeigt die Matrix des Projekts. Speichern Sie sie als PDF.</translation>
    </message>
    <message id="ExportNavigation_Matrix">
        <source>Matrices and lists</source>
        <translation>Matrizen und Listen</translation>
    </message>
    <message id="ExportNavigation_Quillet">
        <source>Matrix</source>
        <translation>Matrix</translation>
    </message>
    <message id="ExportNavigation_Pdf">
        <source>Plans as PDF</source>
        <translation>Pläne als PDF</translation>
    </message>
    <message id="ExportNavigation_Csv">
        <source>CSV lists</source>
        <translation>CSV-Listen</translation>
    </message>
    <message id="ExportNavigation_Json">
        <source>JSON export</source>
        <translation>JSON-Export</translation>
    </message>
    <message id="JsonExport_Heading">
        <source>JSON export</source>
        <translation>JSON-Export</translation>
    </message>
    <message id="JsonExport_Intro">
        <source>Save the whole project (zones, systems, element types, sensors and actuators with their connections) as one JSON document for other programs.</source>
        <translation>Speichern Sie das ganze Projekt (Bereiche, Anlagen, Elementtypen, Sensoren und Aktoren mit ihren Verbindungen) als ein JSON-Dokument für andere Programme.</translation>
    </message>
    <message id="JsonExport_Export">
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message id="JsonExport_Close">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message id="ImportViewModel_DuplicatePropertyPrefix">
        <source>This property is also assigned to these columns: </source>
        <translation>Diese Eigenschaft ist auch folgenden Spalten zugewiesen: </translation>
    </message>
    <message id="ImportViewModel_DuplicatePropertyTitle">
        <source>Property assigned more than once</source>
        <translation>Eigenschaft mehrfach zugewiesen</translation>
    </message>
    <message id="ImportViewModel_Ignore">
        <source>--Ignore</source>
        <translation>--Ignorieren</translation>
    </message>
    <message id="ImportViewModel_SensorType">
        <source>Source type (sensor type)</source>
        <translation>Quellentyp (Sensortyp)</translation>
    </message>
    <message id="ImportViewModel_ActuatorType">
        <source>Sink type (actuator type)</source>
        <translation>Senkentyp (Aktortyp)</translation>
    </message>
    <message id="ImportViewModel_NumberName">
        <source>Number/Name</source>
        <translation>Nummer/Name</translation>
    </message>
    <message id="ImportViewModel_ProductName">
        <source>Product name</source>
        <translation>Produktname</translation>
    </message>
    <message id="ImportViewModel_LocationRoom">
        <source>Location / Room</source>
        <translation>Lage / Raum</translation>
    </message>
    <message id="ImportViewModel_InvalidSensorTypesPrefix">
        <source>These source types (sensor types) are not valid: </source>
        <translation>Diese Quellentypen (Sensortypen) sind nicht gültig: </translation>
    </message>
    <message id="ImportViewModel_InvalidActuatorTypesPrefix">
        <source>These sink types (actuator types) are not valid: </source>
        <translation>Diese Senkentypen (Aktortypen) sind nicht gültig: </translation>
    </message>
    <message id="ImportViewModel_UnknownSensorTypeTitle">
        <source>Unknown source type (sensor type)</source>
        <translation>Unbekannter Quellentyp (Sensortyp)</translation>
    </message>
    <message id="ImportViewModel_UnknownActuatorTypeTitle">
        <source>Unknown sink type (actuator type)</source>
        <translation>Unbekannter Senkentyp (Aktortyp)</translation>
    </message>
    <message id="ImportViewModel_UnknownTransmissionPath">
        <source>Unknown transmission path</source>
        <translation>Unbekannter Übertragungsweg</translation>
    </message>
    <message id="ImportViewModel_InvalidTransmissionPathsPrefix">
        <source>These transmission paths are not valid: </source>
        <translation>Diese Übertragungswege sind nicht gültig: </translation>
    </message>
    <message id="ImportViewModel_UnknownConnection">
        <source>Unknown connection</source>
        <translation>Unbekannte Aufschaltung</translation>
    </message>
    <message id="ImportViewModel_InvalidConnectionsPrefix">
        <source>These connections are not valid: </source>
        <translation>Diese Aufschaltungen sind nicht gültig: </translation>
    </message>
    <message id="ImportViewModel_UnknownCouplerPosition">
        <source>Unknown coupler position</source>
        <translation>Unbekannte Koppler Position</translation>
    </message>
    <message id="ImportViewModel_InvalidCouplerPositionsPrefix">
        <source>These coupler positions are not valid: </source>
        <translation>Diese Koppler Positionen sind nicht gültig: </translation>
    </message>
    <message id="ImportViewModel_UnknownPosition">
        <source>Unknown position</source>
        <translation>Unbekannte Position</translation>
    </message>
    <message id="ImportViewModel_InvalidPositionsPrefix">
        <source>These positions are not valid: </source>
        <translation>Diese Positionen sind nicht gültig: </translation>
    </message>
    <message id="ImportViewModel_UnknownBoolean">
        <source>Boolean value was not recognized</source>
        <translation>Wahrheitswert wurde nicht erkannt</translation>
    </message>
    <message id="ImportViewModel_InvalidBooleansPrefix">
        <source>These boolean values were not recognized: </source>
        <translation>Diese Wahrheitswerte wurden nicht erkannt: </translation>
    </message>
    <message id="ImportViewModel_PreviewingSensors">
        <source>Previewing sensor {0} / {1}</source>
        <translation>Vorschau Quelle (Sensor) {0} / {1}</translation>
    </message>
    <message id="ImportViewModel_PreviewingActuators">
        <source>Previewing actuator {0} / {1}</source>
        <translation>Vorschau Senke (Aktor) {0} / {1}</translation>
    </message>
    <message id="ImportViewModel_ImportingTitleConnections">
        <source>Importing {0} Connections:</source>
        <translation>Importiere {0} Verknüpfungen:</translation>
    </message>
    <message id="ImportViewModel_ImportingTitleSensors">
        <source>Importing {0} Sensors:</source>
        <translation>Importiere {0} Quellen (Sensoren):</translation>
    </message>
    <message id="ImportViewModel_ImportingTitleActuators">
        <source>Importing {0} Actuators:</source>
        <translation>Importiere {0} Senken (Aktoren):</translation>
    </message>
    <message id="ImportPage_WindowTitle">
        <source>Import element list</source>
        <translation>Elementliste importieren</translation>
    </message>
    <message id="ImportPage_DragCaption">
        <source>Import list</source>
        <translation>Liste importieren</translation>
    </message>
    <message id="ImportPage_KindActuators">
        <source>Sinks (actuators)</source>
        <translation>Senken (Aktoren)</translation>
    </message>
    <message id="ImportPage_KindSensors">
        <source>Sources (sensors)</source>
        <translation>Quellen (Sensoren)</translation>
    </message>
    <message id="ImportPage_KindConnections">
        <source>Connection matrix</source>
        <translation>Verknüpfungsmatrix</translation>
    </message>
    <message id="ImportPage_ActuatorsHint">
        <source>Each row of the file describes one sink (actuator). Existing sinks are found by their export id or by type and number and updated; new ones are placed in the drawer.</source>
        <translation>Jede Zeile der Datei beschreibt eine Senke (einen Aktor). Vorhandene Senken werden über ihre Export-Id oder über Typ und Nummer gefunden und aktualisiert, neue landen in der Schublade.</translation>
    </message>
    <message id="ImportPage_SensorsHint">
        <source>Each row of the file describes one source (sensor). Existing sources are found by their export id or by type and number and updated; new ones are placed in the drawer.</source>
        <translation>Jede Zeile der Datei beschreibt eine Quelle (einen Sensor). Vorhandene Quellen werden über ihre Export-Id oder über Typ und Nummer gefunden und aktualisiert, neue landen in der Schublade.</translation>
    </message>
    <message id="ImportPage_ConnectionsHint">
        <source>The first column names the sources, the first row the sinks. A mark in a cell connects both; the connections of every source named are replaced.</source>
        <translation>Die erste Spalte nennt die Quellen, die erste Zeile die Senken. Ein Zeichen in einer Zelle verknüpft beide; die Verknüpfungen jeder genannten Quelle werden ersetzt.</translation>
    </message>
    <message id="ImportPage_ChooseFile">
        <source>Choose file…</source>
        <translation>Datei auswählen…</translation>
    </message>
    <message id="ImportPage_DropHint">
        <source>or drop a file here (.csv, .txt)</source>
        <translation>oder eine Datei hierher ziehen (.csv, .txt)</translation>
    </message>
    <message id="ImportPage_FileError">
        <source>The file could not be read or holds no rows.</source>
        <translation>Die Datei konnte nicht gelesen werden oder enthält keine Zeilen.</translation>
    </message>
    <message id="ImportViewModel_NotAList">
        <source>The file is not a list: it holds no text that a CSV or TXT list is made of.</source>
        <translation>Die Datei ist keine Liste: Sie enthält keinen Text, aus dem eine CSV- oder TXT-Liste besteht.</translation>
    </message>
    <message id="ImportViewModel_FileTooLarge">
        <source>The file is larger than 64 MiB and is not read: a list is far smaller.</source>
        <translation>Die Datei ist größer als 64 MiB und wird nicht gelesen: Eine Liste ist weit kleiner.</translation>
    </message>
    <message id="ImportViewModel_EmptyFile">
        <source>The file is empty: it holds no header row and no rows.</source>
        <translation>Die Datei ist leer: Sie enthält keine Kopfzeile und keine Zeilen.</translation>
    </message>
    <message id="ImportViewModel_NoRows">
        <source>The file holds a header row but no rows to import.</source>
        <translation>Die Datei enthält eine Kopfzeile, aber keine Zeilen, die sich importieren lassen.</translation>
    </message>
    <message id="ImportViewModel_NoTypeColumn">
        <source>No column is assigned to “{0}”. Assign it to the column that names the type.</source>
        <translation>Keiner Spalte ist „{0}“ zugeordnet. Ordnen Sie diese Eigenschaft der Spalte zu, die den Typ nennt.</translation>
    </message>
    <message id="Importer_ReservedSystemName">
        <source>Row {0}: "{1}" is a name the program keeps for itself; it cannot name a system. Nothing was imported.</source>
        <translation>Zeile {0}: „{1}“ ist ein Name, den das Programm für sich verwendet; er kann keine Anlage benennen. Es wurde nichts importiert.</translation>
    </message>
    <message id="Importer_SystemNameTaken">
        <source>Row {0}: "{1}" already names a tag that is not a system. Nothing was imported.</source>
        <translation>Zeile {0}: „{1}“ ist schon der Name eines Merkmals, das keine Anlage ist. Es wurde nichts importiert.</translation>
    </message>
    <message id="Importer_UnknownValue">
        <source>Row {0}: "{1}" is not a valid value of the column "{2}". Nothing was imported.</source>
        <translation>Zeile {0}: „{1}“ ist kein gültiger Wert der Spalte „{2}“. Es wurde nichts importiert.</translation>
    </message>
    <message id="ImportPage_ImportButton">
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message id="ImportPage_Close">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message id="ImportPage_PreviousRow">
        <source>Previous row</source>
        <translation>Vorherige Zeile</translation>
    </message>
    <message id="ImportPage_NextRow">
        <source>Next row</source>
        <translation>Nächste Zeile</translation>
    </message>
    <message id="ImportPage_SensorCount">
        <source>Sources (sensors): {0}</source>
        <translation>Quellen (Sensoren): {0}</translation>
    </message>
    <message id="ImportPage_ActuatorCount">
        <source>Sinks (actuators): {0}</source>
        <translation>Senken (Aktoren): {0}</translation>
    </message>
    <message id="ImportPage_LinkCount">
        <source>Connections: {0}</source>
        <translation>Verknüpfungen: {0}</translation>
    </message>
    <message id="ImportPage_ImportFailed">
        <source>The import stopped: {0}</source>
        <translation>Der Import wurde abgebrochen: {0}</translation>
    </message>
    <message id="ImportPage_SuccessText">
        <source>The import is complete.</source>
        <translation>Der Import ist abgeschlossen.</translation>
    </message>
    <message id="ExportSuccess_Text">
        <source>Your document was saved.</source>
        <translation>Ihr Dokument wurde erfolgreich gespeichert.</translation>
    </message>
    <message id="ExportSuccess_OpenFile">
        <source>Open file</source>
        <translation>Datei öffnen</translation>
    </message>
    <message id="ExportSuccess_OpenFailed">
        <source>The file could not be opened.</source>
        <translation>Die Datei konnte nicht geöffnet werden.</translation>
    </message>
    <message id="ImportPage_SensorsErrorTitleSingular">
        <source>One source (sensor) cannot be matched</source>
        <translation>Eine Quelle (Sensor) kann nicht zugeordnet werden</translation>
    </message>
    <message id="ImportPage_SensorsErrorTitlePlural">
        <source>Several sources (sensors) cannot be matched</source>
        <translation>Mehrere Quellen (Sensoren) können nicht zugeordnet werden</translation>
    </message>
    <message id="ImportPage_SensorsDuplicatePrefix">
        <source>These sources (sensors) exist more than once:</source>
        <translation>Diese Quellen (Sensoren) gibt es mehrfach:</translation>
    </message>
    <message id="ImportPage_SensorsMissingPrefix">
        <source>These sources (sensors) do not exist:</source>
        <translation>Diese Quellen (Sensoren) gibt es nicht:</translation>
    </message>
    <message id="ImportPage_ActuatorsErrorTitleSingular">
        <source>One sink (actuator) cannot be matched</source>
        <translation>Eine Senke (Aktor) kann nicht zugeordnet werden</translation>
    </message>
    <message id="ImportPage_ActuatorsErrorTitlePlural">
        <source>Several sinks (actuators) cannot be matched</source>
        <translation>Mehrere Senken (Aktoren) können nicht zugeordnet werden</translation>
    </message>
    <message id="ImportPage_ActuatorsDuplicatePrefix">
        <source>These sinks (actuators) exist more than once:</source>
        <translation>Diese Senken (Aktoren) gibt es mehrfach:</translation>
    </message>
    <message id="ImportPage_ActuatorsMissingPrefix">
        <source>These sinks (actuators) do not exist:</source>
        <translation>Diese Senken (Aktoren) gibt es nicht:</translation>
    </message>
    <message id="ImportPage_CloseButtonOK">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="VanrikPreviewWebView_LargePdfMessage">
        <source>The table is larger than 190 inches on one side. Some PDF viewers cannot show a page this large; it may need to be scaled down for printing.</source>
        <translation>Die Tabelle ist auf einer Seite größer als 190 Zoll. Manche PDF-Programme können eine so große Seite nicht anzeigen; zum Drucken muss sie eventuell verkleinert werden.</translation>
    </message>
    <message id="VanrikPreviewWebView_LargePdfTitle">
        <source>Very large PDF page</source>
        <translation>Sehr große PDF-Seite</translation>
    </message>
    <message id="TestDataGenerator_SensorsTitle">
        <source>New sources (sensors)</source>
        <translation>Neue Quellen (Sensoren)</translation>
    </message>
    <message id="TestDataGenerator_ActuatorsTitle">
        <source>New sinks (actuators)</source>
        <translation>Neue Senken (Aktoren)</translation>
    </message>
    <message id="TestDataGenerator_RandomPlacement">
        <source>Place at random on the first floor (else in the drawer)</source>
        <translation>Zufällig auf das erste Geschoss legen (sonst in die Ablage)</translation>
    </message>
    <message id="TestDataGenerator_Count">
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
    <message id="TestDataGenerator_Type">
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message id="TestDataGenerator_WiringType">
        <source>Wiring</source>
        <translation>Übertragungsweg</translation>
    </message>
    <message id="TestDataGenerator_ConnectedBy">
        <source>Connected by</source>
        <translation>Aufschaltung</translation>
    </message>
    <message id="TestDataGenerator_KopplerPosition">
        <source>Coupler position</source>
        <translation>Position Koppler</translation>
    </message>
    <message id="TestDataGenerator_Position">
        <source>Position in room</source>
        <translation>Position im Raum</translation>
    </message>
    <message id="TestDataGenerator_IsOutside">
        <source>Outside</source>
        <translation>Im Außenbereich</translation>
    </message>
    <message id="TestDataGenerator_IsFavorite">
        <source>Favourite</source>
        <translation>Markiert</translation>
    </message>
    <message id="TestDataGenerator_Number">
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message id="TestDataGenerator_SpecialVerification">
        <source>Special verification</source>
        <translation>Besondere Prüfkriterien</translation>
    </message>
    <message id="TestDataGenerator_AlarmState">
        <source>Alarm state</source>
        <translation>Auslösezustand</translation>
    </message>
    <message id="TestDataGenerator_ProductName">
        <source>Product</source>
        <translation>Produkt</translation>
    </message>
    <message id="TestDataGenerator_LocationInRoom">
        <source>Location</source>
        <translation>Lage</translation>
    </message>
    <message id="TestDataGenerator_LocationKoppler">
        <source>Coupler location</source>
        <translation>Lage Koppler</translation>
    </message>
    <message id="TestDataGenerator_Koppelpunkt">
        <source>Coupling point</source>
        <translation>Koppelpunkt</translation>
    </message>
    <message id="TestDataGenerator_KopplerISP">
        <source>Coupler ISP</source>
        <translation>ASP</translation>
    </message>
    <message id="TestDataGenerator_KopplerSteuergruppe">
        <source>Control group</source>
        <translation>Steuergruppe</translation>
    </message>
    <message id="TestDataGenerator_SystemTitle">
        <source>System</source>
        <translation>Anlage</translation>
    </message>
    <message id="TestDataGenerator_SystemQuestion">
        <source>Part of a system</source>
        <translation>Teil einer Anlage</translation>
    </message>
    <message id="TestDataGenerator_Yes">
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message id="TestDataGenerator_No">
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message id="TestDataGenerator_SystemName">
        <source>System (empty: random)</source>
        <translation>Anlage (leer: zufällig)</translation>
    </message>
    <message id="TestDataGenerator_SensorSelection">
        <source>Sources (sensors) to connect</source>
        <translation>Quellen (Sensoren) zum Verbinden</translation>
    </message>
    <message id="TestDataGenerator_ActuatorSelection">
        <source>Sinks (actuators) to connect</source>
        <translation>Senken (Aktoren) zum Verbinden</translation>
    </message>
    <message id="TestDataGenerator_Search">
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message id="TestDataGenerator_CheckAll">
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message id="TestDataGenerator_UncheckAll">
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message id="TestDataGenerator_RandomCheck">
        <source>Random up to target</source>
        <translation>Zufällig bis Ziel</translation>
    </message>
    <message id="TestDataGenerator_RandomTarget">
        <source>Target</source>
        <translation>Ziel</translation>
    </message>
    <message id="TestDataGenerator_ZonesTitle">
        <source>Zones</source>
        <translation>Zonen</translation>
    </message>
    <message id="TestDataGenerator_ZoneWidth">
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message id="TestDataGenerator_ZoneHeight">
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message id="TestDataGenerator_SeparateZones">
        <source>Separate zones</source>
        <translation>Getrennte Zonen</translation>
    </message>
    <message id="TestDataGenerator_AddZones">
        <source>Make zones</source>
        <translation>Zonen erzeugen</translation>
    </message>
    <message id="TestDataGenerator_Connect">
        <source>Connect selection</source>
        <translation>Auswahl verbinden</translation>
    </message>
    <message id="TestDataGenerator_Disconnect">
        <source>Remove all connections</source>
        <translation>Alle Verbindungen lösen</translation>
    </message>
    <message id="TestDataGenerator_Generate">
        <source>Generate</source>
        <translation>Erzeugen</translation>
    </message>
    <message id="TestDataGenerator_FailedTitle">
        <source>Test data</source>
        <translation>Testdaten</translation>
    </message>
    <message id="TestDataGenerator_Failed">
        <source>That did not work: {0}</source>
        <translation>Das hat nicht geklappt: {0}</translation>
    </message>
    <message id="ElementPropertiesViewModel_SpecialPropertiesFull">
        <source>Special properties for verification</source>
        <translation>Besondere Eigenschaften zur Prüfung</translation>
    </message>
    <message id="ElementPropertiesViewModel_SpecialPropertiesQuillet">
        <source>Special properties</source>
        <translation>Besondere Eigenschaften</translation>
    </message>
    <message id="ElementPropertiesViewModel_SensorGlobalFalse">
        <source>Source type (sensor type) does not trigger the default trigger scheme</source>
        <translation>Quellentyp (Sensortyp) löst das Standardauslöseschema nicht aus</translation>
    </message>
    <message id="ElementPropertiesViewModel_SensorGlobalTrue">
        <source>Source type (sensor type) triggers the default trigger scheme</source>
        <translation>Quellentyp (Sensortyp) löst das Standardauslöseschema aus</translation>
    </message>
    <message id="ElementPropertiesViewModel_ActorGlobalTrue">
        <source>Sink type (actor type) is part of the default trigger scheme</source>
        <translation>Senkentyp (Aktortyp) ist Teil des Standardauslöseschemas</translation>
    </message>
    <message id="ElementPropertiesViewModel_ActorGlobalFalse">
        <source>Sink type (actor type) is not part of the default trigger scheme</source>
        <translation>Senkentyp (Aktortyp) ist nicht Teil des Standardauslöseschemas</translation>
    </message>
    <message id="ElementPropertiesWindow_Abbreviation">
        <source>Abbreviation</source>
        <translation>Kürzel</translation>
    </message>
    <message id="ElementPropertiesWindow_AddAlarmState">
        <source>Add alarm state</source>
        <translation>Alarmzustand hinzufügen</translation>
    </message>
    <message id="ElementPropertiesWindow_AddIdentificationCode">
        <source>Scan identification code</source>
        <translation>Kennzeichnung scannen</translation>
    </message>
    <message id="ElementPropertiesWindow_AlarmState">
        <source>Alarm state</source>
        <translation>Alarmzustand</translation>
    </message>
    <message id="ElementPropertiesWindow_AlarmStateColor">
        <source>Colour of the alarm state</source>
        <translation>Farbe des Alarmzustands</translation>
    </message>
    <message id="ElementPropertiesWindow_Autonomous">
        <source>Works on its own (autonomous)</source>
        <translation>Arbeitet autark</translation>
    </message>
    <message id="ElementPropertiesWindow_CaptionActuator">
        <source>Sink (actuator)</source>
        <translation>Senke (Aktor)</translation>
    </message>
    <message id="ElementPropertiesWindow_CaptionSensor">
        <source>Source (sensor)</source>
        <translation>Quelle (Sensor)</translation>
    </message>
    <message id="ElementPropertiesWindow_CaptionSystem">
        <source>System</source>
        <translation>Anlage</translation>
    </message>
    <message id="ElementPropertiesWindow_ChangedBy">
        <source>%1 last changed by %2 %3</source>
        <translation>%1 zuletzt geändert von %2 %3</translation>
    </message>
    <message id="ElementPropertiesWindow_Close">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message id="ElementPropertiesWindow_ConnectionKind">
        <source>Connected via</source>
        <translation>Angeschlossen über</translation>
    </message>
    <message id="ElementPropertiesWindow_DetectorType">
        <source>Detector type</source>
        <translation>Meldertyp</translation>
    </message>
    <message id="ElementPropertiesWindow_Favorite">
        <source>Favourite</source>
        <translation>Favorit</translation>
    </message>
    <message id="ElementPropertiesWindow_IdentificationCode">
        <source>Identification code stored</source>
        <translation>Kennzeichnung hinterlegt</translation>
    </message>
    <message id="ElementPropertiesWindow_IdentificationCodeDuplicate">
        <source>Another element already carries this identification code. The code was not stored.</source>
        <translation>Ein anderes Element trägt diese Kennzeichnung bereits. Die Kennzeichnung wurde nicht übernommen.</translation>
    </message>
    <message id="ElementPropertiesWindow_IdentificationCodeDuplicateTitle">
        <source>Code already in use</source>
        <translation>Kennzeichnung bereits vergeben</translation>
    </message>
    <message id="ElementPropertiesWindow_IdentificationCodeNotDisplayable">
        <source>The stored code cannot be displayed.</source>
        <translation>Die hinterlegte Kennzeichnung kann nicht angezeigt werden.</translation>
    </message>
    <message id="ElementPropertiesWindow_Koppelpunkt">
        <source>Coupling point</source>
        <translation>Koppelpunkt</translation>
    </message>
    <message id="ElementPropertiesWindow_KopplerISP">
        <source>Coupler ISP</source>
        <translation>Koppler ISP</translation>
    </message>
    <message id="ElementPropertiesWindow_KopplerPosition">
        <source>Position of the coupler</source>
        <translation>Lage des Kopplers</translation>
    </message>
    <message id="ElementPropertiesWindow_KopplerSteuergruppe">
        <source>Control group</source>
        <translation>Steuergruppe</translation>
    </message>
    <message id="ElementPropertiesWindow_LocationInRoom">
        <source>Room</source>
        <translation>Raum</translation>
    </message>
    <message id="ElementPropertiesWindow_LocationKoppler">
        <source>Location of the coupler</source>
        <translation>Ort des Kopplers</translation>
    </message>
    <message id="ElementPropertiesWindow_ManualZones">
        <source>Assign zones by hand</source>
        <translation>Auslösebereiche manuell zuordnen</translation>
    </message>
    <message id="ManualZones_ListName">
        <source>Zones of the element</source>
        <translation>Auslösebereiche des Elements</translation>
    </message>
    <message id="ManualZones_UnnamedZone">
        <source>Zone without a name</source>
        <translation>Auslösebereich ohne Namen</translation>
    </message>
    <message id="ElementPropertiesWindow_NoSystem">
        <source>No system</source>
        <translation>Keine Anlage</translation>
    </message>
    <message id="ElementPropertiesWindow_Number">
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message id="ElementPropertiesWindow_Outside">
        <source>Outside</source>
        <translation>Außen</translation>
    </message>
    <message id="ElementPropertiesWindow_PositionInRoom">
        <source>Position in the room</source>
        <translation>Lage im Raum</translation>
    </message>
    <message id="ElementPropertiesWindow_ProductName">
        <source>Product</source>
        <translation>Produkt</translation>
    </message>
    <message id="ElementPropertiesWindow_RemoveAlarmState">
        <source>Remove alarm state</source>
        <translation>Alarmzustand entfernen</translation>
    </message>
    <message id="ElementPropertiesWindow_RemoveCode">
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message id="ElementPropertiesWindow_RestoreColor">
        <source>Default colour</source>
        <translation>Standardfarbe</translation>
    </message>
    <message id="ElementPropertiesWindow_Suggestion">
        <source>Same as nearby:</source>
        <translation>Wie in der Nähe:</translation>
    </message>
    <message id="ElementPropertiesWindow_System">
        <source>System</source>
        <translation>Anlage</translation>
    </message>
    <message id="ElementPropertiesWindow_TabComments">
        <source>Comments</source>
        <translation>Kommentare</translation>
    </message>
    <message id="ElementPropertiesWindow_TabFindings">
        <source>Findings</source>
        <translation>Hinweise</translation>
    </message>
    <message id="ElementPropertiesWindow_TabGeneral">
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message id="ElementPropertiesWindow_TabImages">
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message id="ElementPropertiesWindow_TabPreview">
        <source>Inspection plan</source>
        <translation>Prüfplan</translation>
    </message>
    <message id="ElementPropertiesWindow_TabZones">
        <source>Zones</source>
        <translation>Auslösebereiche</translation>
    </message>
    <message id="ElementPropertiesWindow_TitleActuator">
        <source>Sink properties</source>
        <translation>Eigenschaften der Senke</translation>
    </message>
    <message id="ElementPropertiesWindow_TitleSensor">
        <source>Source properties</source>
        <translation>Eigenschaften der Quelle</translation>
    </message>
    <message id="ElementPropertiesWindow_TitleSystem">
        <source>System properties</source>
        <translation>Eigenschaften der Anlage</translation>
    </message>
    <message id="ElementPropertiesWindow_TwoDetector">
        <source>Mark as two-detector dependency</source>
        <translation>Als 2-Melderabhängigkeit kennzeichnen</translation>
    </message>
    <message id="ElementPropertiesWindow_WiringType">
        <source>Wiring</source>
        <translation>Übertragungsweg</translation>
    </message>
    <message id="ImagesList_Add">
        <source>Add image</source>
        <translation>Bild hinzufügen</translation>
    </message>
    <message id="ImagesList_Delete">
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message id="ImagesList_Empty">
        <source>No images yet.</source>
        <translation>Noch keine Bilder.</translation>
    </message>
    <message id="ImagesList_Restore">
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message id="ItemCommentsList_Add">
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message id="ItemCommentsList_Placeholder">
        <source>Write a comment</source>
        <translation>Kommentar schreiben</translation>
    </message>
    <message id="PlanFlagPropertiesWindow_Close">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message id="PlanFlagPropertiesWindow_TabComments">
        <source>Comments</source>
        <translation>Kommentare</translation>
    </message>
    <message id="PlanFlagPropertiesWindow_TabImages">
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message id="PlanFlagPropertiesWindow_Title">
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message id="SystemPropertiesWindow_Category">
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message id="SystemPropertiesWindow_Close">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message id="SystemPropertiesWindow_Heading">
        <source>System properties</source>
        <translation>Anlageneigenschaften</translation>
    </message>
    <message id="SystemPropertiesWindow_Name">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="SystemPropertiesWindow_NameInvalid">
        <source>This name is not possible or already in use.</source>
        <translation>Dieser Name ist nicht möglich oder bereits vergeben.</translation>
    </message>
    <message id="SystemPropertiesWindow_Parent">
        <source>Part of</source>
        <translation>Gehört zu</translation>
    </message>
    <message id="SystemPropertiesWindow_Redo">
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message id="SystemPropertiesWindow_SubSystem">
        <source>Sub-system</source>
        <translation>Unteranlage</translation>
    </message>
    <message id="SystemPropertiesWindow_TabComments">
        <source>Comments</source>
        <translation>Kommentare</translation>
    </message>
    <message id="SystemPropertiesWindow_TabImages">
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message id="SystemPropertiesWindow_TabProperties">
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message id="SystemPropertiesWindow_Title_Text">
        <source>System properties</source>
        <translation>Anlageneigenschaften</translation>
    </message>
    <message id="SystemPropertiesWindow_Undo">
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message id="ZonePropertiesWindow_AdditionalDescription">
        <source>Additional description</source>
        <translation>Zusatzbeschreibung</translation>
    </message>
    <message id="ZonePropertiesWindow_Close">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message id="ZonePropertiesWindow_Color">
        <source>Colour</source>
        <translation>Farbe</translation>
    </message>
    <message id="ZonePropertiesWindow_Description">
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message id="ZonePropertiesWindow_Name">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="ZonePropertiesWindow_Sensorless">
        <source>Zone without sources</source>
        <translation>Auslösebereich ohne Quellen</translation>
    </message>
    <message id="ZonePropertiesWindow_TabComments">
        <source>Comments and images</source>
        <translation>Kommentare und Bilder</translation>
    </message>
    <message id="ZonePropertiesWindow_TabGeneral">
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message id="ZonePropertiesWindow_TabPreview">
        <source>Inspection book</source>
        <translation>Prüfbuch</translation>
    </message>
    <message id="ZonePropertiesWindow_Title">
        <source>Zone properties</source>
        <translation>Auslösebereichseigenschaften</translation>
    </message>
    <message id="ConnectListVM_SearchSinks">
        <source>Search sinks</source>
        <translation>Senken durchsuchen</translation>
    </message>
    <message id="ConnectListVM_SearchSources">
        <source>Search sources</source>
        <translation>Quellen durchsuchen</translation>
    </message>
    <message id="ConnectListVM_DeleteTitle">
        <source>Remove all connections</source>
        <translation>Alle Verknüpfungen entfernen</translation>
    </message>
    <message id="ConnectListVM_DeleteSensorConfirm">
        <source>Do you really want to remove all connections for this source (sensor)?</source>
        <translation>Wollen Sie wirklich alle Verknüpfungen mit dieser Quelle (Sensor) entfernen?</translation>
    </message>
    <message id="ConnectListVM_DeleteActorConfirm">
        <source>Do you really want to remove all connections for this sink (actor)?</source>
        <translation>Wollen Sie wirklich alle Verknüpfungen mit dieser Senke (Aktor) entfernen?</translation>
    </message>
    <message id="ConnectListVM_DeleteButton">
        <source>Remove all</source>
        <translation>Alle entfernen</translation>
    </message>
    <message id="ConnectListVM_CancelButton">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="ConnectListVM_RestoreTitle">
        <source>Reset all connections</source>
        <translation>Alle Verknüpfungen zurücksetzen</translation>
    </message>
    <message id="ConnectListVM_RestoreSensorConfirm">
        <source>Do you really want to reset all connections for this source (sensor) to the default trigger scheme?</source>
        <translation>Wollen Sie wirklich alle Verknüpfungen mit dieser Quelle (Sensor) auf das Standardauslöseschema zurücksetzen?</translation>
    </message>
    <message id="ConnectListVM_RestoreActorConfirm">
        <source>Do you really want to reset all connections for this sink (actor) to the default trigger scheme?</source>
        <translation>Wollen Sie wirklich alle Verknüpfungen mit dieser Senke (Aktor) auf das Standardauslöseschema zurücksetzen?</translation>
    </message>
    <message id="ConnectListVM_RestoreButton">
        <source>Reset all</source>
        <translation>Alle zurücksetzen</translation>
    </message>
    <message id="ElementPropertiesFlyin_Number">
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message id="ElementPropertiesFlyin_Favorite">
        <source>Favourite</source>
        <translation>Favorit</translation>
    </message>
    <message id="ElementPropertiesFlyin_Connect">
        <source>Connect</source>
        <translation>Verknüpfen</translation>
    </message>
    <message id="ElementPropertiesFlyin_Properties">
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message id="ElementPropertiesFlyin_Comments">
        <source>Comments</source>
        <translation>Kommentare</translation>
    </message>
    <message id="ElementPropertiesFlyin_Drawer">
        <source>Put into the drawer</source>
        <translation>In die Schublade legen</translation>
    </message>
    <message id="ElementPropertiesFlyin_Delete">
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message id="ElementPropertiesFlyin_Sensor">
        <source>Source (sensor)</source>
        <translation>Quelle (Sensor)</translation>
    </message>
    <message id="ElementPropertiesFlyin_Actuator">
        <source>Sink (actuator)</source>
        <translation>Senke (Aktor)</translation>
    </message>
    <message id="ElementPropertiesFlyin_ActuatorQuillet">
        <source>System</source>
        <translation>Anlage</translation>
    </message>
    <message id="ZonePropertiesFlyin_Title">
        <source>Zone</source>
        <translation>Zone</translation>
    </message>
    <message id="ZonePropertiesFlyin_Name">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="ZonePropertiesFlyin_Description">
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message id="ZonePropertiesFlyin_Color">
        <source>Colour</source>
        <translation>Farbe</translation>
    </message>
    <message id="ZonePropertiesFlyin_Combine">
        <source>Combine zones</source>
        <translation>Zonen zusammenfassen</translation>
    </message>
    <message id="ZonePropertiesFlyin_Properties">
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message id="ZonePropertiesFlyin_Comments">
        <source>Comments</source>
        <translation>Kommentare</translation>
    </message>
    <message id="ZonePropertiesFlyin_Delete">
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message id="ConnectView_Title">
        <source>Connections</source>
        <translation>Verknüpfungen</translation>
    </message>
    <message id="ConnectView_Close">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message id="ConnectView_AlarmState">
        <source>Alarm state</source>
        <translation>Alarmzustand</translation>
    </message>
    <message id="ConnectView_Copy">
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message id="ConnectView_CopyTip">
        <source>Remember the connections of this element</source>
        <translation>Verknüpfungen dieses Elements merken</translation>
    </message>
    <message id="ConnectView_Replace">
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message id="ConnectView_ReplaceTip">
        <source>Replace the connections with the copied ones</source>
        <translation>Verknüpfungen durch die gemerkten ersetzen</translation>
    </message>
    <message id="ConnectView_Delete">
        <source>Remove all</source>
        <translation>Alle entfernen</translation>
    </message>
    <message id="ConnectView_DeleteTip">
        <source>Remove all connections</source>
        <translation>Alle Verknüpfungen entfernen</translation>
    </message>
    <message id="ConnectView_Restore">
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message id="ConnectView_RestoreTip">
        <source>Reset to the default trigger scheme</source>
        <translation>Auf das Standardauslöseschema zurücksetzen</translation>
    </message>
    <message id="CommentListVM_TitleGeneral">
        <source>For {0}:</source>
        <translation>Zu {0}:</translation>
    </message>
    <message id="CommentListVM_TitleZone">
        <source>For trigger zone {0}:</source>
        <translation>Zu Auslösebereich {0}:</translation>
    </message>
    <message id="CommentsList_ButtonComment">
        <source>Comment</source>
        <translation>Kommentieren</translation>
    </message>
    <message id="CommentsList_ButtonUpdate">
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message id="CommentsList_FilterOpen">
        <source>Open</source>
        <translation>Offen</translation>
    </message>
    <message id="CommentsList_FilterAll">
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message id="CommentsList_Cancel">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="CommentsList_JumpedInfo">
        <source>The plan shows the comment's position.</source>
        <translation>Der Plan zeigt die Position des Kommentars.</translation>
    </message>
    <message id="CommentsList_Empty">
        <source>No comments yet.</source>
        <translation>Noch keine Kommentare.</translation>
    </message>
    <message id="CommentsList_ListName">
        <source>Comments</source>
        <translation>Kommentare</translation>
    </message>
    <message id="CommentsList_InputPlaceholder">
        <source>Write a comment; Shift+Enter sends it.</source>
        <translation>Kommentar schreiben; Umschalt+Eingabe sendet ihn.</translation>
    </message>
    <message id="CommentsList_SendFailed">
        <source>The comment could not be saved.</source>
        <translation>Der Kommentar konnte nicht gespeichert werden.</translation>
    </message>
    <message id="CommentsList_LoadFailed">
        <source>The comments could not be loaded.</source>
        <translation>Die Kommentare konnten nicht geladen werden.</translation>
    </message>
    <message id="CommentControl_TitleElement">
        <source>On {0}</source>
        <translation>Zu {0}</translation>
    </message>
    <message id="CommentControl_TitleZone">
        <source>On trigger zone {0}</source>
        <translation>Zu Auslösebereich {0}</translation>
    </message>
    <message id="CommentControl_TitleProject">
        <source>On the project</source>
        <translation>Zum Projekt</translation>
    </message>
    <message id="CommentControl_PlanPosition">
        <source>Plan position</source>
        <translation>Plan-Position</translation>
    </message>
    <message id="CommentControl_PlanPositionFloor">
        <source>Plan: {0}</source>
        <translation>Plan: {0}</translation>
    </message>
    <message id="CommentControl_InvalidPlanPosition">
        <source>Invalid plan position</source>
        <translation>Ungültige Plan-Position</translation>
    </message>
    <message id="CommentControl_FloorDeleted">
        <source>The floor of this position has been deleted.</source>
        <translation>Die Ebene dieser Position wurde gelöscht.</translation>
    </message>
    <message id="CommentControl_Resolved">
        <source>Resolved</source>
        <translation>Erledigt</translation>
    </message>
    <message id="CommentControl_Jump">
        <source>Show on the plan</source>
        <translation>Auf dem Plan zeigen</translation>
    </message>
    <message id="CommentControl_Edit">
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message id="CommentControl_Delete">
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message id="CommentControl_DeleteFailed">
        <source>The comment could not be deleted.</source>
        <translation>Der Kommentar konnte nicht gelöscht werden.</translation>
    </message>
    <message id="CommentControl_JumpFailed">
        <source>The position could not be shown.</source>
        <translation>Die Position konnte nicht angezeigt werden.</translation>
    </message>
    <message id="CommentControl_MailFailed">
        <source>No mail program could be opened.</source>
        <translation>Es konnte kein E-Mail-Programm geöffnet werden.</translation>
    </message>
    <message id="PropertiesTableWindow_SensorListTitle">
        <source>Sensor list</source>
        <translation>Quellenliste (Sensorliste)</translation>
    </message>
    <message id="PropertiesTableWindow_ActuatorListTitle">
        <source>Actuator list</source>
        <translation>Senkenliste (Aktorliste)</translation>
    </message>
    <message id="PropertiesTableWindow_ShowOnPlan">
        <source>Show on plan</source>
        <translation>Im Plan zeigen</translation>
    </message>
    <message id="PropertiesTableWindow_Properties">
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message id="PropertiesTableWindow_Export">
        <source>Export list</source>
        <translation>Liste exportieren</translation>
    </message>
    <message id="PropertiesTableWindow_ElementColumn">
        <source>Element</source>
        <translation>Element</translation>
    </message>
    <message id="PropertiesTableWindow_NumberColumn">
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message id="PropertiesTableWindow_ProductColumn">
        <source>Product</source>
        <translation>Produkt</translation>
    </message>
    <message id="PropertiesTableWindow_AlarmStateColumn">
        <source>Alarm state</source>
        <translation>Alarmzustand</translation>
    </message>
    <message id="PropertiesTableWindow_LocationColumn">
        <source>Location in room</source>
        <translation>Ort im Raum</translation>
    </message>
    <message id="PropertiesTableWindow_PositionColumn">
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message id="PropertiesTableWindow_WiringColumn">
        <source>Wiring</source>
        <translation>Verdrahtung</translation>
    </message>
    <message id="PropertiesTableWindow_SpecialVerificationColumn">
        <source>Special verification</source>
        <translation>Besondere Prüfung</translation>
    </message>
    <message id="PropertiesTableWindow_SystemColumn">
        <source>System</source>
        <translation>Anlage</translation>
    </message>
    <message id="PropertiesTableWindow_ZonesColumn">
        <source>Zones</source>
        <translation>Zonen</translation>
    </message>
    <message id="PropertiesTableWindow_DetectorTypeColumn">
        <source>Detector type</source>
        <translation>Meldertyp</translation>
    </message>
    <message id="PropertiesTableWindow_ConnectionTypeColumn">
        <source>Connection</source>
        <translation>Anschluss</translation>
    </message>
    <message id="PropertiesTableWindow_ConnectionDetailsColumn">
        <source>Connection details</source>
        <translation>Anschlussdetails</translation>
    </message>
    <message id="PropertiesTableWindow_AddTwoDetectorDependency">
        <source>Add two-detector dependency</source>
        <translation>2-Melderabhängigkeit hinzufügen</translation>
    </message>
    <message id="PropertiesTableWindow_SelectMenuItem">
        <source>Select on plan</source>
        <translation>Im Plan auswählen</translation>
    </message>
    <message id="PropertiesTableWindow_MorePropertiesMenuItem">
        <source>More properties</source>
        <translation>Weitere Eigenschaften</translation>
    </message>
    <message id="ZoneTableWindow_Title">
        <source>Zone list</source>
        <translation>Zonenliste</translation>
    </message>
    <message id="ZoneTableWindow_RestoreButton">
        <source>Restore deleted zone</source>
        <translation>Gelöschte Zone wiederherstellen</translation>
    </message>
    <message id="ZoneTableWindow_NameColumn">
        <source>Zone</source>
        <translation>Zone</translation>
    </message>
    <message id="ZoneTableWindow_FloorColumn">
        <source>Floor</source>
        <translation>Geschoss</translation>
    </message>
    <message id="ZoneTableWindow_DescriptionColumn">
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message id="ZoneTableWindow_SelectMenuItem">
        <source>Select on plan</source>
        <translation>Im Plan auswählen</translation>
    </message>
    <message id="ZoneTableWindow_MorePropertiesMenuItem">
        <source>More properties</source>
        <translation>Weitere Eigenschaften</translation>
    </message>
    <message id="PropertiesTableWindowNavigation_Sensors">
        <source>Sensors</source>
        <translation>Quellen (Sensoren)</translation>
    </message>
    <message id="PropertiesTableWindowNavigation_Actuators">
        <source>Actuators</source>
        <translation>Senken (Aktoren)</translation>
    </message>
    <message id="PropertiesTableWindowNavigation_Zones">
        <source>Zones</source>
        <translation>Zonen</translation>
    </message>
    <message id="PropertiesTableWindowNavigation_Favorites">
        <source>Favourites</source>
        <translation>Favoriten</translation>
    </message>
    <message id="PropertiesTableWindowNavigation_Lists">
        <source>Lists</source>
        <translation>Listen</translation>
    </message>
    <message id="ImportExportComments_FileInvalid">
        <source>File is invalid.</source>
        <translation>Datei ist ungültig.</translation>
    </message>
    <message id="ImportExportComments_ErrorOccurred">
        <source>An error occurred: </source>
        <translation>Es ist ein Fehler aufgetreten: </translation>
    </message>
    <message id="ImportExportComments_FileMismatch">
        <source>This file does not match this project.</source>
        <translation>Diese Datei passt nicht zu diesem Projekt.</translation>
    </message>
    <message id="ImportCommentsPage_WindowTitle">
        <source>Import comments</source>
        <translation>Kommentare importieren</translation>
    </message>
    <message id="ImportCommentsPage_Intro">
        <source>Choose a comments file (.vanrik-comments) written from this project, or drop it here. You will see what it brings before anything changes.</source>
        <translation>Wählen Sie eine Kommentardatei (.vanrik-comments), die aus diesem Projekt geschrieben wurde, oder ziehen Sie sie hierher. Sie sehen, was sie mitbringt, bevor sich etwas ändert.</translation>
    </message>
    <message id="ImportCommentsPage_ChooseFile">
        <source>Choose file</source>
        <translation>Datei auswählen</translation>
    </message>
    <message id="ImportCommentsPage_DragCaption">
        <source>Drop to preview the comments</source>
        <translation>Loslassen für die Vorschau der Kommentare</translation>
    </message>
    <message id="ImportCommentsPage_PreviewTitle">
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message id="ImportCommentsPage_PreviewTitleFormat">
        <source>Preview of “{0}”</source>
        <translation>Vorschau von „{0}“</translation>
    </message>
    <message id="ImportCommentsPage_ClosePreview">
        <source>Close the preview</source>
        <translation>Vorschau schließen</translation>
    </message>
    <message id="ImportCommentsPage_Comments">
        <source>New comments</source>
        <translation>Neue Kommentare</translation>
    </message>
    <message id="ImportCommentsPage_WiringUpdates">
        <source>Elements with a newer wiring type</source>
        <translation>Elemente mit neuerer Verdrahtungsart</translation>
    </message>
    <message id="ImportCommentsPage_DetailsUpdates">
        <source>Elements with newer connection details</source>
        <translation>Elemente mit neueren Anschlussdetails</translation>
    </message>
    <message id="ImportCommentsPage_NothingToImport">
        <source>This file brings nothing that the project does not have already.</source>
        <translation>Diese Datei bringt nichts, was das Projekt nicht schon hat.</translation>
    </message>
    <message id="ImportCommentsPage_UnknownValuesFormat">
        <source>The file holds connection details with values this version does not know; they are not taken over for: {0}</source>
        <translation>Die Datei enthält Anschlussangaben mit Werten, die diese Version nicht kennt; sie werden nicht übernommen für: {0}</translation>
    </message>
    <message id="ImportCommentsPage_Import">
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message id="ImportCommentsPage_Cancel">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="ImportCommentsPage_LoadErrorFormat">
        <source>The file cannot be imported: </source>
        <translation>Die Datei kann nicht importiert werden: </translation>
    </message>
    <message id="ImportCommentsPage_ImportErrorFormat">
        <source>The import failed: </source>
        <translation>Der Import ist fehlgeschlagen: </translation>
    </message>
    <message id="ImportCommentsPage_ImportSuccess">
        <source>The comments and connection details were imported.</source>
        <translation>Die Kommentare und Anschlussdetails wurden importiert.</translation>
    </message>
    <message id="ImportCommentsPage_ImportSuccessTitle">
        <source>Import complete</source>
        <translation>Import abgeschlossen</translation>
    </message>
    <message id="ZonePropertiesWindow_FindingsHeader">
        <source>Findings for this zone</source>
        <translation>Hinweise zu dieser Zone</translation>
    </message>
    <message id="DataGridRowGroupHeader_PropertyName">
        <source>%1:</source>
        <translation>%1:</translation>
    </message>
    <message id="DataGridRowGroupHeader_ItemCountSingular">
        <source>(%1 item)</source>
        <translation>(%1 Element)</translation>
    </message>
    <message id="DataGridRowGroupHeader_ItemCountPlural">
        <source>(%1 items)</source>
        <translation>(%1 Elemente)</translation>
    </message>
    <message id="DataGridRowAutomationPeer_ItemType">
        <source>Row</source>
        <translation>Zeile</translation>
    </message>
    <message id="DataGridColumnHeaderAutomationPeer_SortedAscending">
        <source>sorted ascending</source>
        <translation>aufsteigend sortiert</translation>
    </message>
    <message id="DataGridColumnHeaderAutomationPeer_SortedDescending">
        <source>sorted descending</source>
        <translation>absteigend sortiert</translation>
    </message>
    <message id="ImagePicker_Select">
        <source>Choose picture…</source>
        <translation>Bild auswählen…</translation>
    </message>
    <message id="ImagePicker_Paste">
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message id="ImagePicker_Copy">
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message id="ImagePicker_Clear">
        <source>Remove picture</source>
        <translation>Bild entfernen</translation>
    </message>
    <message id="ImagePicker_DragCaption">
        <source>Drop the picture here</source>
        <translation>Bild hier ablegen</translation>
    </message>
    <message id="ImagePicker_OpenError">
        <source>The file could not be opened. It may be in use or you may lack access to it.</source>
        <translation>Die Datei konnte nicht geöffnet werden. Sie wird vielleicht gerade verwendet, oder der Zugriff ist nicht erlaubt.</translation>
    </message>
    <message id="ImagePicker_LoadErrorFormat">
        <source>The picture could not be loaded: </source>
        <translation>Das Bild konnte nicht geladen werden: </translation>
    </message>
    <message id="ImagePicker_UnsupportedFormat">
        <source>This file is not a picture in a supported format. Please choose a PNG or JPEG file.</source>
        <translation>Diese Datei ist kein Bild in einem unterstützten Format. Bitte wählen Sie eine PNG- oder JPEG-Datei.</translation>
    </message>
    <message id="PictureDecoder_TooLarge">
        <source>The picture has %1 × %2 pixels; at most %3 megapixels can be loaded.</source>
        <translation>Das Bild hat %1 × %2 Pixel; es können höchstens %3 Megapixel geladen werden.</translation>
    </message>
    <message id="CameraButton_FromCamera">
        <source>From the camera</source>
        <translation>Mit der Kamera</translation>
    </message>
    <message id="CameraButton_CaptureError">
        <source>The photo could not be taken. Please check that a camera is connected and that access to it is allowed.</source>
        <translation>Das Foto konnte nicht aufgenommen werden. Bitte prüfen Sie, ob eine Kamera angeschlossen und der Zugriff erlaubt ist.</translation>
    </message>
    <message id="CameraButton_ErrorTitle">
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message id="LogoCreator_DefaultLogoText">
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message id="LogoCreator_SymbolWord">
        <source>symbol</source>
        <translation>Symbol</translation>
    </message>
    <message id="LogoCreator_ShareFilename">
        <source>symbol</source>
        <translation>Symbol</translation>
    </message>
    <message id="LogoCreator_ShareDescription">
        <source>A symbol made with the symbol toolkit</source>
        <translation>Ein Symbol aus dem Symbol-Baukasten</translation>
    </message>
    <message id="LogoCreator_MetadataFilename">
        <source>symbol-settings</source>
        <translation>Symbol-Einstellungen</translation>
    </message>
    <message id="LogoCreator_WindowTitle">
        <source>Symbol toolkit</source>
        <translation>Symbol-Baukasten</translation>
    </message>
    <message id="LogoCreator_ChoosePicture">
        <source>Choose picture…</source>
        <translation>Bild auswählen…</translation>
    </message>
    <message id="LogoCreator_Save">
        <source>Apply symbol</source>
        <translation>Symbol übernehmen</translation>
    </message>
    <message id="LogoCreator_Back">
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message id="LogoCreator_More">
        <source>More</source>
        <translation>Weitere</translation>
    </message>
    <message id="LogoCreator_Share">
        <source>Share (copy)</source>
        <translation>Teilen (kopieren)</translation>
    </message>
    <message id="LogoCreator_SaveAsPng">
        <source>Save as PNG…</source>
        <translation>Als PNG speichern…</translation>
    </message>
    <message id="LogoCreator_SaveMetadata">
        <source>Save settings…</source>
        <translation>Einstellungen speichern…</translation>
    </message>
    <message id="LogoCreator_ShowPictogram">
        <source>Show pictogram</source>
        <translation>Piktogramm anzeigen</translation>
    </message>
    <message id="LogoCreator_RemoveBackground">
        <source>Remove light background</source>
        <translation>Hellen Hintergrund entfernen</translation>
    </message>
    <message id="LogoCreator_Threshold">
        <source>Brightness limit</source>
        <translation>Helligkeitsgrenze</translation>
    </message>
    <message id="LogoCreator_ReColorImage">
        <source>Tint with the text colour</source>
        <translation>Mit der Textfarbe einfärben</translation>
    </message>
    <message id="LogoCreator_InvertColor">
        <source>Invert colours</source>
        <translation>Farben umkehren</translation>
    </message>
    <message id="LogoCreator_BorderLess">
        <source>Picture without inner margin</source>
        <translation>Bild ohne Innenabstand</translation>
    </message>
    <message id="LogoCreator_ShowText">
        <source>Show text</source>
        <translation>Text anzeigen</translation>
    </message>
    <message id="LogoCreator_Text">
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message id="LogoCreator_ForegroundColor">
        <source>Text colour</source>
        <translation>Textfarbe</translation>
    </message>
    <message id="LogoCreator_BackgroundColor">
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message id="LogoCreator_BorderColor">
        <source>Border</source>
        <translation>Rahmen</translation>
    </message>
    <message id="LogoCreator_Preview">
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message id="UpdaterService_SearchForUpdatesFailed">
        <source>Searching for updates failed. Please check your internet connection.</source>
        <translation>Die Suche nach Updates ist fehlgeschlagen. Bitte prüfen Sie Ihre Internetverbindung.</translation>
    </message>
    <message id="UpdaterDetails_Title">
        <source>Updates</source>
        <translation>Updates</translation>
    </message>
    <message id="UpdaterDetails_ChecksDisabled">
        <source>Update checks have been switched off by your administrator.</source>
        <translation>Die Suche nach Updates wurde von Ihrem Administrator abgeschaltet.</translation>
    </message>
    <message id="UpdaterDetails_UpdateAvailable">
        <source>A new version of vanrik is available.</source>
        <translation>Eine neue Version von vanrik ist verfügbar.</translation>
    </message>
    <message id="UpdaterDetails_Install">
        <source>Install update</source>
        <translation>Update installieren</translation>
    </message>
    <message id="UpdaterDetails_NoUpdate">
        <source>Look for a newer version of vanrik.</source>
        <translation>Nach einer neueren Version von vanrik suchen.</translation>
    </message>
    <message id="UpdaterDetails_Check">
        <source>Check for updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message id="UpdaterDetails_UpToDate">
        <source>vanrik is up to date.</source>
        <translation>vanrik ist auf dem neuesten Stand.</translation>
    </message>
    <message id="UpdaterDetails_DownloadPage">
        <source>Open the download page</source>
        <translation>Download-Seite öffnen</translation>
    </message>
    <message id="ProjectView_UpdateAvailable">
        <source>A new version of vanrik is available.</source>
        <translation>Eine neue Version von vanrik ist verfügbar.</translation>
    </message>
    <message id="ProjectView_InstallUpdate">
        <source>Install now</source>
        <translation>Jetzt installieren</translation>
    </message>
    <message id="ProjectView_UpdateFailedTitle">
        <source>The update could not be installed</source>
        <translation>Das Update konnte nicht installiert werden</translation>
    </message>
    <message id="ImagesListVM_AddImageError">
        <source>Error adding image</source>
        <translation>Fehler beim Hinzufügen des Bildes</translation>
    </message>
    <message id="ImagesListVM_DeleteConfirm">
        <source>Are you sure you want to delete this image?</source>
        <translation>Sind Sie sicher das Sie dieses Bild löschen möchten?</translation>
    </message>
    <message id="ImagesListVM_DeleteTitle">
        <source>Really delete?</source>
        <translation>Wirklich löschen?</translation>
    </message>
    <message id="ImagesListVM_DeleteButton">
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message id="ImagesListVM_ChangeImageError">
        <source>Error changing image</source>
        <translation>Fehler beim Ändern des Bildes</translation>
    </message>
    <message id="BlogPost_Fallback1_Title">
        <source>Plan Fire Protection Easily</source>
        <translation>Brandschutz einfach planen</translation>
    </message>
    <message id="BlogPost_Fallback1_Description">
        <source>Create professional fire control matrices quickly and reliably with vanrik.</source>
        <translation>Erstellen Sie professionelle Brandfallsteuermatrizen schnell und zuverlässig mit vanrik.</translation>
    </message>
    <message id="BlogPost_Fallback2_Title">
        <source>Discover New Features</source>
        <translation>Neue Funktionen entdecken</translation>
    </message>
    <message id="BlogPost_Fallback2_Description">
        <source>Learn more about the latest improvements and features in vanrik.</source>
        <translation>Erfahren Sie mehr über die neuesten Verbesserungen und Funktionen in vanrik.</translation>
    </message>
    <message id="BlogPost_Fallback3_Title">
        <source>Tips for Your Daily Work</source>
        <translation>Tipps für Ihren Arbeitsalltag</translation>
    </message>
    <message id="BlogPost_Fallback3_Description">
        <source>Practical tips to help you use vanrik even more efficiently.</source>
        <translation>Praktische Hinweise, die Ihnen helfen, vanrik noch effizienter zu nutzen.</translation>
    </message>
    <message id="BlogPost_Fallback4_Title">
        <source>Efficient Project Planning</source>
        <translation>Effiziente Projektplanung</translation>
    </message>
    <message id="BlogPost_Fallback4_Description">
        <source>Use vanrik to manage your projects in a structured and clear way.</source>
        <translation>Nutzen Sie vanrik, um Ihre Projekte strukturiert und übersichtlich zu verwalten.</translation>
    </message>
    <message id="BlogPost_Fallback5_Title">
        <source>Standards and Regulations</source>
        <translation>Normen und Vorschriften</translation>
    </message>
    <message id="BlogPost_Fallback5_Description">
        <source>Stay up to date with fire protection standards using vanrik.</source>
        <translation>Bleiben Sie mit vanrik immer auf dem aktuellen Stand der Brandschutznormen.</translation>
    </message>
    <message id="BlogPost_Fallback6_Title">
        <source>Team Collaboration</source>
        <translation>Zusammenarbeit im Team</translation>
    </message>
    <message id="BlogPost_Fallback6_Description">
        <source>Learn how to work on projects together with colleagues.</source>
        <translation>Erfahren Sie, wie Sie Projekte gemeinsam mit Kollegen bearbeiten können.</translation>
    </message>
    <message id="BlogPost_Fallback7_Title">
        <source>Use Export Options</source>
        <translation>Exportmöglichkeiten nutzen</translation>
    </message>
    <message id="BlogPost_Fallback7_Description">
        <source>Create professional PDF documents with just a few clicks.</source>
        <translation>Erstellen Sie professionelle PDF-Dokumente mit wenigen Klicks.</translation>
    </message>
    <message id="DisplayUserNotificationsService_LearnMore">
        <source>Learn More</source>
        <translation>Mehr erfahren</translation>
    </message>
    <message id="DisplayUserNotificationsService_Close">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message id="Support_WindowTitle">
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message id="Support_Intro">
        <source>Questions, problems or ideas? Write to our support, read the help or send us the log files of this computer.</source>
        <translation>Fragen, Probleme oder Ideen? Schreiben Sie unserem Support, lesen Sie die Hilfe oder senden Sie uns die Protokolldateien dieses Computers.</translation>
    </message>
    <message id="Support_WriteToSupport">
        <source>Write to support</source>
        <translation>An den Support schreiben</translation>
    </message>
    <message id="Support_Help">
        <source>Open help</source>
        <translation>Hilfe öffnen</translation>
    </message>
    <message id="Support_Contact">
        <source>Contact</source>
        <translation>Kontakt</translation>
    </message>
    <message id="Support_OpenLogFolder">
        <source>Open log folder</source>
        <translation>Protokollordner öffnen</translation>
    </message>
    <message id="Support_SaveLogArchive">
        <source>Save support archive…</source>
        <translation>Support-Archiv speichern…</translation>
    </message>
    <message id="Support_LogArchiveSuggestedFileName">
        <source>vanrik support archive</source>
        <translation>vanrik Support-Archiv</translation>
    </message>
    <message id="Support_PolicyHeading">
        <source>Set by your administrator</source>
        <translation>Von Ihrem Administrator festgelegt</translation>
    </message>
    <message id="Support_Policy_TelemetryDisabled">
        <source>Usage statistics are switched off.</source>
        <translation>Die Nutzungsstatistik ist ausgeschaltet.</translation>
    </message>
    <message id="Support_Policy_CrashReportingDisabled">
        <source>Crash reports are switched off.</source>
        <translation>Absturzberichte sind ausgeschaltet.</translation>
    </message>
    <message id="Support_Policy_UserNotificationChannelDisabled">
        <source>Notices from the maker are switched off.</source>
        <translation>Hinweise des Herstellers sind ausgeschaltet.</translation>
    </message>
    <message id="Support_Policy_WebAutoLoginDisabled">
        <source>Automatic sign-in on the website is switched off.</source>
        <translation>Die automatische Anmeldung auf der Website ist ausgeschaltet.</translation>
    </message>
    <message id="Support_Policy_NewsFeedDisabled">
        <source>The news on the start page are switched off.</source>
        <translation>Die Neuigkeiten auf der Startseite sind ausgeschaltet.</translation>
    </message>
    <message id="Support_Policy_ReleaseNotesDisabled">
        <source>The release notes are switched off.</source>
        <translation>Die Versionshinweise sind ausgeschaltet.</translation>
    </message>
    <message id="Support_Policy_AutomaticUpdateCheckDisabled">
        <source>The automatic update check is switched off.</source>
        <translation>Die automatische Suche nach Updates ist ausgeschaltet.</translation>
    </message>
    <message id="Support_Policy_UpdateCheckDisabled">
        <source>The update check is switched off.</source>
        <translation>Die Suche nach Updates ist ausgeschaltet.</translation>
    </message>
    <message id="Support_Policy_PreferCustomUriSchemeForOAuth">
        <source>Sign-in returns to the program through its own link scheme.</source>
        <translation>Die Anmeldung kehrt über das eigene Link-Schema zum Programm zurück.</translation>
    </message>
    <message id="Support_MessageHeading">
        <source>Message from your administrator</source>
        <translation>Nachricht Ihres Administrators</translation>
    </message>
    <message id="Support_ActionFailed">
        <source>That did not work.</source>
        <translation>Das hat nicht funktioniert.</translation>
    </message>
    <message id="ReleaseNotes_UsedVersion">
        <source>You are using version </source>
        <translation>Sie verwenden Version </translation>
    </message>
    <message id="ReleaseNotes_WhatsNewTitle">
        <source>What's new</source>
        <translation>Was ist neu</translation>
    </message>
    <message id="ReleaseNotes_Refresh">
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message id="ReleaseNotes_OpenInBrowser">
        <source>Open in browser</source>
        <translation>Im Browser öffnen</translation>
    </message>
    <message id="ReleaseNotes_RefreshHint">
        <source>Nothing shown? Refresh the release notes or open them in the browser.</source>
        <translation>Nichts zu sehen? Aktualisieren Sie die Versionshinweise oder öffnen Sie sie im Browser.</translation>
    </message>
    <message id="ReleaseNotes_DisabledNotice">
        <source>Your administrator has switched the release notes off.</source>
        <translation>Ihr Administrator hat die Versionshinweise ausgeschaltet.</translation>
    </message>
    <message id="WebView2Install_Message">
        <source>This page cannot be shown here. Open it in your browser instead.</source>
        <translation>Diese Seite kann hier nicht angezeigt werden. Öffnen Sie sie stattdessen in Ihrem Browser.</translation>
    </message>
    <message id="WebView2Install_Download">
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message id="WebView2Install_OpenInBrowser">
        <source>Open in browser</source>
        <translation>Im Browser öffnen</translation>
    </message>
    <message id="WebView2Install_OpenPageInBrowser">
        <source>Open "%1" in browser</source>
        <translation>„%1“ im Browser öffnen</translation>
    </message>
    <message id="NewsFeed_Heading">
        <source>News</source>
        <translation>Neuigkeiten</translation>
    </message>
    <message id="NewsFeed_Deactivated">
        <source>Your administrator has switched the news off; here are a few tips instead.</source>
        <translation>Ihr Administrator hat die Neuigkeiten ausgeschaltet; hier stattdessen ein paar Tipps.</translation>
    </message>
    <message id="NewsFeed_LoadingFailed">
        <source>The news could not be loaded.</source>
        <translation>Die Neuigkeiten konnten nicht geladen werden.</translation>
    </message>
    <message id="NewsFeed_Retry">
        <source>Try again</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message id="NewsFeed_AllPosts">
        <source>All posts</source>
        <translation>Alle Beiträge</translation>
    </message>
    <message id="ImagesList_MarkPrimary">
        <source>Primary picture</source>
        <translation>Hauptbild</translation>
    </message>
    <message id="ImagesList_Copy">
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message id="ImagesList_Save">
        <source>Save as file…</source>
        <translation>Als Datei speichern…</translation>
    </message>
    <message id="ImagesList_SelectImage">
        <source>Choose a picture file</source>
        <translation>Bilddatei auswählen</translation>
    </message>
    <message id="ImagesList_TitlePlaceholder">
        <source>Title of the picture</source>
        <translation>Titel des Bildes</translation>
    </message>
    <message id="ImagesList_TakePhoto">
        <source>Take photo</source>
        <translation>Foto aufnehmen</translation>
    </message>
    <message id="ImagesList_Reset">
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message id="ImagesList_DialogTitle">
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message id="ImagesList_TitleLabel">
        <source>Title:</source>
        <translation>Titel:</translation>
    </message>
    <message id="ImagesList_Close">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message id="ImagesList_CopyError">
        <source>The picture could not be copied to the clipboard.</source>
        <translation>Das Bild konnte nicht in die Zwischenablage kopiert werden.</translation>
    </message>
    <message id="ImagesList_SaveError">
        <source>The picture could not be saved to the file.</source>
        <translation>Das Bild konnte nicht in der Datei gespeichert werden.</translation>
    </message>
    <message id="ImagesList_PickerHint">
        <source>Click to choose a picture, or drop or paste one here</source>
        <translation>Klicken, um ein Bild auszuwählen, oder ein Bild hier ablegen oder einfügen</translation>
    </message>
    <message id="LoginService_LogoutErrorTitle">
        <source>Sign-out Error</source>
        <translation>Fehler beim Abmelden</translation>
    </message>
    <message id="LoginService_LogoutErrorMessage">
        <source>Signing out did not succeed. Please check your internet connection and try again.</source>
        <translation>Die Abmeldung ist nicht gelungen. Bitte prüfen Sie Ihre Internetverbindung und versuchen Sie es erneut.</translation>
    </message>
    <message id="ProfileButton_NotSignedIn">
        <source>Not signed in</source>
        <translation>Nicht angemeldet</translation>
    </message>
    <message id="ProfileButton_SignIn">
        <source>Sign in</source>
        <translation>Anmelden</translation>
    </message>
    <message id="ProfileButton_EditProfile">
        <source>Edit profile</source>
        <translation>Profil bearbeiten</translation>
    </message>
    <message id="ProfileButton_Refresh">
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message id="ProfileButton_SignOut">
        <source>Sign out</source>
        <translation>Abmelden</translation>
    </message>
    <message id="ProfileButton_ActionFailed">
        <source>The account action could not be completed. Please check your internet connection and try again.</source>
        <translation>Die Aktion für Ihr Konto konnte nicht ausgeführt werden. Bitte prüfen Sie Ihre Internetverbindung und versuchen Sie es erneut.</translation>
    </message>
    <message id="OpenModuleAddingView_Text">
        <source>Your modules are being added…</source>
        <translation>Ihre Module werden hinzugefügt …</translation>
    </message>
    <message id="OpenModuleAddingView_RemovingText">
        <source>Your modules are being removed…</source>
        <translation>Ihre Module werden entfernt …</translation>
    </message>
    <message id="LoginView_WindowTitle">
        <source>Sign in</source>
        <translation>Anmelden</translation>
    </message>
    <message id="LoginView_Title">
        <source>Sign in to your account</source>
        <translation>Bei Ihrem Konto anmelden</translation>
    </message>
    <message id="LoginView_Intro">
        <source>Sign in to use the modules of your account.</source>
        <translation>Melden Sie sich an, um die Module Ihres Kontos zu nutzen.</translation>
    </message>
    <message id="LoginView_ViewerSection">
        <source>You chose the viewer: after signing in you can open projects read-only.</source>
        <translation>Sie haben den Betrachter gewählt: Nach der Anmeldung können Sie Projekte schreibgeschützt öffnen.</translation>
    </message>
    <message id="LoginView_QuilletSection">
        <source>You chose Quillet: after signing in you can start your first Quillet project.</source>
        <translation>Sie haben Quillet gewählt: Nach der Anmeldung können Sie Ihr erstes Quillet-Projekt beginnen.</translation>
    </message>
    <message id="LoginView_LoginBrowser">
        <source>Sign in with the browser</source>
        <translation>Im Browser anmelden</translation>
    </message>
    <message id="LoginView_LoginInProgressInfo">
        <source>The sign-in continues in %1. Finish it there, then come back here.</source>
        <translation>Die Anmeldung geht in %1 weiter. Schließen Sie sie dort ab und kehren Sie dann hierher zurück.</translation>
    </message>
    <message id="LoginView_Cancel">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="LoginView_LegacyToggle">
        <source>Sign in with e-mail and password</source>
        <translation>Mit E-Mail und Passwort anmelden</translation>
    </message>
    <message id="LoginView_Mail">
        <source>E-mail</source>
        <translation>E-Mail</translation>
    </message>
    <message id="LoginView_Password">
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message id="LoginView_Login">
        <source>Sign in</source>
        <translation>Anmelden</translation>
    </message>
    <message id="LoginView_RegisterText">
        <source>No account yet? Register on our website.</source>
        <translation>Noch kein Konto? Registrieren Sie sich auf unserer Website.</translation>
    </message>
    <message id="LoginView_Register">
        <source>Register</source>
        <translation>Registrieren</translation>
    </message>
    <message id="LoginView_RegisterFailed">
        <source>The registration page could not be opened.</source>
        <translation>Die Registrierungsseite konnte nicht geöffnet werden.</translation>
    </message>
    <message id="LoginView_ErrorConnectionFailed">
        <source>Signing in did not succeed. Please check your internet connection and try again.</source>
        <translation>Die Anmeldung ist nicht gelungen. Bitte prüfen Sie Ihre Internetverbindung und versuchen Sie es erneut.</translation>
    </message>
    <message id="LoginView_ErrorInvalidCredentials">
        <source>E-mail or password is wrong.</source>
        <translation>E-Mail oder Passwort ist falsch.</translation>
    </message>
    <message id="ProjectView_LegacySignInReminder">
        <source>You are signed in with e-mail and password. Please sign in again in the browser, the safer way.</source>
        <translation>Sie sind mit E-Mail und Passwort angemeldet. Bitte melden Sie sich erneut im Browser an, auf dem sichereren Weg.</translation>
    </message>
    <message id="ProjectView_LegacySignInAgain">
        <source>Sign in again</source>
        <translation>Erneut anmelden</translation>
    </message>
    <message id="ProjectView_LegacySignInDismiss">
        <source>Dismiss</source>
        <translation>Ausblenden</translation>
    </message>
    <message id="ProjectView_CloseBar">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
</TS>

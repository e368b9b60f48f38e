<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="NewProjGuide_WindowTitle">
        <source>Your new project: next steps</source>
        <translation>Your new project: next steps</translation>
    </message>
    <message id="NewQuilletProjGuide_WindowTitle">
        <source>Your new Quillet project: next steps</source>
        <translation>Your new Quillet project: next steps</translation>
    </message>
    <message id="NewProjGuide_Intro">
        <source>The project has been created. These steps help you get started.</source>
        <translation>The project has been created. These steps help you get started.</translation>
    </message>
    <message id="NewQuilletProjGuide_Intro">
        <source>The Quillet project has been created. These steps help you get started.</source>
        <translation>The Quillet project has been created. These steps help you get started.</translation>
    </message>
    <message id="NewProjGuide_PropertiesStep">
        <source>Enter the object, operator and client of the project.</source>
        <translation>Enter the object, operator and client of the project.</translation>
    </message>
    <message id="NewProjGuide_Properties">
        <source>Project properties</source>
        <translation>Project properties</translation>
    </message>
    <message id="NewProjGuide_FloorsStep">
        <source>Set up the floors and load their plans.</source>
        <translation>Set up the floors and load their plans.</translation>
    </message>
    <message id="NewProjGuide_Floors">
        <source>Floors</source>
        <translation>Floors</translation>
    </message>
    <message id="NewProjGuide_SupportStep">
        <source>Questions? Our support helps.</source>
        <translation>Questions? Our support helps.</translation>
    </message>
    <message id="NewProjGuide_Support">
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message id="NewProjGuide_QuickStartStep">
        <source>Read the quick start of the manual.</source>
        <translation>Read the quick start of the manual.</translation>
    </message>
    <message id="NewProjGuide_AdvancedTopicsStep">
        <source>Learn the advanced topics.</source>
        <translation>Learn the advanced topics.</translation>
    </message>
    <message id="NewProjGuide_OnlineDemoStep">
        <source>Book an online demonstration.</source>
        <translation>Book an online demonstration.</translation>
    </message>
    <message id="NewProjGuide_DemoProjectStep">
        <source>Look at a demonstration project.</source>
        <translation>Look at a demonstration project.</translation>
    </message>
    <message id="NewQuilletProjGuide_VideoStep">
        <source>Watch the introduction video.</source>
        <translation>Watch the introduction video.</translation>
    </message>
    <message id="NewProjGuide_Open">
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message id="NewProjGuide_DontShowAgain">
        <source>Do not show this guide after creating a project</source>
        <translation>Do not show this guide after creating a project</translation>
    </message>
    <message id="NewProjGuide_Close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="ProjectView_Settings">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="ProjectView_ReleaseNotes">
        <source>What's new</source>
        <translation>What's new</translation>
    </message>
    <message id="ProjectView_Support">
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message id="ProjectView_About">
        <source>About vanrik</source>
        <translation>About vanrik</translation>
    </message>
    <message id="AdvancedProjectProperties_ResetSection">
        <source>Reset all connections</source>
        <translation>Reset all connections</translation>
    </message>
    <message id="AdvancedProjectProperties_ResetDescription">
        <source>Every source loses its connections and is connected again as a newly placed source of its type would be. This cannot be undone: make a backup first.</source>
        <translation>Every source loses its connections and is connected again as a newly placed source of its type would be. This cannot be undone: make a backup first.</translation>
    </message>
    <message id="AdvancedProjectProperties_DeleteSection">
        <source>Delete all connections</source>
        <translation>Delete all connections</translation>
    </message>
    <message id="AdvancedProjectProperties_DeleteDescription">
        <source>Every source loses every connection. This cannot be undone: make a backup first.</source>
        <translation>Every source loses every connection. This cannot be undone: make a backup first.</translation>
    </message>
    <message id="AdvancedProjectProperties_ResetAll">
        <source>Reset all</source>
        <translation>Reset all</translation>
    </message>
    <message id="AdvancedProjectProperties_DeleteAll">
        <source>Delete all</source>
        <translation>Delete all</translation>
    </message>
    <message id="AdvancedProjectProperties_DeleteSample">
        <source> For example {0} will no longer trigger {1}.</source>
        <translation> For example {0} will no longer trigger {1}.</translation>
    </message>
    <message id="AdvancedProjectProperties_DeleteConfirm">
        <source>Delete every connection of this project?</source>
        <translation>Delete every connection of this project?</translation>
    </message>
    <message id="AdvancedProjectProperties_DeleteTitle">
        <source>Delete all connections</source>
        <translation>Delete all connections</translation>
    </message>
    <message id="AdvancedProjectProperties_DeletedSuccess">
        <source>All connections were deleted.</source>
        <translation>All connections were deleted.</translation>
    </message>
    <message id="AdvancedProjectProperties_ResetConfirm">
        <source>Reset every connection of this project to the defaults?</source>
        <translation>Reset every connection of this project to the defaults?</translation>
    </message>
    <message id="AdvancedProjectProperties_ResetTitle">
        <source>Reset all connections</source>
        <translation>Reset all connections</translation>
    </message>
    <message id="AdvancedProjectProperties_FailedTitle">
        <source>Connections unchanged</source>
        <translation>Connections unchanged</translation>
    </message>
    <message id="AdvancedProjectProperties_FailedMessage">
        <source>The connections could not be changed; the project keeps all of its previous connections. Cause: {0}</source>
        <translation>The connections could not be changed; the project keeps all of its previous connections. Cause: {0}</translation>
    </message>
    <message id="AdvancedProjectProperties_ResetSuccess">
        <source>All connections were reset to the defaults.</source>
        <translation>All connections were reset to the defaults.</translation>
    </message>
    <message id="AdvancedProjectProperties_SuccessTitle">
        <source>Success!</source>
        <translation>Success!</translation>
    </message>
    <message id="ShareableOverview_Filename">
        <source>vanrik overview</source>
        <translation>vanrik overview</translation>
    </message>
    <message id="ShareableOverview_ShareDescription">
        <source>The project in numbers</source>
        <translation>The project in numbers</translation>
    </message>
    <message id="ShareableOverview_SaveError">
        <source>The picture could not be saved.</source>
        <translation>The picture could not be saved.</translation>
    </message>
    <message id="ShareableOverview_Design">
        <source>Design</source>
        <translation>Design</translation>
    </message>
    <message id="ShareableOverview_Dark">
        <source>Dark</source>
        <translation>Dark</translation>
    </message>
    <message id="ShareableOverview_Light">
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message id="ShareableOverview_ExtraTile">
        <source>Extra tile</source>
        <translation>Extra tile</translation>
    </message>
    <message id="ShareableOverview_TileProject">
        <source>Object</source>
        <translation>Object</translation>
    </message>
    <message id="ShareableOverview_TileCreator">
        <source>Creator</source>
        <translation>Creator</translation>
    </message>
    <message id="ShareableOverview_TileNone">
        <source>None</source>
        <translation>None</translation>
    </message>
    <message id="ShareableOverview_Save">
        <source>Save picture…</source>
        <translation>Save picture…</translation>
    </message>
    <message id="ShareableOverview_Share">
        <source>Share (copy)</source>
        <translation>Share (copy)</translation>
    </message>
    <message id="ShareableOverview_Saved">
        <source>Success! The picture was saved.</source>
        <translation>Success! The picture was saved.</translation>
    </message>
    <message id="ShareableOverview_OpenFile">
        <source>Open picture</source>
        <translation>Open picture</translation>
    </message>
    <message id="ShareableOverview_OpenFolder">
        <source>Show in folder</source>
        <translation>Show in folder</translation>
    </message>
    <message id="ShareableOverview_Connections">
        <source>connections</source>
        <translation>connections</translation>
    </message>
    <message id="ShareableOverview_Systems">
        <source>systems</source>
        <translation>systems</translation>
    </message>
    <message id="ShareableOverview_Zones">
        <source>zones</source>
        <translation>zones</translation>
    </message>
    <message id="ShareableOverview_Floor">
        <source>floor</source>
        <translation>floor</translation>
    </message>
    <message id="ShareableOverview_Floors">
        <source>floors</source>
        <translation>floors</translation>
    </message>
    <message id="ShareableOverview_UsedTypes">
        <source>element types</source>
        <translation>element types</translation>
    </message>
    <message id="ShareableOverview_Sensors">
        <source>sources</source>
        <translation>sources</translation>
    </message>
    <message id="ShareableOverview_Actuators">
        <source>targets</source>
        <translation>targets</translation>
    </message>
    <message id="AboutDetail_Configuration">
        <source>Configuration: </source>
        <translation>Configuration: </translation>
    </message>
    <message id="AboutDetail_MSIXOnlyInApp">
        <source>Updates are offered and installed by vanrik itself.</source>
        <translation>Updates are offered and installed by vanrik itself.</translation>
    </message>
    <message id="AboutDetail_Copyright">
        <source>© {0:yyyy} Vanrik. All rights reserved.</source>
        <translation>© {0:yyyy} Vanrik. All rights reserved.</translation>
    </message>
    <message id="AboutDetail_Processor">
        <source>Processor: </source>
        <translation>Processor: </translation>
    </message>
    <message id="AboutDetail_Version">
        <source>Version </source>
        <translation>Version </translation>
    </message>
    <message id="About_Title">
        <source>About vanrik</source>
        <translation>About vanrik</translation>
    </message>
    <message id="About_Back">
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message id="About_Details">
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message id="About_Libraries">
        <source>Open-source notices</source>
        <translation>Open-source notices</translation>
    </message>
    <message id="About_Disclaimer">
        <source>Disclaimer</source>
        <translation>Disclaimer</translation>
    </message>
    <message id="About_FirstRunDisclaimer">
        <source>Terms of first use</source>
        <translation>Terms of first use</translation>
    </message>
    <message id="Libraries_Intro">
        <source>vanrik uses the following open-source components. The complete licence texts are in the notices file beside the program.</source>
        <translation>vanrik uses the following open-source components. The complete licence texts are in the notices file beside the program.</translation>
    </message>
    <message id="Libraries_OpenTextFile">
        <source>Open the complete notices</source>
        <translation>Open the complete notices</translation>
    </message>
    <message id="ReleaseNotes_Title">
        <source>What's new</source>
        <translation>What's new</translation>
    </message>
    <message id="SettingsNavigation_Settings">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="SettingsNavigation_ReleaseNotes">
        <source>What's new</source>
        <translation>What's new</translation>
    </message>
    <message id="SettingsNavigation_Support">
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message id="SettingsNavigation_About">
        <source>About</source>
        <translation>About</translation>
    </message>
    <message id="SettingsPage_WindowTitle">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="SettingsPage_BehaviourTitle">
        <source>Behaviour</source>
        <translation>Behaviour</translation>
    </message>
    <message id="SettingsPage_ChooseColor">
        <source>Choose colour</source>
        <translation>Choose colour</translation>
    </message>
    <message id="SettingsPage_ChooseLogo">
        <source>Choose logo…</source>
        <translation>Choose logo…</translation>
    </message>
    <message id="SettingsPage_ConfirmClosing">
        <source>Ask before closing the program</source>
        <translation>Ask before closing the program</translation>
    </message>
    <message id="SettingsPage_ConnectionTestFailed">
        <source>The connection test failed: </source>
        <translation>The connection test failed: </translation>
    </message>
    <message id="SettingsPage_CreatorCompanyAddress">
        <source>Company address</source>
        <translation>Company address</translation>
    </message>
    <message id="SettingsPage_CreatorCompanyName">
        <source>Company</source>
        <translation>Company</translation>
    </message>
    <message id="PdfRenderer_TriggerAreaLegend">
        <source>Trigger Area Legend</source>
        <translation>Trigger Area Legend</translation>
    </message>
    <message id="PdfRenderer_NoTriggerAreas">
        <source>No trigger areas on this floor</source>
        <translation>No trigger areas on this floor</translation>
    </message>
    <message id="PdfIndex_PageXofY">
        <source>Page {0} of {1}</source>
        <translation>Page {0} of {1}</translation>
    </message>
    <message id="PdfZoneIndex_CreatedAt">
        <source>Created: {0:dd.MM.yyyy}</source>
        <translation>Created: {0:dd.MM.yyyy}</translation>
    </message>
    <message id="PdfElementTypeIndex_HeaderIndex">
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message id="PdfElementTypeIndex_HeaderSensorAndActuator">
        <source>Sensors and Actuators</source>
        <translation>Sensors and Actuators</translation>
    </message>
    <message id="PdfElementTypeIndex_HeaderSensorAndActuatorQuillet">
        <source>Systems and Sensors</source>
        <translation>Systems and Sensors</translation>
    </message>
    <message id="PdfElementTypeIndex_None">
        <source>None</source>
        <translation>None</translation>
    </message>
    <message id="PdfIndex_Continuation">
        <source>Continuation: </source>
        <translation>Continuation: </translation>
    </message>
    <message id="PdfIndex_ObjectHeader">
        <source>Object: </source>
        <translation>Object: </translation>
    </message>
    <message id="PdfZoneIndex_Header">
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message id="PdfZoneIndex_HeaderZones">
        <source>Zones</source>
        <translation>Zones</translation>
    </message>
    <message id="PdfZoneIndex_HeaderIndex">
        <source>Index of Zones</source>
        <translation>Index of Zones</translation>
    </message>
    <message id="ExportPDFPage_NoPlans">
        <source>There are no plans for this selection.</source>
        <translation>There are no plans for this selection.</translation>
    </message>
    <message id="ExportPDFPage_Heading">
        <source>Plans as PDF</source>
        <translation>Plans as PDF</translation>
    </message>
    <message id="ExportPDFPage_Intro">
        <source>Each floor is printed on a page of its own at its paper size. The legend shows the actuators and sensors in use and the zones of each floor.</source>
        <translation>Each floor is printed on a page of its own at its paper size. The legend shows the actuators and sensors in use and the zones of each floor.</translation>
    </message>
    <message id="ExportPDFPage_IntroQuillet">
        <source>Each floor is printed on a page of its own at its paper size. The legend shows the systems and sensors in use and the zones of each floor.</source>
        <translation>Each floor is printed on a page of its own at its paper size. The legend shows the systems and sensors in use and the zones of each floor.</translation>
    </message>
    <message id="ExportPDFPage_PagesHeading">
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message id="ExportPDFPage_Single">
        <source>One floor:</source>
        <translation>One floor:</translation>
    </message>
    <message id="ExportPDFPage_Floors">
        <source>All floor plans</source>
        <translation>All floor plans</translation>
    </message>
    <message id="ExportPDFPage_Schema">
        <source>All schemas</source>
        <translation>All schemas</translation>
    </message>
    <message id="ExportPDFPage_All">
        <source>All floor plans and schemas</source>
        <translation>All floor plans and schemas</translation>
    </message>
    <message id="ExportPDFPage_ContentHeading">
        <source>Content</source>
        <translation>Content</translation>
    </message>
    <message id="ExportPDFPage_OutputSensors">
        <source>Sensors</source>
        <translation>Sensors</translation>
    </message>
    <message id="ExportPDFPage_OutputActuators">
        <source>Actuators</source>
        <translation>Actuators</translation>
    </message>
    <message id="ExportPDFPage_OutputActuatorsQuillet">
        <source>Systems</source>
        <translation>Systems</translation>
    </message>
    <message id="ExportPDFPage_OutputZones">
        <source>Zones</source>
        <translation>Zones</translation>
    </message>
    <message id="ExportPDFPage_ShowZoneLabels">
        <source>Zone names</source>
        <translation>Zone names</translation>
    </message>
    <message id="ExportPDFPage_ShowZoneKey">
        <source>Zone key</source>
        <translation>Zone key</translation>
    </message>
    <message id="ExportPDFPage_ShowDate">
        <source>Date (matrix status)</source>
        <translation>Date (matrix status)</translation>
    </message>
    <message id="ExportPDFPage_PlanHeading">
        <source>Plan</source>
        <translation>Plan</translation>
    </message>
    <message id="ExportPDFPage_OptimiseOutput">
        <source>Small file: plan in greyscale</source>
        <translation>Small file: plan in greyscale</translation>
    </message>
    <message id="ExportPDFPage_NewExportMode">
        <source>Plan as vectors from its PDF</source>
        <translation>Plan as vectors from its PDF</translation>
    </message>
    <message id="ExportPDFPage_NewExportModeHint">
        <source>For plans loaded as a PDF, and only without the small file: the plan stays sharp at any zoom.</source>
        <translation>For plans loaded as a PDF, and only without the small file: the plan stays sharp at any zoom.</translation>
    </message>
    <message id="ExportPDFPage_WrongSizeWarning">
        <source>These floors have no paper size and are printed at the size of the largest plan:</source>
        <translation>These floors have no paper size and are printed at the size of the largest plan:</translation>
    </message>
    <message id="ExportPDFPage_ExportPlans">
        <source>Export plans</source>
        <translation>Export plans</translation>
    </message>
    <message id="ExportPDFPage_ExportLegend">
        <source>Export legend</source>
        <translation>Export legend</translation>
    </message>
    <message id="ExportPDFPage_Close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="ExportPDFPage_LegendSuggestedFileName">
        <source>vanrik-Legend</source>
        <translation>vanrik-Legend</translation>
    </message>
    <message id="ExportPDFVM_Unnamed">
        <source>unnamed</source>
        <translation>unnamed</translation>
    </message>
    <message id="ExportPDFVM_FloorsFileName">
        <source>{0}-Plans-Floors</source>
        <translation>{0}-Plans-Floors</translation>
    </message>
    <message id="ExportPDFVM_AllPlansFileName">
        <source>vanrik-Plans</source>
        <translation>vanrik-Plans</translation>
    </message>
    <message id="ExportPDFVM_SchemaFileName">
        <source>{0}-Plans-Schema</source>
        <translation>{0}-Plans-Schema</translation>
    </message>
    <message id="ExportPDFVM_AllFileName">
        <source>{0}-Plans</source>
        <translation>{0}-Plans</translation>
    </message>
    <message id="SettingsPage_CreatorDescription">
        <source>Shown in exports and on the overview card.</source>
        <translation>Shown in exports and on the overview card.</translation>
    </message>
    <message id="SettingsPage_CreatorName">
        <source>Your name</source>
        <translation>Your name</translation>
    </message>
    <message id="SettingsPage_CreatorTitle">
        <source>Creator</source>
        <translation>Creator</translation>
    </message>
    <message id="SettingsPage_DesignDescriptionMatrix">
        <source>Light, dark, or as the system is set.</source>
        <translation>Light, dark, or as the system is set.</translation>
    </message>
    <message id="SettingsPage_DesignTitle">
        <source>Design</source>
        <translation>Design</translation>
    </message>
    <message id="SettingsPage_ThemeLight">
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message id="SettingsPage_ThemeSystem">
        <source>System</source>
        <translation>System</translation>
    </message>
    <message id="SettingsPage_ThemeDark">
        <source>Dark</source>
        <translation>Dark</translation>
    </message>
    <message id="SettingsPage_EnhancedLogging">
        <source>Detailed logging (from the next start)</source>
        <translation>Detailed logging (from the next start)</translation>
    </message>
    <message id="SettingsPage_ExportColorDescription">
        <source>The colour family of the exported matrix.</source>
        <translation>The colour family of the exported matrix.</translation>
    </message>
    <message id="SettingsPage_ExportColorTitle">
        <source>Export colours</source>
        <translation>Export colours</translation>
    </message>
    <message id="SettingsPage_Logo">
        <source>Logo</source>
        <translation>Logo</translation>
    </message>
    <message id="SettingsPage_OwnZoneColor">
        <source>Own colour for new zones</source>
        <translation>Own colour for new zones</translation>
    </message>
    <message id="SettingsPage_ProxyDescription">
        <source>The proxy server comes from the system settings; enter its credentials here if it needs them.</source>
        <translation>The proxy server comes from the system settings; enter its credentials here if it needs them.</translation>
    </message>
    <message id="SettingsPage_OpenSystemProxySettings">
        <source>Open the system's proxy settings</source>
        <translation>Open the system's proxy settings</translation>
    </message>
    <message id="SettingsPage_SystemProxySettingsFailed">
        <source>The system's proxy settings could not be opened.</source>
        <translation>The system's proxy settings could not be opened.</translation>
    </message>
    <message id="SettingsPage_ProxyNeedsAuthentication">
        <source>The proxy server needs a login</source>
        <translation>The proxy server needs a login</translation>
    </message>
    <message id="SettingsPage_ProxyPassword">
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message id="SettingsPage_ProxyTitle">
        <source>Proxy server</source>
        <translation>Proxy server</translation>
    </message>
    <message id="SettingsPage_ProxyUsername">
        <source>User name</source>
        <translation>User name</translation>
    </message>
    <message id="SettingsPage_ResetColor">
        <source>Reset to default</source>
        <translation>Reset to default</translation>
    </message>
    <message id="SettingsPage_ResetTeachingTips">
        <source>Show all hints again</source>
        <translation>Show all hints again</translation>
    </message>
    <message id="SettingsPage_ResetTeachingTipsDone">
        <source>The hints will be shown again.</source>
        <translation>The hints will be shown again.</translation>
    </message>
    <message id="SettingsPage_TestConnection">
        <source>Test connection</source>
        <translation>Test connection</translation>
    </message>
    <message id="SettingsPage_ZonesTitle">
        <source>Zones</source>
        <translation>Zones</translation>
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
        <translation>Usage statistics</translation>
    </message>
    <message id="Support_CrashReporting">
        <source>Crash reports</source>
        <translation>Crash reports</translation>
    </message>
    <message id="Support_UserNotifications">
        <source>Notifications</source>
        <translation>Notifications</translation>
    </message>
    <message id="Support_NewsFeed">
        <source>News</source>
        <translation>News</translation>
    </message>
    <message id="Support_ReleaseNotes">
        <source>Release notes</source>
        <translation>Release notes</translation>
    </message>
    <message id="Support_UpdateCheck">
        <source>Update check</source>
        <translation>Update check</translation>
    </message>
    <message id="Support_AutomaticUpdateCheck">
        <source>Automatic update check</source>
        <translation>Automatic update check</translation>
    </message>
    <message id="ProjectProperties_WindowTitle">
        <source>Project properties</source>
        <translation>Project properties</translation>
    </message>
    <message id="ProjectProperties_RegionGermany">
        <source>Region: Germany</source>
        <translation>Region: Germany</translation>
    </message>
    <message id="ProjectProperties_RegionSwitzerland">
        <source>Region: Switzerland</source>
        <translation>Region: Switzerland</translation>
    </message>
    <message id="ProjectProperties_ObjectSection">
        <source>Object</source>
        <translation>Object</translation>
    </message>
    <message id="ProjectProperties_ObjectName">
        <source>Name of the object</source>
        <translation>Name of the object</translation>
    </message>
    <message id="ProjectProperties_ObjectUse">
        <source>Use of the object</source>
        <translation>Use of the object</translation>
    </message>
    <message id="ProjectProperties_Address">
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message id="ProjectProperties_Name">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="ProjectProperties_OperatorSection">
        <source>Operator</source>
        <translation>Operator</translation>
    </message>
    <message id="ProjectProperties_ClientSection">
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message id="ProjectProperties_VersionSection">
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message id="ProjectProperties_Version">
        <source>Version of the planning</source>
        <translation>Version of the planning</translation>
    </message>
    <message id="ProjectProperties_SwitchesSection">
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message id="ProjectProperties_SystemsRule">
        <source>Report elements without a system</source>
        <translation>Report elements without a system</translation>
    </message>
    <message id="ProjectProperties_PlanIndexDescriptions">
        <source>Show descriptions in the plan index</source>
        <translation>Show descriptions in the plan index</translation>
    </message>
    <message id="ProjectProperties_HideDetectorTypes">
        <source>Hide detector types of sources</source>
        <translation>Hide detector types of sources</translation>
    </message>
    <message id="ProjectProperties_WithoutBMZ">
        <source>Project without fire alarm control panel</source>
        <translation>Project without fire alarm control panel</translation>
    </message>
    <message id="ProjectProperties_QuilletNote">
        <source>Quillet projects have no systems, no detector types and no fire alarm control panel check.</source>
        <translation>Quillet projects have no systems, no detector types and no fire alarm control panel check.</translation>
    </message>
    <message id="ProjectPropertiesNavigation_Properties">
        <source>Properties</source>
        <translation>Properties</translation>
    </message>
    <message id="ProjectPropertiesNavigation_Shareable">
        <source>Overview in numbers</source>
        <translation>Overview in numbers</translation>
    </message>
    <message id="ProjectPropertiesNavigation_Elements">
        <source>Elements in use</source>
        <translation>Elements in use</translation>
    </message>
    <message id="ProjectPropertiesNavigation_Advanced">
        <source>Advanced</source>
        <translation>Advanced</translation>
    </message>
    <message id="ComponentOverview_Actuators">
        <source>Targets (actuators)</source>
        <translation>Targets (actuators)</translation>
    </message>
    <message id="ComponentOverview_Sensors">
        <source>Sources (sensors)</source>
        <translation>Sources (sensors)</translation>
    </message>
    <message id="Sensortype_CategorySpecial">
        <source>Special Sources (Sensors)</source>
        <translation>Special Sources (Sensors)</translation>
    </message>
    <message id="Sensortype_CategoryNormal">
        <source>Normal Sources (Sensors)</source>
        <translation>Normal Sources (Sensors)</translation>
    </message>
    <message id="DetectorType_AM">
        <source>AM – Automatic Detectors</source>
        <translation>AM – Automatic Detectors</translation>
    </message>
    <message id="DetectorType_NAM">
        <source>NAM – Non-automatic Detectors</source>
        <translation>NAM – Non-automatic Detectors</translation>
    </message>
    <message id="DetectorType_RAS">
        <source>RAS – Aspirating Smoke Detector System</source>
        <translation>RAS – Aspirating Smoke Detector System</translation>
    </message>
    <message id="DetectorType_BMA">
        <source>BMA – Fire Alarm System</source>
        <translation>BMA – Fire Alarm System</translation>
    </message>
    <message id="DetectorType_GA">
        <source>GA – Building Automation</source>
        <translation>GA – Building Automation</translation>
    </message>
    <message id="DetectorType_Anlage">
        <source>AUT – Standalone Detectors from Individual Systems</source>
        <translation>AUT – Standalone Detectors from Individual Systems</translation>
    </message>
    <message id="DetectorTypeDescription_AM">
        <source>Automatic Detectors</source>
        <translation>Automatic Detectors</translation>
    </message>
    <message id="DetectorTypeDescription_NAM">
        <source>Non-automatic Detectors</source>
        <translation>Non-automatic Detectors</translation>
    </message>
    <message id="DetectorTypeDescription_RAS">
        <source>Aspirating Smoke Detector System</source>
        <translation>Aspirating Smoke Detector System</translation>
    </message>
    <message id="DetectorTypeDescription_BMA">
        <source>Fire Alarm System</source>
        <translation>Fire Alarm System</translation>
    </message>
    <message id="DetectorTypeDescription_GA">
        <source>Building Automation</source>
        <translation>Building Automation</translation>
    </message>
    <message id="DetectorTypeDescription_Anlage">
        <source>Standalone Detectors from Individual Systems</source>
        <translation>Standalone Detectors from Individual Systems</translation>
    </message>
    <message id="DrawingCanvas_NoZonesOnFloor">
        <source>No trigger zones on this floor yet.</source>
        <translation>No trigger zones on this floor yet.</translation>
    </message>
    <message id="DrawingCanvasView_Name">
        <source>Plan</source>
        <translation>Plan</translation>
    </message>
    <message id="DrawingCanvas_HideLegend">
        <source>Hide legend</source>
        <translation>Hide legend</translation>
    </message>
    <message id="DrawingCanvas_InsertPlan">
        <source>Insert plan</source>
        <translation>Insert plan</translation>
    </message>
    <message id="DrawingCanvas_Paste">
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message id="DrawingCanvas_EditFloor">
        <source>Edit floor</source>
        <translation>Edit floor</translation>
    </message>
    <message id="DrawingCanvas_PlaceFlag">
        <source>Place flag here</source>
        <translation>Place flag here</translation>
    </message>
    <message id="DrawingCanvas_MergeZonesMessage">
        <source>Combine the chosen trigger zones into the selected one? Their areas, comments and attachments move to it.</source>
        <translation>Combine the chosen trigger zones into the selected one? Their areas, comments and attachments move to it.</translation>
    </message>
    <message id="DrawingCanvas_MergeZonesTitle">
        <source>Combine trigger zones</source>
        <translation>Combine trigger zones</translation>
    </message>
    <message id="DrawingCanvas_MergeZonesConfirm">
        <source>Combine</source>
        <translation>Combine</translation>
    </message>
    <message id="DrawingCanvas_MergeZonesCancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="ZoneRenderer_Cut">
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message id="ZoneRenderer_Copy">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="ZoneRenderer_Paste">
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message id="ZoneRenderer_PlaceFlag">
        <source>Place flag</source>
        <translation>Place flag</translation>
    </message>
    <message id="ZoneRenderer_ShowAllAreaLabels">
        <source>Show all area labels</source>
        <translation>Show all area labels</translation>
    </message>
    <message id="ZoneRenderer_HideAllAreaLabels">
        <source>Hide all area labels</source>
        <translation>Hide all area labels</translation>
    </message>
    <message id="ZoneRenderer_Position_automatically">
        <source>Position label automatically</source>
        <translation>Position label automatically</translation>
    </message>
    <message id="ZoneRenderer_Hide_Label">
        <source>Hide label</source>
        <translation>Hide label</translation>
    </message>
    <message id="ZoneRenderer_Combine">
        <source>Combine trigger zones</source>
        <translation>Combine trigger zones</translation>
    </message>
    <message id="ZoneRenderer_AddElementToSystem">
        <source>Add elements to the selected system</source>
        <translation>Add elements to the selected system</translation>
    </message>
    <message id="ZoneRenderer_All">
        <source>All elements</source>
        <translation>All elements</translation>
    </message>
    <message id="ZoneRenderer_DeleteZonePart">
        <source>Delete this area</source>
        <translation>Delete this area</translation>
    </message>
    <message id="ZoneRenderer_DeleteZone">
        <source>Delete trigger zone</source>
        <translation>Delete trigger zone</translation>
    </message>
    <message id="ZoneRenderer_Comments">
        <source>Comments</source>
        <translation>Comments</translation>
    </message>
    <message id="ZoneRenderer_Properties">
        <source>Properties</source>
        <translation>Properties</translation>
    </message>
    <message id="SelectedZoneAdorner_DeleteCorner">
        <source>Delete corner</source>
        <translation>Delete corner</translation>
    </message>
    <message id="ZoneLabelAdorner_Position_automatically">
        <source>Position automatically</source>
        <translation>Position automatically</translation>
    </message>
    <message id="ZoneLabelAdorner_Hide_Label">
        <source>Hide label</source>
        <translation>Hide label</translation>
    </message>
    <message id="WiringType_UEW1">
        <source>UW1 – Not Monitored</source>
        <translation>UW1 – Not Monitored</translation>
    </message>
    <message id="WiringType_UEW2">
        <source>UW2 – Monitored with Impact (e.g. stub line)</source>
        <translation>UW2 – Monitored with Impact (e.g. stub line)</translation>
    </message>
    <message id="WiringType_UEW3">
        <source>UW3 – Monitored without Impact (e.g. ring line)</source>
        <translation>UW3 – Monitored without Impact (e.g. ring line)</translation>
    </message>
    <message id="WiringTypeShort_UEW1">
        <source>UW1</source>
        <translation>UW1</translation>
    </message>
    <message id="WiringTypeShort_UEW2">
        <source>UW2</source>
        <translation>UW2</translation>
    </message>
    <message id="WiringTypeShort_UEW3">
        <source>UW3</source>
        <translation>UW3</translation>
    </message>
    <message id="WiringTypeDescription_UEW1">
        <source>Not Monitored</source>
        <translation>Not Monitored</translation>
    </message>
    <message id="WiringTypeDescription_UEW2">
        <source>Monitored with Impact (e.g. stub line)</source>
        <translation>Monitored with Impact (e.g. stub line)</translation>
    </message>
    <message id="WiringTypeDescription_UEW3">
        <source>Monitored without Impact (e.g. ring line)</source>
        <translation>Monitored without Impact (e.g. ring line)</translation>
    </message>
    <message id="Export_FileName_Matrix">
        <source>Matrix</source>
        <translation>Matrix</translation>
    </message>
    <message id="Export_FileName_MinimalMatrix">
        <source>MinimalMatrix</source>
        <translation>MinimalMatrix</translation>
    </message>
    <message id="Export_FileName_OverviewMatrix">
        <source>OverviewMatrix</source>
        <translation>OverviewMatrix</translation>
    </message>
    <message id="Export_FileName_ZoneMatrix">
        <source>TriggerAreaMatrix</source>
        <translation>TriggerAreaMatrix</translation>
    </message>
    <message id="Export_FileName_Inspectionbook">
        <source>InspectionBook</source>
        <translation>InspectionBook</translation>
    </message>
    <message id="Export_FileName_Inspectionplan">
        <source>InspectionPlan</source>
        <translation>InspectionPlan</translation>
    </message>
    <message id="Export_FileName_Sensorlist">
        <source>SensorList</source>
        <translation>SensorList</translation>
    </message>
    <message id="Export_FileName_Actuatorlist">
        <source>ActuatorList</source>
        <translation>ActuatorList</translation>
    </message>
    <message id="Export_FileName_Favoritelist">
        <source>FavoriteList</source>
        <translation>FavoriteList</translation>
    </message>
    <message id="Export_FileName_Zonelist">
        <source>TriggerAreas</source>
        <translation>TriggerAreas</translation>
    </message>
    <message id="Export_FileName_QuilletMatrix">
        <source>QuilletMatrix</source>
        <translation>QuilletMatrix</translation>
    </message>
    <message id="Export_CompleteMatrix_Description">
        <source>Exports a complete fire control matrix in ODS format.&#xd;
This can be opened with Excel or comparable apps.</source>
        <translation>Exports a complete fire control matrix in ODS format.&#xd;
This can be opened with Excel or comparable apps.</translation>
    </message>
    <message id="Export_MinimalMatrix_Description">
        <source>Exports a highly condensed fire control matrix in ODS format.&#xd;
This can be opened with Excel or comparable apps.</source>
        <translation>Exports a highly condensed fire control matrix in ODS format.&#xd;
This can be opened with Excel or comparable apps.</translation>
    </message>
    <message id="Export_OverviewMatrix_Description">
        <source>Exports a condensed fire control matrix in ODS format.&#xd;
This can be opened with Excel or comparable apps.</source>
        <translation>Exports a condensed fire control matrix in ODS format.&#xd;
This can be opened with Excel or comparable apps.</translation>
    </message>
    <message id="Export_ZoneMatrix_Description">
        <source>Exports a fire control matrix grouped by trigger areas in ODS format.&#xd;
This can be opened with Excel or comparable apps.</source>
        <translation>Exports a fire control matrix grouped by trigger areas in ODS format.&#xd;
This can be opened with Excel or comparable apps.</translation>
    </message>
    <message id="Export_InspectionBook_Description">
        <source>Exports a document in ODS format for conducting full-test inspections by detection zone.</source>
        <translation>Exports a document in ODS format for conducting full-test inspections by detection zone.</translation>
    </message>
    <message id="Export_InspectionBook_Description_CH">
        <source>Exports a document in ODS format for conducting integral tests by detection zone.</source>
        <translation>Exports a document in ODS format for conducting integral tests by detection zone.</translation>
    </message>
    <message id="Export_InspectionPlan_Description">
        <source>Exports a template (based on VDI 6010-3, Appendix A3) in ODS format for testing each source individually.</source>
        <translation>Exports a template (based on VDI 6010-3, Appendix A3) in ODS format for testing each source individually.</translation>
    </message>
    <message id="Export_InspectionPlan_Description_CH">
        <source>Exports a template (based on Swiss standards) in ODS format for testing each source individually.</source>
        <translation>Exports a template (based on Swiss standards) in ODS format for testing each source individually.</translation>
    </message>
    <message id="Export_Sensorlist_Description">
        <source>Exports a list of all sources in the project in ODS format.&#xd;
This can be opened with Excel or comparable apps.</source>
        <translation>Exports a list of all sources in the project in ODS format.&#xd;
This can be opened with Excel or comparable apps.</translation>
    </message>
    <message id="Export_Actuatorlist_Description">
        <source>Exports a list of all sinks in the project in ODS format.&#xd;
This can be opened with Excel or comparable apps.</source>
        <translation>Exports a list of all sinks in the project in ODS format.&#xd;
This can be opened with Excel or comparable apps.</translation>
    </message>
    <message id="Export_Favoritelist_Description">
        <source>Exports a list of all marked elements in the project in ODS format.&#xd;
This can be opened with Excel or comparable apps.</source>
        <translation>Exports a list of all marked elements in the project in ODS format.&#xd;
This can be opened with Excel or comparable apps.</translation>
    </message>
    <message id="Export_Zonelist_Description">
        <source>Exports a list of all trigger areas in the project in ODS format.&#xd;
This can be opened with Excel or comparable apps.</source>
        <translation>Exports a list of all trigger areas in the project in ODS format.&#xd;
This can be opened with Excel or comparable apps.</translation>
    </message>
    <message id="Export_QuilletMatrix_Description">
        <source>A simplified matrix</source>
        <translation>A simplified matrix</translation>
    </message>
    <message id="Export_PartialPrefix">
        <source>Partial-</source>
        <translation>Partial-</translation>
    </message>
    <message id="DefaultMatrixDesign_Title_Matrix">
        <source>Fire control matrix according to VDI 6010 Part 1</source>
        <translation>Fire control matrix according to VDI 6010 Part 1</translation>
    </message>
    <message id="DefaultMatrixDesign_Title_MatrixCH">
        <source>Fire control matrix according to VKF 108-15</source>
        <translation>Fire control matrix according to VKF 108-15</translation>
    </message>
    <message id="DefaultMatrixDesign_Title_MinimalMatrix">
        <source>Minimal overview matrix according to VDI 6010 Part 1</source>
        <translation>Minimal overview matrix according to VDI 6010 Part 1</translation>
    </message>
    <message id="DefaultMatrixDesign_Title_MinimalMatrixCH">
        <source>Minimal overview matrix according to VKF 108-15</source>
        <translation>Minimal overview matrix according to VKF 108-15</translation>
    </message>
    <message id="DefaultMatrixDesign_Title_OverviewMatrix">
        <source>Overview matrix according to VDI 6010 Part 1</source>
        <translation>Overview matrix according to VDI 6010 Part 1</translation>
    </message>
    <message id="DefaultMatrixDesign_Title_OverviewMatrixCH">
        <source>Overview matrix according to VKF 108-15</source>
        <translation>Overview matrix according to VKF 108-15</translation>
    </message>
    <message id="DefaultMatrixDesign_Title_ZoneMatrix">
        <source>Trigger area matrix according to VDI 6010 Part 1</source>
        <translation>Trigger area matrix according to VDI 6010 Part 1</translation>
    </message>
    <message id="DefaultMatrixDesign_Title_ZoneMatrixCH">
        <source>Trigger area matrix according to VKF 108-15</source>
        <translation>Trigger area matrix according to VKF 108-15</translation>
    </message>
    <message id="DefaultMatrixDesign_Title_InspectionBook">
        <source>Inspection book for full tests according to VDI 6010 Part 3</source>
        <translation>Inspection book for full tests according to VDI 6010 Part 3</translation>
    </message>
    <message id="DefaultMatrixDesign_Title_InspectionBookIntegral">
        <source>Inspection book for integral tests</source>
        <translation>Inspection book for integral tests</translation>
    </message>
    <message id="DefaultMatrixDesign_Title_InspectionBookIntegralPartial">
        <source>Inspection book for partial integral tests</source>
        <translation>Inspection book for partial integral tests</translation>
    </message>
    <message id="DefaultMatrixDesign_Title_InspectionPlan">
        <source>Inspection plan according to VDI 6010 Part 3</source>
        <translation>Inspection plan according to VDI 6010 Part 3</translation>
    </message>
    <message id="DefaultMatrixDesign_Title_InspectionPlanIntegral">
        <source>Inspection plan for integral tests</source>
        <translation>Inspection plan for integral tests</translation>
    </message>
    <message id="DefaultMatrixDesign_Title_InspectionPlanIntegralPartial">
        <source>Inspection plan for partial integral tests</source>
        <translation>Inspection plan for partial integral tests</translation>
    </message>
    <message id="DefaultMatrixDesign_Title_AggregatedInspectionPlan">
        <source>Aggregated inspection book</source>
        <translation>Aggregated inspection book</translation>
    </message>
    <message id="DefaultMatrixDesign_Title_MinimalInspectionPlan">
        <source>Minimal inspection plan</source>
        <translation>Minimal inspection plan</translation>
    </message>
    <message id="Export_Title_SensorList">
        <source>Sensor list</source>
        <translation>Sensor list</translation>
    </message>
    <message id="Export_Title_ActuatorList">
        <source>Actuator list</source>
        <translation>Actuator list</translation>
    </message>
    <message id="Export_Title_FavoriteList">
        <source>Marked elements</source>
        <translation>Marked elements</translation>
    </message>
    <message id="Export_Title_ZoneList">
        <source>Trigger areas</source>
        <translation>Trigger areas</translation>
    </message>
    <message id="Export_Title_QuilletMatrix">
        <source>Safety control concept (sSK)</source>
        <translation>Safety control concept (sSK)</translation>
    </message>
    <message id="TuevDesign_Title_Matrix">
        <source>Fire control matrix</source>
        <translation>Fire control matrix</translation>
    </message>
    <message id="TuevDesign_Title_MinimalMatrix">
        <source>Minimal overview matrix</source>
        <translation>Minimal overview matrix</translation>
    </message>
    <message id="TuevDesign_Title_OverviewMatrix">
        <source>Overview matrix</source>
        <translation>Overview matrix</translation>
    </message>
    <message id="TuevDesign_Title_ZoneMatrix">
        <source>Trigger area matrix</source>
        <translation>Trigger area matrix</translation>
    </message>
    <message id="TuevDesign_Title_InspectionPlan">
        <source>Inspection plan</source>
        <translation>Inspection plan</translation>
    </message>
    <message id="TuevDesign_Title_InspectionBookPrefix">
        <source>Inspection book </source>
        <translation>Inspection book </translation>
    </message>
    <message id="TuevDesign_LocationClientLabel">
        <source>System location/Client:</source>
        <translation>System location/Client:</translation>
    </message>
    <message id="DefaultMatrixDesign_InspectionObjectPrefix">
        <source>Inspected object: </source>
        <translation>Inspected object: </translation>
    </message>
    <message id="DefaultMatrixDesign_ObjectPrefix">
        <source>Object: </source>
        <translation>Object: </translation>
    </message>
    <message id="DefaultMatrixDesign_CreatorLabel">
        <source>Creator:</source>
        <translation>Creator:</translation>
    </message>
    <message id="DefaultMatrixDesign_ClientLabel">
        <source>Client:</source>
        <translation>Client:</translation>
    </message>
    <message id="DefaultMatrixDesign_ObjectLabel">
        <source>Object:</source>
        <translation>Object:</translation>
    </message>
    <message id="DefaultMatrixDesign_OperatorLabel">
        <source>Operator:</source>
        <translation>Operator:</translation>
    </message>
    <message id="DefaultMatrixDesign_CreatedWith">
        <source>Created with</source>
        <translation>Created with</translation>
    </message>
    <message id="MatrixExporter_CategorylessSystem">
        <source>Uncategorized Systems</source>
        <translation>Uncategorized Systems</translation>
    </message>
    <message id="GeneratorActuatorDetails_DiagonalHeader">
        <source>Sinks (Actuators)                                                            Sources (Sensors)</source>
        <translation>Sinks (Actuators)                                                            Sources (Sensors)</translation>
    </message>
    <message id="GeneratorActuatorDetails_HeaderRowTemplate">
        <source> * | * | * | * | ASP | Control Group | Coupling Point | * </source>
        <translation> * | * | * | * | ASP | Control Group | Coupling Point | * </translation>
    </message>
    <message id="GeneratorActuatorDetails_ConnectedVia">
        <source>via {0}</source>
        <translation>via {0}</translation>
    </message>
    <message id="GeneratorActuatorDetails_ConnectedViaDetails">
        <source>via {0} ({1} - {2})</source>
        <translation>via {0} ({1} - {2})</translation>
    </message>
    <message id="Export_Col_Component">
        <source>Component</source>
        <translation>Component</translation>
    </message>
    <message id="Export_Col_System">
        <source>System</source>
        <translation>System</translation>
    </message>
    <message id="Export_Col_TriggerArea">
        <source>Trigger Area</source>
        <translation>Trigger Area</translation>
    </message>
    <message id="Export_Col_TypeDesignation">
        <source>Type Designation</source>
        <translation>Type Designation</translation>
    </message>
    <message id="Export_Col_RoomLocation">
        <source>Room / Location</source>
        <translation>Room / Location</translation>
    </message>
    <message id="Export_Col_Connection">
        <source>Connection</source>
        <translation>Connection</translation>
    </message>
    <message id="Export_Col_Addressing">
        <source>Addressing</source>
        <translation>Addressing</translation>
    </message>
    <message id="Export_Col_AlarmState">
        <source>Alarm State</source>
        <translation>Alarm State</translation>
    </message>
    <message id="Export_Col_InstallationLocation">
        <source>Installation Location</source>
        <translation>Installation Location</translation>
    </message>
    <message id="AggregatedMatrixExporter_AdditionalSources">
        <source>Additional Sources (Sensors)</source>
        <translation>Additional Sources (Sensors)</translation>
    </message>
    <message id="AggregatedMatrixExporter_AreaPrefix">
        <source>Area </source>
        <translation>Area </translation>
    </message>
    <message id="AggregatedMatrixExporter_SelectedSource">
        <source>Selected Source:</source>
        <translation>Selected Source:</translation>
    </message>
    <message id="PruefplanExporter_DetectorGroups">
        <source>Detector Groups</source>
        <translation>Detector Groups</translation>
    </message>
    <message id="Export_Col_DetectorType">
        <source>Detector Type</source>
        <translation>Detector Type</translation>
    </message>
    <message id="PruefplanExporter_InspectionScenario">
        <source>Inspection Scenario:</source>
        <translation>Inspection Scenario:</translation>
    </message>
    <message id="PruefplanExporter_AreaLocation">
        <source>Area/Location in the Building:</source>
        <translation>Area/Location in the Building:</translation>
    </message>
    <message id="PruefplanExporter_Inspector">
        <source>Inspector</source>
        <translation>Inspector</translation>
    </message>
    <message id="PruefplanExporter_InspectionGroup">
        <source>Inspection Group:</source>
        <translation>Inspection Group:</translation>
    </message>
    <message id="PruefplanExporter_InspectionDateResponsible">
        <source>Inspection Date, Responsible Person</source>
        <translation>Inspection Date, Responsible Person</translation>
    </message>
    <message id="PruefplanExporter_TriggerSource">
        <source>Triggering Source of the Inspection Group:</source>
        <translation>Triggering Source of the Inspection Group:</translation>
    </message>
    <message id="PruefplanExporter_TestConditions">
        <source>Test Conditions:</source>
        <translation>Test Conditions:</translation>
    </message>
    <message id="PruefplanExporter_Time">
        <source>Time:</source>
        <translation>Time:</translation>
    </message>
    <message id="PruefplanExporter_TriggerPattern">
        <source>Trigger Pattern (Target Function)</source>
        <translation>Trigger Pattern (Target Function)</translation>
    </message>
    <message id="PruefplanExporter_InspectionResultFunction">
        <source>Inspection Result Function</source>
        <translation>Inspection Result Function</translation>
    </message>
    <message id="PruefplanExporter_InspectionNote">
        <source>Inspection Note</source>
        <translation>Inspection Note</translation>
    </message>
    <message id="PruefplanExporter_InspectionMark">
        <source>Inspection Mark
X = OK;
P-wM = Significant Defect;
P-nwM = Minor Defect</source>
        <translation>Inspection Mark
X = OK;
P-wM = Significant Defect;
P-nwM = Minor Defect</translation>
    </message>
    <message id="PruefplanExporter_ColTemplateYesNo">
        <source> * | * | yes | no </source>
        <translation> * | * | yes | no </translation>
    </message>
    <message id="PruefplanExporter_SpecialPropertiesSource">
        <source>Source: Special Properties to Verify</source>
        <translation>Source: Special Properties to Verify</translation>
    </message>
    <message id="PruefplanExporter_SpecialPropertiesSources">
        <source>Sources: Special Properties to Verify</source>
        <translation>Sources: Special Properties to Verify</translation>
    </message>
    <message id="PruefplanExporter_NoSpecialPropertiesDot">
        <source>No special properties to verify.</source>
        <translation>No special properties to verify.</translation>
    </message>
    <message id="PruefplanExporter_AllSourcesNoSpecialProperties">
        <source>No source has special properties to verify</source>
        <translation>No source has special properties to verify</translation>
    </message>
    <message id="PruefplanExporter_OtherSourcesNoSpecialProperties">
        <source>No other source has special properties to verify.</source>
        <translation>No other source has special properties to verify.</translation>
    </message>
    <message id="PruefplanExporter_ScenarioIndex">
        <source>Scenario Index</source>
        <translation>Scenario Index</translation>
    </message>
    <message id="PruefplanExporter_SourceColumn">
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message id="PruefplanExporter_SheetColumn">
        <source>Sheet</source>
        <translation>Sheet</translation>
    </message>
    <message id="Export_Col_SpecialProperties">
        <source>Special Properties</source>
        <translation>Special Properties</translation>
    </message>
    <message id="Export_Col_AlarmStateN">
        <source>Alarm State {0}</source>
        <translation>Alarm State {0}</translation>
    </message>
    <message id="Export_Col_AlarmStateAbbreviation">
        <source>Alarm State Abbreviation</source>
        <translation>Alarm State Abbreviation</translation>
    </message>
    <message id="Export_Col_AlarmStateAbbreviationN">
        <source>Alarm State Abbreviation {0}</source>
        <translation>Alarm State Abbreviation {0}</translation>
    </message>
    <message id="Export_Col_Floor">
        <source>Floor</source>
        <translation>Floor</translation>
    </message>
    <message id="Export_Col_Floors">
        <source>Floor(s)</source>
        <translation>Floor(s)</translation>
    </message>
    <message id="Export_Col_TriggerAreas">
        <source>Trigger Area(s)</source>
        <translation>Trigger Area(s)</translation>
    </message>
    <message id="Export_Col_TransmissionPath">
        <source>Transmission Path</source>
        <translation>Transmission Path</translation>
    </message>
    <message id="Export_Col_ConnectionDetails">
        <source>Connection Details</source>
        <translation>Connection Details</translation>
    </message>
    <message id="Export_Col_ControlGroup">
        <source>Control Group</source>
        <translation>Control Group</translation>
    </message>
    <message id="Export_Col_CouplingPoint">
        <source>Coupling Point</source>
        <translation>Coupling Point</translation>
    </message>
    <message id="Export_Col_Description">
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message id="Export_Col_AdditionalDescription">
        <source>Additional description</source>
        <translation>Additional description</translation>
    </message>
    <message id="ElementListExporter_Sources">
        <source>Sources</source>
        <translation>Sources</translation>
    </message>
    <message id="ElementListExporter_Sinks">
        <source>Sinks</source>
        <translation>Sinks</translation>
    </message>
    <message id="ElementListExporter_Legend">
        <source>Legend: </source>
        <translation>Legend: </translation>
    </message>
    <message id="ConnectionType_Direct">
        <source>Control Panel</source>
        <translation>Control Panel</translation>
    </message>
    <message id="ConnectionType_Koppler">
        <source>Coupler</source>
        <translation>Coupler</translation>
    </message>
    <message id="ConnectionType_GA">
        <source>Building Automation</source>
        <translation>Building Automation</translation>
    </message>
    <message id="PlanElementFormatters_CouplerLocation">
        <source>Coupler Location: {0}, </source>
        <translation>Coupler Location: {0}, </translation>
    </message>
    <message id="PlanElementFormatters_CouplerLocationWithPosition">
        <source>Coupler Location: {0} ({1}), </source>
        <translation>Coupler Location: {0} ({1}), </translation>
    </message>
    <message id="PlanElementFormatters_ConnectionDetails">
        <source>ASP: {0}, Control Group: {1}, Coupling Point: {2}</source>
        <translation>ASP: {0}, Control Group: {1}, Coupling Point: {2}</translation>
    </message>
    <message id="PositionInRoom_Subceiling">
        <source>in the Subceiling</source>
        <translation>in the Subceiling</translation>
    </message>
    <message id="PositionInRoom_RaisedFloor">
        <source>in the Raised Floor</source>
        <translation>in the Raised Floor</translation>
    </message>
    <message id="PositionInRoom_InMachine">
        <source>in Equipment/Machine</source>
        <translation>in Equipment/Machine</translation>
    </message>
    <message id="PositionInRoom_InCupboard">
        <source>in the Cupboard</source>
        <translation>in the Cupboard</translation>
    </message>
    <message id="PositionInRoom_InWall">
        <source>in Cavity Wall</source>
        <translation>in Cavity Wall</translation>
    </message>
    <message id="PositionInRoom_InVentilation">
        <source>in Ventilation</source>
        <translation>in Ventilation</translation>
    </message>
    <message id="PositionInRoomShort_Subceiling">
        <source>Subceiling</source>
        <translation>Subceiling</translation>
    </message>
    <message id="PositionInRoomShort_RaisedFloor">
        <source>Raised Floor</source>
        <translation>Raised Floor</translation>
    </message>
    <message id="PositionInRoomShort_InMachine">
        <source>Equipment</source>
        <translation>Equipment</translation>
    </message>
    <message id="PositionInRoomShort_InCupboard">
        <source>Cupboard</source>
        <translation>Cupboard</translation>
    </message>
    <message id="PositionInRoomShort_InWall">
        <source>Wall</source>
        <translation>Wall</translation>
    </message>
    <message id="PositionInRoomShort_InVentilation">
        <source>Ventilation</source>
        <translation>Ventilation</translation>
    </message>
    <message id="PlanFlag_NameFormat">
        <source>Flag</source>
        <translation>Flag</translation>
    </message>
    <message id="PlanElementControl_MenuCut">
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message id="PlanElementControl_MenuCopy">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="PlanElementControl_MenuDelete">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="PlanElementControl_MenuToDrawer">
        <source>Move to drawer</source>
        <translation>Move to drawer</translation>
    </message>
    <message id="PlanElementControl_MenuFavoriteAdd">
        <source>Add to favourites</source>
        <translation>Add to favourites</translation>
    </message>
    <message id="PlanElementControl_MenuFavoriteRemove">
        <source>Remove from favourites</source>
        <translation>Remove from favourites</translation>
    </message>
    <message id="PlanElementControl_MenuConnect">
        <source>Connect with selection</source>
        <translation>Connect with selection</translation>
    </message>
    <message id="PlanElementControl_MenuCombineAlarmStates">
        <source>Combine into selection as alarm state</source>
        <translation>Combine into selection as alarm state</translation>
    </message>
    <message id="PlanElementControl_MenuProperties">
        <source>Properties</source>
        <translation>Properties</translation>
    </message>
    <message id="PlanElementControl_TooManyAlarmStatesMessage">
        <source>An element can have at most eight alarm states. Together the two elements would have more.</source>
        <translation>An element can have at most eight alarm states. Together the two elements would have more.</translation>
    </message>
    <message id="PlanElementControl_TooManyAlarmStatesTitle">
        <source>Too many alarm states</source>
        <translation>Too many alarm states</translation>
    </message>
    <message id="PlanElementControl_ActuatorNotDistinctMessageFormat">
        <source>Both actuators are triggered by "{0}" and therefore cannot be combined.</source>
        <translation>Both actuators are triggered by "{0}" and therefore cannot be combined.</translation>
    </message>
    <message id="PlanElementControl_ActuatorNotDistinctTitle">
        <source>Cannot combine</source>
        <translation>Cannot combine</translation>
    </message>
    <message id="PlanElementControl_ConfirmCombineMessageFormat">
        <source>"{0}" becomes an alarm state of "{1}" and is deleted as an element of its own.</source>
        <translation>"{0}" becomes an alarm state of "{1}" and is deleted as an element of its own.</translation>
    </message>
    <message id="PlanElementControl_DifferentTypeWarningFormat">
        <source> Note: the elements are of different types; the alarm state takes the type </source>
        <translation> Note: the elements are of different types; the alarm state takes the type </translation>
    </message>
    <message id="PlanElementControl_ConfirmCombineTitle">
        <source>Combine alarm states</source>
        <translation>Combine alarm states</translation>
    </message>
    <message id="PlanElementControl_ConfirmCombineOkButton">
        <source>Combine</source>
        <translation>Combine</translation>
    </message>
    <message id="PlanElementControl_DetailsAlarmStates">
        <source>Alarm states</source>
        <translation>Alarm states</translation>
    </message>
    <message id="PlanElementControl_DetailsSystem">
        <source>System</source>
        <translation>System</translation>
    </message>
    <message id="SystemHelperService_AddToSystem">
        <source>Add to System</source>
        <translation>Add to System</translation>
    </message>
    <message id="SystemHelperService_RemoveFromSystem">
        <source>Remove from System</source>
        <translation>Remove from System</translation>
    </message>
    <message id="PlanFlagControl_MenuProperties">
        <source>Properties</source>
        <translation>Properties</translation>
    </message>
    <message id="PlanFlagControl_MenuResolveAll">
        <source>Resolve all comments</source>
        <translation>Resolve all comments</translation>
    </message>
    <message id="PlanFlagControl_MenuDelete">
        <source>Delete flag</source>
        <translation>Delete flag</translation>
    </message>
    <message id="PlanFlagControl_DraggableTip">
        <source>Flags without comments can be moved with the mouse.</source>
        <translation>Flags without comments can be moved with the mouse.</translation>
    </message>
    <message id="DrawingCanvasVM_CommentLabelWithName">
        <source>Insert comment for "{0}" with plan position</source>
        <translation>Insert comment for "{0}" with plan position</translation>
    </message>
    <message id="DrawingCanvasVM_CommentLabelDefault">
        <source>Insert comment with plan position</source>
        <translation>Insert comment with plan position</translation>
    </message>
    <message id="DrawingCanvasVM_ZoneNeedsThreeCorners">
        <source>Trigger zones must have at least three corners.</source>
        <translation>Trigger zones must have at least three corners.</translation>
    </message>
    <message id="DrawingCanvasVM_InvalidZoneTitle">
        <source>Invalid trigger zone</source>
        <translation>Invalid trigger zone</translation>
    </message>
    <message id="DrawingCanvasVM_AddCorner">
        <source>Add another corner</source>
        <translation>Add another corner</translation>
    </message>
    <message id="DrawingCanvasVM_DeleteZone">
        <source>Delete trigger zone</source>
        <translation>Delete trigger zone</translation>
    </message>
    <message id="DrawingCanvasVM_ElementNotPlaced">
        <source>This element could not be placed.</source>
        <translation>This element could not be placed.</translation>
    </message>
    <message id="Floor_Drawer">
        <source>Drawer</source>
        <translation>Drawer</translation>
    </message>
    <message id="Floor_UnknownType">
        <source>Unknown Floor Type</source>
        <translation>Unknown Floor Type</translation>
    </message>
    <message id="FloorSelectorViewModel_PlanNotLoaded">
        <source>Plan could not be loaded.</source>
        <translation>Plan could not be loaded.</translation>
    </message>
    <message id="FloorSelectorViewModel_ErrorTitle">
        <source>Error During Plan Import</source>
        <translation>Error During Plan Import</translation>
    </message>
    <message id="FloorSelectorViewModel_CorrectReplacement">
        <source>To replace plans correctly, you should first set the paper size of the current plan.</source>
        <translation>To replace plans correctly, you should first set the paper size of the current plan.</translation>
    </message>
    <message id="FloorSelectorViewModel_CorrectReplacementTitle">
        <source>Warning: Paper size missing</source>
        <translation>Warning: Paper size missing</translation>
    </message>
    <message id="FloorSelectorViewModel_CorrectReplacementReplace">
        <source>Replace anyway</source>
        <translation>Replace anyway</translation>
    </message>
    <message id="FloorSelectorViewModel_CorrectReplacementCancel">
        <source>Cancel (Recommended)</source>
        <translation>Cancel (Recommended)</translation>
    </message>
    <message id="FloorViewModel_Empty">
        <source>(empty)</source>
        <translation>(empty)</translation>
    </message>
    <message id="FloorViewModel_OneElement">
        <source>(1 element)</source>
        <translation>(1 element)</translation>
    </message>
    <message id="FloorViewModel_MultipleElements">
        <source>({0} elements)</source>
        <translation>({0} elements)</translation>
    </message>
    <message id="FloorSelector_Edit_Tooltip">
        <source>Edit floor</source>
        <translation>Edit floor</translation>
    </message>
    <message id="FloorSelector_Floors_Heading">
        <source>Floors</source>
        <translation>Floors</translation>
    </message>
    <message id="FloorSelector_Schemas_Heading">
        <source>Schemas</source>
        <translation>Schemas</translation>
    </message>
    <message id="FloorSelector_Drawer">
        <source>Drawer</source>
        <translation>Drawer</translation>
    </message>
    <message id="DimensionEditor_Lock_Tooltip">
        <source>Keep the aspect ratio</source>
        <translation>Keep the aspect ratio</translation>
    </message>
    <message id="DimensionEditor_Width">
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message id="DimensionEditor_Height">
        <source>Height</source>
        <translation>Height</translation>
    </message>
    <message id="DimensionEditor_Undo">
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message id="DimensionEditor_ResetToPdf">
        <source>PDF size</source>
        <translation>PDF size</translation>
    </message>
    <message id="FloorSizeComparator_Heading">
        <source>Comparison with the other plans</source>
        <translation>Comparison with the other plans</translation>
    </message>
    <message id="FloorSizeComparator_NoComparison">
        <source>No other plan with a paper size to compare with.</source>
        <translation>No other plan with a paper size to compare with.</translation>
    </message>
    <message id="FloorSizeComparator_SizeWarning">
        <source>This size differs greatly from the other plans. Symbols and zones will appear at a different scale.</source>
        <translation>This size differs greatly from the other plans. Symbols and zones will appear at a different scale.</translation>
    </message>
    <message id="PdfPageSelector_Pages">
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message id="PdfPageSelector_PreviousPage">
        <source>Previous page</source>
        <translation>Previous page</translation>
    </message>
    <message id="PdfPageSelector_NextPage">
        <source>Next page</source>
        <translation>Next page</translation>
    </message>
    <message id="PdfPageSelector_RotateLeft">
        <source>Rotate left</source>
        <translation>Rotate left</translation>
    </message>
    <message id="PdfPageSelector_RotateRight">
        <source>Rotate right</source>
        <translation>Rotate right</translation>
    </message>
    <message id="PdfPageSelector_Page">
        <source>Page</source>
        <translation>Page</translation>
    </message>
    <message id="PdfPageSelector_TargetFloor">
        <source>Plan for:</source>
        <translation>Plan for:</translation>
    </message>
    <message id="PdfPageSelector_NoTargetName">
        <source>the unnamed floor</source>
        <translation>the unnamed floor</translation>
    </message>
    <message id="PdfPageSelector_Back">
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message id="PdfPageSelector_Cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="PdfPageSelector_Confirm">
        <source>Use this page</source>
        <translation>Use this page</translation>
    </message>
    <message id="PdfPageSelector_Size">
        <source>Paper size: {0}</source>
        <translation>Paper size: {0}</translation>
    </message>
    <message id="SchemaEditing_EmptyHint">
        <source>There are no schemas yet. Click here to add one.</source>
        <translation>There are no schemas yet. Click here to add one.</translation>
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
        <translation>Paper size</translation>
    </message>
    <message id="FloorEditing_AddFloorAbove_Text">
        <source>Add floor above</source>
        <translation>Add floor above</translation>
    </message>
    <message id="SchemaEditing_AddFloorAbove_Text">
        <source>Add schema above</source>
        <translation>Add schema above</translation>
    </message>
    <message id="FloorEditing_AddFloorBelow_Text">
        <source>Add floor below</source>
        <translation>Add floor below</translation>
    </message>
    <message id="SchemaEditing_AddFloorBelow_Text">
        <source>Add schema below</source>
        <translation>Add schema below</translation>
    </message>
    <message id="FloorEditing_EditSelected_Text">
        <source>Edit floor</source>
        <translation>Edit floor</translation>
    </message>
    <message id="SchemaEditing_EditSelected_Text">
        <source>Edit schema</source>
        <translation>Edit schema</translation>
    </message>
    <message id="FloorEditing_ReplacePlan_ButtonText">
        <source>Replace floor plan</source>
        <translation>Replace floor plan</translation>
    </message>
    <message id="SchemaEditing_ReplacePlan_ButtonText">
        <source>Replace schema plan</source>
        <translation>Replace schema plan</translation>
    </message>
    <message id="FloorEditing_Delete_ButtonText">
        <source>Delete floor</source>
        <translation>Delete floor</translation>
    </message>
    <message id="SchemaEditing_Delete_ButtonText">
        <source>Delete schema</source>
        <translation>Delete schema</translation>
    </message>
    <message id="FloorEditing_InsertPlan_ButtonText">
        <source>Insert floor plan (PDF or PNG)</source>
        <translation>Insert floor plan (PDF or PNG)</translation>
    </message>
    <message id="FloorEditing_DragCaption">
        <source>Load</source>
        <translation>Load</translation>
    </message>
    <message id="SchemaEditing_InsertPlan_ButtonText">
        <source>Insert schema plan (PDF or PNG)</source>
        <translation>Insert schema plan (PDF or PNG)</translation>
    </message>
    <message id="FloorEditing_ConvertToSchemaButton_ButtonText">
        <source>Convert to schema</source>
        <translation>Convert to schema</translation>
    </message>
    <message id="SchemaEditing_ConvertToFloorButton_ButtonText">
        <source>Convert to floor</source>
        <translation>Convert to floor</translation>
    </message>
    <message id="FloorEditing_DeleteConfirm_Text">
        <source>Delete this floor with all its elements? This cannot be undone.</source>
        <translation>Delete this floor with all its elements? This cannot be undone.</translation>
    </message>
    <message id="SchemaEditing_DeleteConfirm_Text">
        <source>Delete this schema with all its elements? This cannot be undone.</source>
        <translation>Delete this schema with all its elements? This cannot be undone.</translation>
    </message>
    <message id="FloorEditing_DeleteConfirm_Title">
        <source>Delete floor</source>
        <translation>Delete floor</translation>
    </message>
    <message id="SchemaEditing_DeleteConfirm_Title">
        <source>Delete schema</source>
        <translation>Delete schema</translation>
    </message>
    <message id="FloorEditing_DeleteConfirm_OkButton_Text">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="FloorEditing_DeleteConfirm_CancelButton_Text">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="FloorEditing_ImageLoadError_Text">
        <source>The dropped picture could not be read.</source>
        <translation>The dropped picture could not be read.</translation>
    </message>
    <message id="FloorEditing_ImageLoadError_Title">
        <source>Picture not loaded</source>
        <translation>Picture not loaded</translation>
    </message>
    <message id="FloorEditingNavigation_FloorTab">
        <source>Floors</source>
        <translation>Floors</translation>
    </message>
    <message id="FloorEditingNavigation_SchemaTab">
        <source>Schemas</source>
        <translation>Schemas</translation>
    </message>
    <message id="FloorEditingNavigation_Title">
        <source>Edit floors and schemas</source>
        <translation>Edit floors and schemas</translation>
    </message>
    <message id="PdfPageViewModel_DisplayName">
        <source>Page {0}</source>
        <translation>Page {0}</translation>
    </message>
    <message id="PdfPageSelector_NoRotation">
        <source>No rotation</source>
        <translation>No rotation</translation>
    </message>
    <message id="PdfPageSelector_WindowTitle">
        <source>Select PDF page - '{0}'</source>
        <translation>Select PDF page - '{0}'</translation>
    </message>
    <message id="PdfPageSelector_UnnamedFloor">
        <source>Unnamed</source>
        <translation>Unnamed</translation>
    </message>
    <message id="FloorSizeComparator_CurrentFloor">
        <source>Current</source>
        <translation>Current</translation>
    </message>
    <message id="FloorSizeComparator_UnnamedFloor">
        <source>Unnamed</source>
        <translation>Unnamed</translation>
    </message>
    <message id="MigrateConfigVM_NoSuggestions">
        <source>(No suggestions)</source>
        <translation>(No suggestions)</translation>
    </message>
    <message id="MigrateConfigVM_OneSuggetion">
        <source>(1 suggestion)</source>
        <translation>(1 suggestion)</translation>
    </message>
    <message id="MigrateConfigVM_N_Suggestions">
        <source>({0} suggestions currently)</source>
        <translation>({0} suggestions currently)</translation>
    </message>
    <message id="CreateBackupVM_ErrorMessage">
        <source>An error occurred while creating the backup.</source>
        <translation>An error occurred while creating the backup.</translation>
    </message>
    <message id="TagRepository_CopySuffix">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="TagRepository_CopySuffixNumbered">
        <source>Copy {0}</source>
        <translation>Copy {0}</translation>
    </message>
    <message id="Visual_QuilletOnlyISO">
        <source>Quillet projects use the international ISO pictograms only.</source>
        <translation>Quillet projects use the international ISO pictograms only.</translation>
    </message>
    <message id="Visual_QuilletOnlyISOTitle">
        <source>ISO pictograms only</source>
        <translation>ISO pictograms only</translation>
    </message>
    <message id="Visual_FileReadOnly">
        <source>The file is read-only. The project is opened in viewer mode.</source>
        <translation>The file is read-only. The project is opened in viewer mode.</translation>
    </message>
    <message id="Visual_FileReadOnlyTitle">
        <source>Read-only file</source>
        <translation>Read-only file</translation>
    </message>
    <message id="Visual_FolderReadOnly">
        <source>The folder of the file is read-only. The project is opened in viewer mode.</source>
        <translation>The folder of the file is read-only. The project is opened in viewer mode.</translation>
    </message>
    <message id="Visual_FolderReadOnlyTitle">
        <source>Read-only folder</source>
        <translation>Read-only folder</translation>
    </message>
    <message id="Visual_ElementsLeftOutTitle">
        <source>Not all elements loaded</source>
        <translation>Not all elements loaded</translation>
    </message>
    <message id="Visual_ElementsLeftOut">
        <source>{0} plan elements of this project could not be loaded and are not shown. They stay in the project file unchanged.</source>
        <translation>{0} plan elements of this project could not be loaded and are not shown. They stay in the project file unchanged.</translation>
    </message>
    <message id="Visual_ElementsLeftOutTypeMissing">
        <source>{0} of them: their element type is missing from the project or damaged.</source>
        <translation>{0} of them: their element type is missing from the project or damaged.</translation>
    </message>
    <message id="Visual_ElementsLeftOutUnreadable">
        <source>{0} of them: their own data is damaged.</source>
        <translation>{0} of them: their own data is damaged.</translation>
    </message>
    <message id="Visual_FileReadOnly_Message">
        <source>The project file is read-only. Changes cannot be saved. Please close {0} and check the file's write permissions.</source>
        <translation>The project file is read-only. Changes cannot be saved. Please close {0} and check the file's write permissions.</translation>
    </message>
    <message id="Visual_FileReadOnly_Title">
        <source>File is read-only</source>
        <translation>File is read-only</translation>
    </message>
    <message id="Visual_FileWriteError_Title">
        <source>Changes not saved</source>
        <translation>Changes not saved</translation>
    </message>
    <message id="Visual_FileWriteError_Message">
        <source>A change could not be written to the project file. Cause: {0}</source>
        <translation>A change could not be written to the project file. Cause: {0}</translation>
    </message>
    <message id="WriteFailureCause_Busy">
        <source>The project file is locked by another operation.</source>
        <translation>The project file is locked by another operation.</translation>
    </message>
    <message id="WriteFailureCause_NoMemory">
        <source>There is not enough memory.</source>
        <translation>There is not enough memory.</translation>
    </message>
    <message id="WriteFailureCause_ReadOnly">
        <source>The project file is read-only.</source>
        <translation>The project file is read-only.</translation>
    </message>
    <message id="WriteFailureCause_DiskError">
        <source>The disk reported an error while writing.</source>
        <translation>The disk reported an error while writing.</translation>
    </message>
    <message id="WriteFailureCause_Damaged">
        <source>The project file is damaged.</source>
        <translation>The project file is damaged.</translation>
    </message>
    <message id="WriteFailureCause_DiskFull">
        <source>The disk is full.</source>
        <translation>The disk is full.</translation>
    </message>
    <message id="WriteFailureCause_CannotOpen">
        <source>The project file or its folder cannot be written to.</source>
        <translation>The project file or its folder cannot be written to.</translation>
    </message>
    <message id="WriteFailureCause_Constraint">
        <source>The change does not fit the project's data.</source>
        <translation>The change does not fit the project's data.</translation>
    </message>
    <message id="WriteFailureCause_Other">
        <source>The database reported error {0}.</source>
        <translation>The database reported error {0}.</translation>
    </message>
    <message id="Visual_UnsupportedChanges">
        <source>This file was changed by another application. If you continue, data may be lost or shown incorrectly.</source>
        <translation>This file was changed by another application. If you continue, data may be lost or shown incorrectly.</translation>
    </message>
    <message id="Visual_UnsupportedChangesTitle">
        <source>Unsupported changes</source>
        <translation>Unsupported changes</translation>
    </message>
    <message id="Visual_ContinueButton">
        <source>Continue</source>
        <translation>Continue</translation>
    </message>
    <message id="Visual_BackButton">
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message id="Visual_ProjectLocked">
        <source>The project is locked because it is already open (possibly on another computer) or was not closed properly. Only unlock it when you are sure it is not open anywhere else.</source>
        <translation>The project is locked because it is already open (possibly on another computer) or was not closed properly. Only unlock it when you are sure it is not open anywhere else.</translation>
    </message>
    <message id="Visual_ProjectLockedTitle">
        <source>Project locked</source>
        <translation>Project locked</translation>
    </message>
    <message id="Visual_UnlockButton">
        <source>Unlock</source>
        <translation>Unlock</translation>
    </message>
    <message id="Visual_ProjectUnlocked">
        <source>The project has been unlocked and will now be opened.</source>
        <translation>The project has been unlocked and will now be opened.</translation>
    </message>
    <message id="Visual_ProjectUnlockedTitle">
        <source>Project unlocked</source>
        <translation>Project unlocked</translation>
    </message>
    <message id="Visual_UnlockError">
        <source>The project could not be unlocked. The lock file could not be deleted.</source>
        <translation>The project could not be unlocked. The lock file could not be deleted.</translation>
    </message>
    <message id="Visual_UnlockErrorTitle">
        <source>Unlock failed</source>
        <translation>Unlock failed</translation>
    </message>
    <message id="Visual_DatabaseNewerVersion">
        <source>This project was created with a newer version. Please update the application.</source>
        <translation>This project was created with a newer version. Please update the application.</translation>
    </message>
    <message id="Visual_DatabaseGeneralError">
        <source>The file is not a valid project file.</source>
        <translation>The file is not a valid project file.</translation>
    </message>
    <message id="Visual_OpenError">
        <source>An error occurred while opening the project.</source>
        <translation>An error occurred while opening the project.</translation>
    </message>
    <message id="Visual_OpenErrorWithCause">
        <source>An error occurred while opening the project. Cause: {0}</source>
        <translation>An error occurred while opening the project. Cause: {0}</translation>
    </message>
    <message id="Visual_OpenErrorTitle">
        <source>Error while opening</source>
        <translation>Error while opening</translation>
    </message>
    <message id="Visual_DatabaseMigrationNotPossible">
        <source>The read-only project has an older format and cannot be updated.</source>
        <translation>The read-only project has an older format and cannot be updated.</translation>
    </message>
    <message id="Visual_DatabaseFileNotFound">
        <source>The project file was not found.</source>
        <translation>The project file was not found.</translation>
    </message>
    <message id="Visual_DatabaseContainsUnsupportedFeatures">
        <source>The project contains features this version does not support. Please update the application.</source>
        <translation>The project contains features this version does not support. Please update the application.</translation>
    </message>
    <message id="Visual_CorruptFile">
        <source>The project file is damaged and cannot be opened.</source>
        <translation>The project file is damaged and cannot be opened.</translation>
    </message>
    <message id="Visual_CorruptFileWithBackup">
        <source>The project file is damaged and cannot be opened. It was left as it is. The newest backup beside it: {0}</source>
        <translation>The project file is damaged and cannot be opened. It was left as it is. The newest backup beside it: {0}</translation>
    </message>
    <message id="Visual_FileWriteError_FileGone">
        <source>the project file was moved or deleted, or its folder was removed</source>
        <translation>the project file was moved or deleted, or its folder was removed</translation>
    </message>
    <message id="Visual_FileWriteError_FolderReadOnly">
        <source>the folder of the project file is write-protected</source>
        <translation>the folder of the project file is write-protected</translation>
    </message>
    <message id="Visual_CorruptFileTitle">
        <source>Damaged file</source>
        <translation>Damaged file</translation>
    </message>
    <message id="Visual_QuilletFileWrongType">
        <source>This file is a Quillet project and cannot be opened as a regular project.</source>
        <translation>This file is a Quillet project and cannot be opened as a regular project.</translation>
    </message>
    <message id="Visual_RegularFileWrongType">
        <source>This file is a regular project and cannot be opened as a Quillet project.</source>
        <translation>This file is a regular project and cannot be opened as a Quillet project.</translation>
    </message>
    <message id="Visual_WrongProjectTypeTitle">
        <source>Wrong project type</source>
        <translation>Wrong project type</translation>
    </message>
    <message id="DataGrid_DefaultRowGroupHeaderPropertyNameAlternative">
        <source>Item</source>
        <translation>Item</translation>
    </message>
    <message id="Visual_ConfigAccessDenied">
        <source>Access to the configuration file was denied.</source>
        <translation>Access to the configuration file was denied.</translation>
    </message>
    <message id="Visual_ConfigNotFound">
        <source>The configuration file was not found: </source>
        <translation>The configuration file was not found: </translation>
    </message>
    <message id="Visual_ConfigGeneralError">
        <source>The configuration file could not be read.</source>
        <translation>The configuration file could not be read.</translation>
    </message>
    <message id="ContinuationPage_Continue">
        <source>Continue</source>
        <translation>Continue</translation>
    </message>
    <message id="AcceptFirstRunDisclaimer_Title">
        <source>Disclaimer</source>
        <translation>Disclaimer</translation>
    </message>
    <message id="WelcomeView_Title">
        <source>Welcome</source>
        <translation>Welcome</translation>
    </message>
    <message id="MainWindow_ClosingMessage">
        <source>Do you want to close the project and quit the application?</source>
        <translation>Do you want to close the project and quit the application?</translation>
    </message>
    <message id="MainWindow_ClosingTitle">
        <source>Quit application</source>
        <translation>Quit application</translation>
    </message>
    <message id="MainWindow_ClosingConfirm">
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message id="MainWindow_UpdateInstalling">
        <source>The update is being downloaded and checked. The package installer opens next and vanrik closes.</source>
        <translation>The update is being downloaded and checked. The package installer opens next and vanrik closes.</translation>
    </message>
    <message id="App_SettingsResetMessage">
        <source>Your settings could not be read and have been reset. Your projects are not affected.</source>
        <translation>Your settings could not be read and have been reset. Your projects are not affected.</translation>
    </message>
    <message id="App_SettingsResetTitle">
        <source>Settings reset</source>
        <translation>Settings reset</translation>
    </message>
    <message id="OpenProjectHelper_AlreadyOpenMessage">
        <source>This project is already open in another window.</source>
        <translation>This project is already open in another window.</translation>
    </message>
    <message id="OpenProjectHelper_AlreadyOpenTitle">
        <source>Project already open</source>
        <translation>Project already open</translation>
    </message>
    <message id="QtMessageBoxService_DefaultTitle">
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message id="QtMessageBoxService_Ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="QtMessageBoxService_Cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="SelectedColorPicker_Red">
        <source>Red</source>
        <translation>Red</translation>
    </message>
    <message id="SelectedColorPicker_DarkRed">
        <source>Dark red</source>
        <translation>Dark red</translation>
    </message>
    <message id="SelectedColorPicker_Black">
        <source>Black</source>
        <translation>Black</translation>
    </message>
    <message id="SelectedColorPicker_Green">
        <source>Green</source>
        <translation>Green</translation>
    </message>
    <message id="SelectedColorPicker_Yellow">
        <source>Yellow</source>
        <translation>Yellow</translation>
    </message>
    <message id="SelectedColorPicker_Blue">
        <source>Blue</source>
        <translation>Blue</translation>
    </message>
    <message id="SelectedColorPicker_Orange">
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message id="SelectedColorPicker_White">
        <source>White</source>
        <translation>White</translation>
    </message>
    <message id="SelectedColorPicker_Other">
        <source>Other</source>
        <translation>Other</translation>
    </message>
    <message id="ColorPickerButton_DialogTitle">
        <source>Choose a colour</source>
        <translation>Choose a colour</translation>
    </message>
    <message id="ColorPickerButton_MoreColors">
        <source>More colours…</source>
        <translation>More colours…</translation>
    </message>
    <message id="FilterSearchbar_Box_DefaultPlaceholderText">
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message id="TextFieldButtons_Clear">
        <source>Clear text</source>
        <translation>Clear text</translation>
    </message>
    <message id="ScannerButton_Scan">
        <source>Scan a code with the camera</source>
        <translation>Scan a code with the camera</translation>
    </message>
    <message id="ScannerButton_WebViewUnavailable">
        <source>The camera view is not available.</source>
        <translation>The camera view is not available.</translation>
    </message>
    <message id="SearchResult_ToProject">
        <source>To Project</source>
        <translation>To Project</translation>
    </message>
    <message id="FindControl_Placeholder">
        <source>Search (Ctrl+F)</source>
        <translation>Search (Ctrl+F)</translation>
    </message>
    <message id="FindControl_WarmingUp">
        <source>Preparing the search by meaning</source>
        <translation>Preparing the search by meaning</translation>
    </message>
    <message id="FindControl_SemanticHit">
        <source>Found by meaning</source>
        <translation>Found by meaning</translation>
    </message>
    <message id="FindControl_NoResult">
        <source>Nothing in this project matches your search.</source>
        <translation>Nothing in this project matches your search.</translation>
    </message>
    <message id="FindControl_NoResult_Title">
        <source>No results</source>
        <translation>No results</translation>
    </message>
    <message id="FindControl_ScannerNoResult">
        <source>No element in this project has the scanned code.</source>
        <translation>No element in this project has the scanned code.</translation>
    </message>
    <message id="FindControl_ScannerNoResult_Title">
        <source>Code not found</source>
        <translation>Code not found</translation>
    </message>
    <message id="VanrikProgressBar_Text">
        <source>Please wait…</source>
        <translation>Please wait…</translation>
    </message>
    <message id="VanrikProgressBar_BoosterTop">
        <source>Large project – this takes a moment.</source>
        <translation>Large project – this takes a moment.</translation>
    </message>
    <message id="VanrikProgressBar_BoosterBottom">
        <source>Please wait…</source>
        <translation>Please wait…</translation>
    </message>
    <message id="VanrikProgressBar_Cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="SysRequirements_Remote_Desktop_Info">
        <source>vanrik is running in a remote session (remote desktop); display and speed may suffer.</source>
        <translation>vanrik is running in a remote session (remote desktop); display and speed may suffer.</translation>
    </message>
    <message id="SysRequirements_Memory_Detailed">
        <source>This computer has less memory than recommended (at least 8 GB).</source>
        <translation>This computer has less memory than recommended (at least 8 GB).</translation>
    </message>
    <message id="SysRequirements_Available_Memory">
        <source>Installed memory: {0} GB</source>
        <translation>Installed memory: {0} GB</translation>
    </message>
    <message id="SysRequirements_OS_Version_Detailed">
        <source>This version of the operating system is not supported.</source>
        <translation>This version of the operating system is not supported.</translation>
    </message>
    <message id="SysRequirements_OS_Version_Number">
        <source>Operating system version: {0}</source>
        <translation>Operating system version: {0}</translation>
    </message>
    <message id="SysRequirements_Windows_Server_Detailed">
        <source>vanrik is running on a server edition of the operating system.</source>
        <translation>vanrik is running on a server edition of the operating system.</translation>
    </message>
    <message id="SysRequirements_Windows_Server_Info">
        <source>Server editions are not supported.</source>
        <translation>Server editions are not supported.</translation>
    </message>
    <message id="DragAndDrop_Insert">
        <source>Insert</source>
        <translation>Insert</translation>
    </message>
    <message id="DragAndDrop_SelectPosition">
        <source>Choose position</source>
        <translation>Choose position</translation>
    </message>
    <message id="DragAndDrop_Move">
        <source>Move</source>
        <translation>Move</translation>
    </message>
    <message id="PinManager_ShortcutDescription">
        <source>vanrik – plan fire control matrices</source>
        <translation>vanrik – plan fire control matrices</translation>
    </message>
    <message id="VanrikFileSavePicker_SaveFailedTitle">
        <source>Saving failed</source>
        <translation>Saving failed</translation>
    </message>
    <message id="VanrikFileSavePicker_SaveFailed">
        <source>The file could not be saved:
{0}</source>
        <translation>The file could not be saved:
{0}</translation>
    </message>
    <message id="ExportSaveFlow_CompanyLogoUnreadable">
        <source>The company logo could not be identified. Choose another picture under Settings › Creator › Logo.</source>
        <translation>The company logo could not be identified. Choose another picture under Settings › Creator › Logo.</translation>
    </message>
    <message id="ProjectJournalEntryViewModel_LastChanged">
        <source>Last modified: {0:g}</source>
        <translation>Last modified: {0:g}</translation>
    </message>
    <message id="ProjectViewVM_ProjectNotFound">
        <source>This project was not found.</source>
        <translation>This project was not found.</translation>
    </message>
    <message id="ProjectOpenService_ErrorTitle">
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message id="ProjectViewVM_ErrorTitle">
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message id="ProjectViewVM_FileLocked">
        <source>Could not open project, file is locked. Is the project already open?</source>
        <translation>Could not open project, file is locked. Is the project already open?</translation>
    </message>
    <message id="ProjectViewVM_CannotOpen">
        <source>Could not open project.</source>
        <translation>Could not open project.</translation>
    </message>
    <message id="ProjectViewVM_IconChoiceTitle">
        <source>Set primary symbols</source>
        <translation>Set primary symbols</translation>
    </message>
    <message id="ProjectViewVM_IconChoiceMessage">
        <source>Which symbols will you primarily use in this project?

Hidden symbols can be shown at any time in the element library.</source>
        <translation>Which symbols will you primarily use in this project?

Hidden symbols can be shown at any time in the element library.</translation>
    </message>
    <message id="ProjectViewVM_IconChoiceSwiss">
        <source>Symbols for Switzerland</source>
        <translation>Symbols for Switzerland</translation>
    </message>
    <message id="ProjectViewVM_IconChoiceISO">
        <source>ISO-based symbols</source>
        <translation>ISO-based symbols</translation>
    </message>
    <message id="ProjectViewVM_CannotOverwrite">
        <source>Could not overwrite existing file.</source>
        <translation>Could not overwrite existing file.</translation>
    </message>
    <message id="ProjectViewVM_CreateErrorTitle">
        <source>Error creating project.</source>
        <translation>Error creating project.</translation>
    </message>
    <message id="ProjectViewVM_TitleFull">
        <source>vanrik - Manage Projects</source>
        <translation>vanrik - Manage Projects</translation>
    </message>
    <message id="ProjectView_DragCaption">
        <source>Open project</source>
        <translation>Open project</translation>
    </message>
    <message id="ProjectView_NewProjectFileNameSuffix">
        <source> project</source>
        <translation> project</translation>
    </message>
    <message id="ProjectView_NewQuilletSuggestedFileName">
        <source>vanrik Quillet project</source>
        <translation>vanrik Quillet project</translation>
    </message>
    <message id="ProjectView_CreateButtonText">
        <source>Create</source>
        <translation>Create</translation>
    </message>
    <message id="ProjectView_FileCannotBeOpenedMessage">
        <source>This file cannot be opened.</source>
        <translation>This file cannot be opened.</translation>
    </message>
    <message id="ProjectView_FolderNotFoundMessage">
        <source>The project's folder was not found. The project is removed from the list.</source>
        <translation>The project's folder was not found. The project is removed from the list.</translation>
    </message>
    <message id="ProjectView_FolderNotFoundTitle">
        <source>Folder not found</source>
        <translation>Folder not found</translation>
    </message>
    <message id="ProjectView_RecentProjects">
        <source>Recent projects</source>
        <translation>Recent projects</translation>
    </message>
    <message id="ProjectView_NoRecentProjects">
        <source>No projects yet. Create a new project or drop a project file here.</source>
        <translation>No projects yet. Create a new project or drop a project file here.</translation>
    </message>
    <message id="ProjectView_Open">
        <source>Open project …</source>
        <translation>Open project …</translation>
    </message>
    <message id="ProjectView_OpenReadOnly">
        <source>Open read-only …</source>
        <translation>Open read-only …</translation>
    </message>
    <message id="ProjectView_NewProject">
        <source>New project</source>
        <translation>New project</translation>
    </message>
    <message id="ProjectView_NewQuilletProject">
        <source>New Quillet project</source>
        <translation>New Quillet project</translation>
    </message>
    <message id="ProjectView_Help">
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message id="ProjectView_EntryOpen">
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message id="ProjectView_EntryOpenReadOnly">
        <source>Open read-only</source>
        <translation>Open read-only</translation>
    </message>
    <message id="ProjectView_EntryOpenFolder">
        <source>Open folder</source>
        <translation>Open folder</translation>
    </message>
    <message id="ProjectView_EntryRemove">
        <source>Remove from list</source>
        <translation>Remove from list</translation>
    </message>
    <message id="ProjectView_ReopenOffer">
        <source>Last opened – continue working?</source>
        <translation>Last opened – continue working?</translation>
    </message>
    <message id="ProjectView_ReopenDecline">
        <source>No, thanks</source>
        <translation>No, thanks</translation>
    </message>
    <message id="ProjectView_CommentsTeaching">
        <source>Comments files are imported in the open project through the main menu. Open the matching project first.</source>
        <translation>Comments files are imported in the open project through the main menu. Open the matching project first.</translation>
    </message>
    <message id="ProjectView_SystemRequirementsTitle">
        <source>System requirements</source>
        <translation>System requirements</translation>
    </message>
    <message id="DisclaimerView_WindowTitle">
        <source>Disclaimer</source>
        <translation>Disclaimer</translation>
    </message>
    <message id="DisclaimerView_Title">
        <source>Please confirm before opening</source>
        <translation>Please confirm before opening</translation>
    </message>
    <message id="DisclaimerView_Text">
        <source>vanrik supports you in planning fire control matrices. You as the planner remain responsible for the correctness and completeness of the plan, for meeting the applicable standards and regulations and for checking the documents produced. Check every control matrix before handing it on. More information is in the online help.</source>
        <translation>vanrik supports you in planning fire control matrices. You as the planner remain responsible for the correctness and completeness of the plan, for meeting the applicable standards and regulations and for checking the documents produced. Check every control matrix before handing it on. More information is in the online help.</translation>
    </message>
    <message id="DisclaimerView_Help">
        <source>Open the online help</source>
        <translation>Open the online help</translation>
    </message>
    <message id="DisclaimerView_Accept">
        <source>Understood and accepted</source>
        <translation>Understood and accepted</translation>
    </message>
    <message id="DisclaimerView_Decline">
        <source>Decline</source>
        <translation>Decline</translation>
    </message>
    <message id="AcceptFirstRunDisclaimer_Text">
        <source>Before you use vanrik, please read and accept this notice.

vanrik is a tool for fire-protection professionals. It replaces neither the professional review nor the coordination with authorities and experts. No liability is accepted for damage arising from faulty or incomplete plans. Your projects are stored as files on your computer; back them up regularly.</source>
        <translation>Before you use vanrik, please read and accept this notice.

vanrik is a tool for fire-protection professionals. It replaces neither the professional review nor the coordination with authorities and experts. No liability is accepted for damage arising from faulty or incomplete plans. Your projects are stored as files on your computer; back them up regularly.</translation>
    </message>
    <message id="AcceptFirstRunDisclaimer_Accept">
        <source>Accept</source>
        <translation>Accept</translation>
    </message>
    <message id="AcceptFirstRunDisclaimer_Decline">
        <source>Decline and quit</source>
        <translation>Decline and quit</translation>
    </message>
    <message id="AcceptFirstRunDisclaimer_CopySelection">
        <source>Copy selection</source>
        <translation>Copy selection</translation>
    </message>
    <message id="AcceptFirstRunDisclaimer_CopyAll">
        <source>Copy all</source>
        <translation>Copy all</translation>
    </message>
    <message id="WelcomeView_WindowTitle">
        <source>vanrik - Welcome</source>
        <translation>vanrik - Welcome</translation>
    </message>
    <message id="WelcomeView_Text">
        <source>Plan the fire control of your buildings: sensors and actuators on floor plans, their connections and the finished control matrix. With an account you get news and help right in the application.</source>
        <translation>Plan the fire control of your buildings: sensors and actuators on floor plans, their connections and the finished control matrix. With an account you get news and help right in the application.</translation>
    </message>
    <message id="WelcomeView_SignIn">
        <source>Sign in</source>
        <translation>Sign in</translation>
    </message>
    <message id="WelcomeView_Continue">
        <source>Continue without signing in</source>
        <translation>Continue without signing in</translation>
    </message>
    <message id="WindowConfig_FloorEditingTitle">
        <source>Edit floors</source>
        <translation>Edit floors</translation>
    </message>
    <message id="AuxWindow_ConfigMigration_Title">
        <source>Migrate configuration</source>
        <translation>Migrate configuration</translation>
    </message>
    <message id="MigrateConfiguration_Intro">
        <source>Bring this project's element types up to date with the catalogue, step by step.</source>
        <translation>Bring this project's element types up to date with the catalogue, step by step.</translation>
    </message>
    <message id="MigrateConfiguration_Step1">
        <source>1. Rename categories</source>
        <translation>1. Rename categories</translation>
    </message>
    <message id="MigrateConfiguration_Step1Text">
        <source>These categories still carry the names of an earlier catalogue.</source>
        <translation>These categories still carry the names of an earlier catalogue.</translation>
    </message>
    <message id="MigrateConfiguration_Step2">
        <source>2. Take over simple changes</source>
        <translation>2. Take over simple changes</translation>
    </message>
    <message id="MigrateConfiguration_Step2Text">
        <source>New element types and small changes of texts can be taken over at once.</source>
        <translation>New element types and small changes of texts can be taken over at once.</translation>
    </message>
    <message id="MigrateConfiguration_Step3">
        <source>3. Review the other changes</source>
        <translation>3. Review the other changes</translation>
    </message>
    <message id="MigrateConfiguration_Step3Text">
        <source>Take over or ignore each change of the catalogue.</source>
        <translation>Take over or ignore each change of the catalogue.</translation>
    </message>
    <message id="MigrateConfiguration_Step4">
        <source>4. Delete unused categories</source>
        <translation>4. Delete unused categories</translation>
    </message>
    <message id="MigrateConfiguration_Step4Text">
        <source>No element type and no system uses these categories any more.</source>
        <translation>No element type and no system uses these categories any more.</translation>
    </message>
    <message id="MigrateConfiguration_NoRenames">
        <source>No category needs a new name.</source>
        <translation>No category needs a new name.</translation>
    </message>
    <message id="MigrateConfiguration_NoEasySuggestions">
        <source>No simple changes are open.</source>
        <translation>No simple changes are open.</translation>
    </message>
    <message id="MigrateConfiguration_NoSuggestions">
        <source>The element types match the catalogue.</source>
        <translation>The element types match the catalogue.</translation>
    </message>
    <message id="MigrateConfiguration_NoDeletions">
        <source>No category is unused.</source>
        <translation>No category is unused.</translation>
    </message>
    <message id="MigrateConfiguration_ApplyAllEasy">
        <source>Take over all simple changes</source>
        <translation>Take over all simple changes</translation>
    </message>
    <message id="MigrateConfiguration_NextStep">
        <source>Next step</source>
        <translation>Next step</translation>
    </message>
    <message id="MigrateConfiguration_Refresh">
        <source>Compute the suggestions again</source>
        <translation>Compute the suggestions again</translation>
    </message>
    <message id="MigrateConfiguration_Close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="MigrateConfiguration_Apply">
        <source>Take over</source>
        <translation>Take over</translation>
    </message>
    <message id="MigrateConfiguration_Ignore">
        <source>Ignore</source>
        <translation>Ignore</translation>
    </message>
    <message id="MigrateConfiguration_Rename">
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
    <message id="MigrateConfiguration_Delete">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="MigrateConfiguration_Applied">
        <source>Taken over</source>
        <translation>Taken over</translation>
    </message>
    <message id="MigrateConfiguration_Ignored">
        <source>Ignored</source>
        <translation>Ignored</translation>
    </message>
    <message id="MigrateConfiguration_Renamed">
        <source>Renamed</source>
        <translation>Renamed</translation>
    </message>
    <message id="MigrateConfiguration_Deleted">
        <source>Deleted</source>
        <translation>Deleted</translation>
    </message>
    <message id="MigrateConfiguration_NewType">
        <source>New element type</source>
        <translation>New element type</translation>
    </message>
    <message id="MigrateConfiguration_RenamedType">
        <source>Renamed</source>
        <translation>Renamed</translation>
    </message>
    <message id="MigrateConfiguration_Existing">
        <source>In the project</source>
        <translation>In the project</translation>
    </message>
    <message id="MigrateConfiguration_Updated">
        <source>In the catalogue</source>
        <translation>In the catalogue</translation>
    </message>
    <message id="MigrateConfiguration_Icon">
        <source>Icon</source>
        <translation>Icon</translation>
    </message>
    <message id="MigrateConfiguration_Abbreviation">
        <source>Abbreviation</source>
        <translation>Abbreviation</translation>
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
        <translation>Water-bearing</translation>
    </message>
    <message id="MigrateConfiguration_Category">
        <source>Category</source>
        <translation>Category</translation>
    </message>
    <message id="MigrateConfiguration_DefaultAlarmState">
        <source>Default alarm state</source>
        <translation>Default alarm state</translation>
    </message>
    <message id="MigrateConfiguration_Wiring">
        <source>Default connection</source>
        <translation>Default connection</translation>
    </message>
    <message id="MigrateConfiguration_DetectorType">
        <source>Detector type</source>
        <translation>Detector type</translation>
    </message>
    <message id="MigrateConfiguration_InfoText">
        <source>Info text</source>
        <translation>Info text</translation>
    </message>
    <message id="MigrateConfiguration_Yes">
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message id="MigrateConfiguration_No">
        <source>No</source>
        <translation>No</translation>
    </message>
    <message id="WindowConfig_TestDataGeneratorTitle">
        <source>Test-Data-Generator</source>
        <translation>Test-Data-Generator</translation>
    </message>
    <message id="WindowConfig_DocumentationTitle">
        <source>Documentation Generation</source>
        <translation>Documentation Generation</translation>
    </message>
    <message id="WindowConfig_GalleryTitle">
        <source>Gallery</source>
        <translation>Gallery</translation>
    </message>
    <message id="GalleryVM_SortCategoriesTitle">
        <source>Re-sort categories</source>
        <translation>Re-sort categories</translation>
    </message>
    <message id="GalleryVM_SortCategoriesConfirm">
        <source>Do you want to sort the categories alphabetically? The current sorting will be lost.</source>
        <translation>Do you want to sort the categories alphabetically? The current sorting will be lost.</translation>
    </message>
    <message id="GalleryVM_SortButton">
        <source>Sort</source>
        <translation>Sort</translation>
    </message>
    <message id="GalleryVM_CancelButton">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="CreatePlanElementVM_Insert">
        <source>Insert</source>
        <translation>Insert</translation>
    </message>
    <message id="CreatePlanElementVM_Save">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="CreatePlanElementVM_NoImageError">
        <source>Please select an image or create one using the symbol toolkit.</source>
        <translation>Please select an image or create one using the symbol toolkit.</translation>
    </message>
    <message id="CreatePlanElement_Title">
        <source>Element type</source>
        <translation>Element type</translation>
    </message>
    <message id="CreatePlanElement_Abbreviation">
        <source>Abbreviation</source>
        <translation>Abbreviation</translation>
    </message>
    <message id="CreatePlanElement_ActuatorKind">
        <source>Actuator (controlled installation)</source>
        <translation>Actuator (controlled installation)</translation>
    </message>
    <message id="CreatePlanElement_SensorKind">
        <source>Sensor (detector or trigger)</source>
        <translation>Sensor (detector or trigger)</translation>
    </message>
    <message id="CreatePlanElement_Cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="CreatePlanElement_Category">
        <source>Category</source>
        <translation>Category</translation>
    </message>
    <message id="CreatePlanElement_DefaultAlarmText">
        <source>Default alarm state</source>
        <translation>Default alarm state</translation>
    </message>
    <message id="CreatePlanElement_DetectorType">
        <source>Detector type</source>
        <translation>Detector type</translation>
    </message>
    <message id="CreatePlanElement_Global">
        <source>Global (acts on the whole building)</source>
        <translation>Global (acts on the whole building)</translation>
    </message>
    <message id="CreatePlanElement_NotGlobal">
        <source>Local (acts only where it is placed)</source>
        <translation>Local (acts only where it is placed)</translation>
    </message>
    <message id="CreatePlanElement_InfoText">
        <source>Info text</source>
        <translation>Info text</translation>
    </message>
    <message id="CreatePlanElement_Name">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="CreatePlanElement_NoCategory">
        <source>(no category)</source>
        <translation>(no category)</translation>
    </message>
    <message id="CreatePlanElement_NoImage">
        <source>No image yet</source>
        <translation>No image yet</translation>
    </message>
    <message id="CreatePlanElement_PickImage">
        <source>Choose image…</source>
        <translation>Choose image…</translation>
    </message>
    <message id="CreatePlanElement_Pictogram">
        <source>Symbol toolkit…</source>
        <translation>Symbol toolkit…</translation>
    </message>
    <message id="CreatePlanElement_WaterRelated">
        <source>Water related</source>
        <translation>Water related</translation>
    </message>
    <message id="CreatePlanElement_WiringType">
        <source>Default wiring</source>
        <translation>Default wiring</translation>
    </message>
    <message id="FavoritesList_Title">
        <source>Favourites</source>
        <translation>Favourites</translation>
    </message>
    <message id="FavoritesList_Count">
        <source>%1 favourites</source>
        <translation>%1 favourites</translation>
    </message>
    <message id="FavoritesList_Empty">
        <source>No element is marked as favourite yet.</source>
        <translation>No element is marked as favourite yet.</translation>
    </message>
    <message id="FavoritesList_Open">
        <source>Open properties</source>
        <translation>Open properties</translation>
    </message>
    <message id="FavoritesList_Remove">
        <source>Remove from favourites</source>
        <translation>Remove from favourites</translation>
    </message>
    <message id="FavoritesList_Select">
        <source>Select on the plan</source>
        <translation>Select on the plan</translation>
    </message>
    <message id="FavoritesList_Sort">
        <source>Sort</source>
        <translation>Sort</translation>
    </message>
    <message id="FavoritesList_SortType">
        <source>By type</source>
        <translation>By type</translation>
    </message>
    <message id="FavoritesList_SortFloor">
        <source>By floor</source>
        <translation>By floor</translation>
    </message>
    <message id="FavoritesList_SortRoom">
        <source>By room</source>
        <translation>By room</translation>
    </message>
    <message id="FavoritesList_SortNumber">
        <source>By number</source>
        <translation>By number</translation>
    </message>
    <message id="Gallery_TitleActuator">
        <source>Actuator types</source>
        <translation>Actuator types</translation>
    </message>
    <message id="Gallery_TitleSensor">
        <source>Sensor types</source>
        <translation>Sensor types</translation>
    </message>
    <message id="Gallery_TitleCategory">
        <source>Actuator categories</source>
        <translation>Actuator categories</translation>
    </message>
    <message id="Gallery_TabActuators">
        <source>Actuators</source>
        <translation>Actuators</translation>
    </message>
    <message id="Gallery_TabSensors">
        <source>Sensors</source>
        <translation>Sensors</translation>
    </message>
    <message id="Gallery_TabCategories">
        <source>Categories</source>
        <translation>Categories</translation>
    </message>
    <message id="Gallery_Abbreviation">
        <source>Abbreviation</source>
        <translation>Abbreviation</translation>
    </message>
    <message id="Gallery_Add">
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message id="Gallery_AddCategoryTitle">
        <source>New category</source>
        <translation>New category</translation>
    </message>
    <message id="Gallery_AddCategoryConfirm">
        <source>Create</source>
        <translation>Create</translation>
    </message>
    <message id="Gallery_AddCategoryCancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="Gallery_AddRemove">
        <source>Add to or remove from project</source>
        <translation>Add to or remove from project</translation>
    </message>
    <message id="Gallery_AddToProject">
        <source>Add to project</source>
        <translation>Add to project</translation>
    </message>
    <message id="Gallery_RemoveFromProject">
        <source>Remove from project</source>
        <translation>Remove from project</translation>
    </message>
    <message id="Gallery_CannotDeleteCategory">
        <source>Only a category without actuator types and without systems can be deleted.</source>
        <translation>Only a category without actuator types and without systems can be deleted.</translation>
    </message>
    <message id="Gallery_Category">
        <source>Category</source>
        <translation>Category</translation>
    </message>
    <message id="Gallery_CategoryName">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="Gallery_CategoryVisible">
        <source>Visible in the project</source>
        <translation>Visible in the project</translation>
    </message>
    <message id="Gallery_CopySymbol">
        <source>Copy symbol</source>
        <translation>Copy symbol</translation>
    </message>
    <message id="Gallery_SaveSymbol">
        <source>Save symbol…</source>
        <translation>Save symbol…</translation>
    </message>
    <message id="Gallery_DefaultAlarmState">
        <source>Default alarm state</source>
        <translation>Default alarm state</translation>
    </message>
    <message id="Gallery_Delete">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="Gallery_DeleteCategory">
        <source>Delete category</source>
        <translation>Delete category</translation>
    </message>
    <message id="Gallery_DeleteTypeTitle">
        <source>Delete element type</source>
        <translation>Delete element type</translation>
    </message>
    <message id="Gallery_DeleteTypeMessage">
        <source>The element type is hidden and no longer offered. Elements of this type stay in the project. You can restore it later.</source>
        <translation>The element type is hidden and no longer offered. Elements of this type stay in the project. You can restore it later.</translation>
    </message>
    <message id="Gallery_DeleteTypeConfirm">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="Gallery_DeletedBanner">
        <source>This element type has been deleted.</source>
        <translation>This element type has been deleted.</translation>
    </message>
    <message id="Gallery_HiddenCategoryBanner">
        <source>The category of this type is hidden; the type is not offered in the project.</source>
        <translation>The category of this type is hidden; the type is not offered in the project.</translation>
    </message>
    <message id="Gallery_DetectorType">
        <source>Detector type</source>
        <translation>Detector type</translation>
    </message>
    <message id="Gallery_DragSymbol">
        <source>Drag the symbol into a folder or document</source>
        <translation>Drag the symbol into a folder or document</translation>
    </message>
    <message id="Gallery_Duplicate">
        <source>Duplicate</source>
        <translation>Duplicate</translation>
    </message>
    <message id="Gallery_Edit">
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message id="Gallery_Filter">
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message id="Gallery_Global">
        <source>Global</source>
        <translation>Global</translation>
    </message>
    <message id="Gallery_NotGlobal">
        <source>Local</source>
        <translation>Local</translation>
    </message>
    <message id="Gallery_InProject">
        <source>Offered in this project</source>
        <translation>Offered in this project</translation>
    </message>
    <message id="Gallery_Migration">
        <source>Catalogue updates</source>
        <translation>Catalogue updates</translation>
    </message>
    <message id="Gallery_NoCategory">
        <source>No category</source>
        <translation>No category</translation>
    </message>
    <message id="Gallery_NoSystems">
        <source>No system uses this category.</source>
        <translation>No system uses this category.</translation>
    </message>
    <message id="Gallery_SystemsCount">
        <source>Systems with this category: %1</source>
        <translation>Systems with this category: %1</translation>
    </message>
    <message id="Gallery_Restore">
        <source>Restore</source>
        <translation>Restore</translation>
    </message>
    <message id="Gallery_ShowDeleted">
        <source>Show deleted</source>
        <translation>Show deleted</translation>
    </message>
    <message id="Gallery_ShowInList">
        <source>Show in list</source>
        <translation>Show in list</translation>
    </message>
    <message id="Gallery_SortCategories">
        <source>Sort A–Z</source>
        <translation>Sort A–Z</translation>
    </message>
    <message id="Gallery_TypeDeleted">
        <source>Deleted</source>
        <translation>Deleted</translation>
    </message>
    <message id="Gallery_WaterRelated">
        <source>Water related</source>
        <translation>Water related</translation>
    </message>
    <message id="Gallery_WiringType">
        <source>Default wiring</source>
        <translation>Default wiring</translation>
    </message>
    <message id="WindowConfig_ZonePropertiesTitle">
        <source>Zone properties</source>
        <translation>Zone properties</translation>
    </message>
    <message id="WindowConfig_ElementPropertiesTitle">
        <source>Element properties</source>
        <translation>Element properties</translation>
    </message>
    <message id="WindowConfig_AllCommentsTitle">
        <source>Comments</source>
        <translation>Comments</translation>
    </message>
    <message id="WindowConfig_SystemPropertiesTitle">
        <source>System properties</source>
        <translation>System properties</translation>
    </message>
    <message id="WindowConfig_SettingsTitle">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="MainMenu_Edit">
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message id="MainMenu_Cut">
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message id="MainMenu_Copy">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="MainMenu_Paste">
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message id="MainMenu_FloorEditing">
        <source>Edit floors and plans</source>
        <translation>Edit floors and plans</translation>
    </message>
    <message id="MainMenu_FloorEditingQuillet">
        <source>Edit floors</source>
        <translation>Edit floors</translation>
    </message>
    <message id="MainMenu_Properties">
        <source>Properties</source>
        <translation>Properties</translation>
    </message>
    <message id="MainMenu_Favorite">
        <source>Favourite</source>
        <translation>Favourite</translation>
    </message>
    <message id="MainMenu_Connect">
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message id="MainMenu_MoveToDrawer">
        <source>Move to drawer</source>
        <translation>Move to drawer</translation>
    </message>
    <message id="MainMenu_Delete">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="MainMenu_Insert">
        <source>Insert</source>
        <translation>Insert</translation>
    </message>
    <message id="MainMenu_InsertActuator">
        <source>Actuator</source>
        <translation>Actuator</translation>
    </message>
    <message id="MainMenu_InsertActuatorQuillet">
        <source>Control</source>
        <translation>Control</translation>
    </message>
    <message id="MainMenu_InsertSensor">
        <source>Sensor</source>
        <translation>Sensor</translation>
    </message>
    <message id="MainMenu_InsertZone">
        <source>Zone</source>
        <translation>Zone</translation>
    </message>
    <message id="MainMenu_NewElementType">
        <source>New element type</source>
        <translation>New element type</translation>
    </message>
    <message id="MainMenu_View">
        <source>View</source>
        <translation>View</translation>
    </message>
    <message id="MainMenu_Find">
        <source>Find</source>
        <translation>Find</translation>
    </message>
    <message id="MainMenu_Systems">
        <source>Systems</source>
        <translation>Systems</translation>
    </message>
    <message id="MainMenu_Gallery">
        <source>Gallery</source>
        <translation>Gallery</translation>
    </message>
    <message id="MainMenu_Comments">
        <source>Comments</source>
        <translation>Comments</translation>
    </message>
    <message id="MainMenu_Drawer">
        <source>Drawer</source>
        <translation>Drawer</translation>
    </message>
    <message id="MainMenu_SensorList">
        <source>Sensor list</source>
        <translation>Sensor list</translation>
    </message>
    <message id="MainMenu_ActuatorList">
        <source>Actuator list</source>
        <translation>Actuator list</translation>
    </message>
    <message id="MainMenu_ZoneList">
        <source>Zone list</source>
        <translation>Zone list</translation>
    </message>
    <message id="MainMenu_FavoritesList">
        <source>Favourites</source>
        <translation>Favourites</translation>
    </message>
    <message id="MainMenu_ElementLabels">
        <source>Element labels</source>
        <translation>Element labels</translation>
    </message>
    <message id="MainMenu_ZoneLabels">
        <source>Zone labels</source>
        <translation>Zone labels</translation>
    </message>
    <message id="MainMenu_OptimizedPlans">
        <source>Optimised plans</source>
        <translation>Optimised plans</translation>
    </message>
    <message id="MainMenu_ZoneLegend">
        <source>Zone legend</source>
        <translation>Zone legend</translation>
    </message>
    <message id="MainMenu_CommentCounts">
        <source>Comment counts</source>
        <translation>Comment counts</translation>
    </message>
    <message id="MainMenu_NavigationButtons">
        <source>Navigation buttons</source>
        <translation>Navigation buttons</translation>
    </message>
    <message id="MainMenu_PlanFlags">
        <source>Plan flags</source>
        <translation>Plan flags</translation>
    </message>
    <message id="MainMenu_ResolvedPlanFlags">
        <source>Resolved plan flags</source>
        <translation>Resolved plan flags</translation>
    </message>
    <message id="MainMenu_FocusOnSelection">
        <source>Show selection</source>
        <translation>Show selection</translation>
    </message>
    <message id="MainMenu_DeselectAll">
        <source>Clear selection</source>
        <translation>Clear selection</translation>
    </message>
    <message id="MainMenu_ImportExport">
        <source>Import and export</source>
        <translation>Import and export</translation>
    </message>
    <message id="MainMenu_Export">
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message id="MainMenu_ExportQuillet">
        <source>Export matrix</source>
        <translation>Export matrix</translation>
    </message>
    <message id="MainMenu_ExportPdf">
        <source>Export as PDF</source>
        <translation>Export as PDF</translation>
    </message>
    <message id="MainMenu_ExportComments">
        <source>Export comments</source>
        <translation>Export comments</translation>
    </message>
    <message id="MainMenu_CommentsKeyMissing">
        <source>This installation has no key for the comments exchange, so no comments file can be written. Ask your administrator for the key.</source>
        <translation>This installation has no key for the comments exchange, so no comments file can be written. Ask your administrator for the key.</translation>
    </message>
    <message id="MainMenu_ImportLists">
        <source>Import lists</source>
        <translation>Import lists</translation>
    </message>
    <message id="MainMenu_ImportComments">
        <source>Import comments</source>
        <translation>Import comments</translation>
    </message>
    <message id="MainMenu_Developer">
        <source>Developer</source>
        <translation>Developer</translation>
    </message>
    <message id="MainMenu_DocuGen">
        <source>Documentation generator</source>
        <translation>Documentation generator</translation>
    </message>
    <message id="MainMenu_TestDataGenerator">
        <source>Test data generator</source>
        <translation>Test data generator</translation>
    </message>
    <message id="MainMenu_CommentFileTypeLabel">
        <source>Vanrik comments</source>
        <translation>Vanrik comments</translation>
    </message>
    <message id="MainMenuVM_CommentFileSaved">
        <source>Comment file saved.</source>
        <translation>Comment file saved.</translation>
    </message>
    <message id="MainMenuVM_SuccessTitle">
        <source>Success</source>
        <translation>Success</translation>
    </message>
    <message id="MainMenuVM_OpenFolder">
        <source>Open folder</source>
        <translation>Open folder</translation>
    </message>
    <message id="MainMenuVM_Close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="BackstageView_Settings">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="BackstageView_Help">
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message id="BackstageView_ReleaseNotes">
        <source>What's new</source>
        <translation>What's new</translation>
    </message>
    <message id="BackstageView_OnlineHelp">
        <source>Online help</source>
        <translation>Online help</translation>
    </message>
    <message id="BackstageView_NewProjectGuide">
        <source>New-project guide</source>
        <translation>New-project guide</translation>
    </message>
    <message id="BackstageView_Support">
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message id="BackstageView_About">
        <source>About vanrik</source>
        <translation>About vanrik</translation>
    </message>
    <message id="BackstageView_ProjectProperties">
        <source>Project properties</source>
        <translation>Project properties</translation>
    </message>
    <message id="BackstageView_CloseProject">
        <source>Close project</source>
        <translation>Close project</translation>
    </message>
    <message id="BackstageView_CloseApplication">
        <source>Close vanrik</source>
        <translation>Close vanrik</translation>
    </message>
    <message id="BackstageView_SavingHelpTitle">
        <source>Saving is automatic</source>
        <translation>Saving is automatic</translation>
    </message>
    <message id="BackstageView_SavingHelpText">
        <source>Every change is written to the project file at once. There is no save button, and nothing is lost when the program closes.</source>
        <translation>Every change is written to the project file at once. There is no save button, and nothing is lost when the program closes.</translation>
    </message>
    <message id="BackstageView_SavingHelpDismiss">
        <source>Got it, don't show again</source>
        <translation>Got it, don't show again</translation>
    </message>
    <message id="BackstageView_ViewerMode">
        <source>This project is open read-only in viewer mode. Changes and backups are not possible.</source>
        <translation>This project is open read-only in viewer mode. Changes and backups are not possible.</translation>
    </message>
    <message id="CreateBackup_Heading">
        <source>Backup</source>
        <translation>Backup</translation>
    </message>
    <message id="CreateBackup_Hint">
        <source>Make a copy of the project file as it is now.</source>
        <translation>Make a copy of the project file as it is now.</translation>
    </message>
    <message id="CreateBackup_Create">
        <source>Create backup</source>
        <translation>Create backup</translation>
    </message>
    <message id="CreateBackup_Success">
        <source>The backup was created.</source>
        <translation>The backup was created.</translation>
    </message>
    <message id="CreateBackup_OpenFolder">
        <source>Open the backup folder</source>
        <translation>Open the backup folder</translation>
    </message>
    <message id="InfoPanel_CallBack">
        <source>Ask for a call back</source>
        <translation>Ask for a call back</translation>
    </message>
    <message id="InfoPanel_CallBackNotConfigured">
        <source>No contact address is configured for call-back requests.</source>
        <translation>No contact address is configured for call-back requests.</translation>
    </message>
    <message id="UnconfiguredLink_NoWebAddress">
        <source>No address of the web site is configured.</source>
        <translation>No address of the web site is configured.</translation>
    </message>
    <message id="Visual_Project">
        <source>Project</source>
        <translation>Project</translation>
    </message>
    <message id="Visual_Support">
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message id="Visual_Help">
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message id="Visual_Settings">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="Visual_ExitMode">
        <source>Leave this mode (Enter)</source>
        <translation>Leave this mode (Enter)</translation>
    </message>
    <message id="NavigationArea_MoveLeft">
        <source>Move the plan left</source>
        <translation>Move the plan left</translation>
    </message>
    <message id="NavigationArea_MoveUp">
        <source>Move the plan up</source>
        <translation>Move the plan up</translation>
    </message>
    <message id="NavigationArea_MoveDown">
        <source>Move the plan down</source>
        <translation>Move the plan down</translation>
    </message>
    <message id="NavigationArea_MoveRight">
        <source>Move the plan right</source>
        <translation>Move the plan right</translation>
    </message>
    <message id="NavigationArea_ZoomIn">
        <source>Zoom in</source>
        <translation>Zoom in</translation>
    </message>
    <message id="NavigationArea_ZoomOut">
        <source>Zoom out</source>
        <translation>Zoom out</translation>
    </message>
    <message id="Help_AddingZone">
        <source>Click on the plan to place the first corner of the new zone.</source>
        <translation>Click on the plan to place the first corner of the new zone.</translation>
    </message>
    <message id="Help_AddingCorner">
        <source>Click to add the next corner, or hold Shift and click to draw a rectangle.</source>
        <translation>Click to add the next corner, or hold Shift and click to draw a rectangle.</translation>
    </message>
    <message id="Help_AddingSecondCorner">
        <source>Keep adding corners; click the first corner or press Enter to close the zone.</source>
        <translation>Keep adding corners; click the first corner or press Enter to close the zone.</translation>
    </message>
    <message id="Help_Connecting_Sensor">
        <source>Click the actuators that the sensor's alarm state "{0}" triggers. Press Enter when done.</source>
        <translation>Click the actuators that the sensor's alarm state "{0}" triggers. Press Enter when done.</translation>
    </message>
    <message id="Help_Connecting_Actuator">
        <source>Click the sensors that trigger the actuator's alarm state "{0}". Press Enter when done.</source>
        <translation>Click the sensors that trigger the actuator's alarm state "{0}". Press Enter when done.</translation>
    </message>
    <message id="Help_SelectingZones">
        <source>Click the zones to combine with the selected zone.</source>
        <translation>Click the zones to combine with the selected zone.</translation>
    </message>
    <message id="Help_ConnectingToSystem">
        <source>Click the elements to connect to the system "{0}".</source>
        <translation>Click the elements to connect to the system "{0}".</translation>
    </message>
    <message id="Visual_ZoneDeletedUndo">
        <source>The zone "{0}" was deleted.</source>
        <translation>The zone "{0}" was deleted.</translation>
    </message>
    <message id="Visual_ZoneDeletedUndoButton">
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message id="Visual_DeleteZoneMessage">
        <source>Do you really want to delete the zone?</source>
        <translation>Do you really want to delete the zone?</translation>
    </message>
    <message id="Visual_DeleteZoneManualConnections">
        <source> {0} elements were assigned to it by hand and lose that assignment.</source>
        <translation> {0} elements were assigned to it by hand and lose that assignment.</translation>
    </message>
    <message id="Visual_DeleteZoneTitle">
        <source>Delete zone</source>
        <translation>Delete zone</translation>
    </message>
    <message id="Visual_DeleteZoneDeleteAction">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="Visual_DeleteZoneCancelAction">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="Visual_DeleteElementContent">
        <source>Do you really want to delete the element? Its connections are deleted with it.</source>
        <translation>Do you really want to delete the element? Its connections are deleted with it.</translation>
    </message>
    <message id="Visual_DeleteElementTitle">
        <source>Delete element</source>
        <translation>Delete element</translation>
    </message>
    <message id="Visual_DeleteElementDeleteAction">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="Visual_DeleteElementCancelAction">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="InfoFlyout_Close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="CreatePlanElement_Kind">
        <source>Kind</source>
        <translation>Kind</translation>
    </message>
    <message id="Gallery_CategoryActuators">
        <source>Actuator types of this category</source>
        <translation>Actuator types of this category</translation>
    </message>
    <message id="VanrikSystemVM_NumberOfSensors">
        <source>Number of sensors: </source>
        <translation>Number of sensors: </translation>
    </message>
    <message id="VanrikSystemVM_NumberOfActuators">
        <source>Number of actuators: </source>
        <translation>Number of actuators: </translation>
    </message>
    <message id="VanrikSystemVM_NumberOfPattern">
        <source>Number of trigger patterns: </source>
        <translation>Number of trigger patterns: </translation>
    </message>
    <message id="SidebarVM_SureDeleteSystem">
        <source>Do you want to delete this system? The sensors and actuators that this system contains will not be deleted.</source>
        <translation>Do you want to delete this system? The sensors and actuators that this system contains will not be deleted.</translation>
    </message>
    <message id="SidebarVM_SureDeleteSystemTitle">
        <source>Delete System</source>
        <translation>Delete System</translation>
    </message>
    <message id="SidebarVM_SureMergeSystems">
        <source>Do you want to merge this system with the currently selected system? This means that all sensors and actuators will be added to the selected system.</source>
        <translation>Do you want to merge this system with the currently selected system? This means that all sensors and actuators will be added to the selected system.</translation>
    </message>
    <message id="SidebarVM_SureMergeSystemsTitle">
        <source>Merge Systems</source>
        <translation>Merge Systems</translation>
    </message>
    <message id="DrawerVM_ElementNotPlaced">
        <source>Element could not be placed.</source>
        <translation>Element could not be placed.</translation>
    </message>
    <message id="Drawer_Copy">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="Drawer_Cut">
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message id="Drawer_Delete">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="Drawer_Empty">
        <source>The drawer is empty. Drag elements here to park them.</source>
        <translation>The drawer is empty. Drag elements here to park them.</translation>
    </message>
    <message id="Drawer_Paste">
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message id="Drawer_Properties">
        <source>Properties</source>
        <translation>Properties</translation>
    </message>
    <message id="Sidebar_ActuatorSearchToolTip">
        <source>Search actuators ({0})</source>
        <translation>Search actuators ({0})</translation>
    </message>
    <message id="Sidebar_Actuators">
        <source>Actuators</source>
        <translation>Actuators</translation>
    </message>
    <message id="Sidebar_Name">
        <source>Sidebar</source>
        <translation>Sidebar</translation>
    </message>
    <message id="Sidebar_AddZone">
        <source>Add zone</source>
        <translation>Add zone</translation>
    </message>
    <message id="Sidebar_AssignToSystem">
        <source>Assign to system</source>
        <translation>Assign to system</translation>
    </message>
    <message id="Sidebar_Close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="Sidebar_ConnectAllElements">
        <source>Connect all elements</source>
        <translation>Connect all elements</translation>
    </message>
    <message id="Sidebar_Create">
        <source>Create</source>
        <translation>Create</translation>
    </message>
    <message id="Sidebar_CreateSystem">
        <source>New system</source>
        <translation>New system</translation>
    </message>
    <message id="Sidebar_CreateSystemToolTip">
        <source>Create a new system ({0})</source>
        <translation>Create a new system ({0})</translation>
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
        <translation>Documentation</translation>
    </message>
    <message id="Sidebar_DebugErrorReporting">
        <source>Test error reporting</source>
        <translation>Test error reporting</translation>
    </message>
    <message id="Sidebar_DebugFocusTracker">
        <source>Show focus tracker</source>
        <translation>Show focus tracker</translation>
    </message>
    <message id="Sidebar_DebugViewerMode">
        <source>Viewer mode</source>
        <translation>Viewer mode</translation>
    </message>
    <message id="Sidebar_DeleteSystemMenuItem">
        <source>Delete system</source>
        <translation>Delete system</translation>
    </message>
    <message id="Sidebar_DeleteType">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="Sidebar_DisplayLabel">
        <source>Element labels</source>
        <translation>Element labels</translation>
    </message>
    <message id="Sidebar_DisplayZoneLabel">
        <source>Zone labels</source>
        <translation>Zone labels</translation>
    </message>
    <message id="Sidebar_DuplicateSystem">
        <source>Duplicate system</source>
        <translation>Duplicate system</translation>
    </message>
    <message id="Sidebar_DuplicateType">
        <source>Duplicate</source>
        <translation>Duplicate</translation>
    </message>
    <message id="Sidebar_EditSystem">
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message id="Sidebar_EditType">
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message id="Sidebar_Export">
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message id="Sidebar_FloorEditing">
        <source>Edit floors</source>
        <translation>Edit floors</translation>
    </message>
    <message id="Sidebar_FocusSelection">
        <source>Center selection</source>
        <translation>Center selection</translation>
    </message>
    <message id="Sidebar_Gallery">
        <source>Gallery</source>
        <translation>Gallery</translation>
    </message>
    <message id="Sidebar_GridView">
        <source>Symbols</source>
        <translation>Symbols</translation>
    </message>
    <message id="Sidebar_HideType">
        <source>Remove from project</source>
        <translation>Remove from project</translation>
    </message>
    <message id="Sidebar_IsSubSystem">
        <source>Sub-system</source>
        <translation>Sub-system</translation>
    </message>
    <message id="Sidebar_Layers">
        <source>Layers</source>
        <translation>Layers</translation>
    </message>
    <message id="Sidebar_ListView">
        <source>List</source>
        <translation>List</translation>
    </message>
    <message id="Sidebar_MergeSystems">
        <source>Merge with selected system</source>
        <translation>Merge with selected system</translation>
    </message>
    <message id="SidebarVM_SearchActuators">
        <source>Search actuators</source>
        <translation>Search actuators</translation>
    </message>
    <message id="SidebarVM_SearchSystems">
        <source>Search systems</source>
        <translation>Search systems</translation>
    </message>
    <message id="Sidebar_NewSystemName">
        <source>Name of the system</source>
        <translation>Name of the system</translation>
    </message>
    <message id="Sidebar_NoSystems">
        <source>No systems yet.</source>
        <translation>No systems yet.</translation>
    </message>
    <message id="Sidebar_NoWarnings">
        <source>No warnings.</source>
        <translation>No warnings.</translation>
    </message>
    <message id="Sidebar_OptimizePlans">
        <source>Optimize plans</source>
        <translation>Optimize plans</translation>
    </message>
    <message id="Sidebar_PlaceFlag">
        <source>Place flag</source>
        <translation>Place flag</translation>
    </message>
    <message id="Sidebar_RemoveAllConnections">
        <source>Remove all connections</source>
        <translation>Remove all connections</translation>
    </message>
    <message id="Sidebar_RemoveFromSystem">
        <source>Remove from system</source>
        <translation>Remove from system</translation>
    </message>
    <message id="Sidebar_Sensors">
        <source>Sensors</source>
        <translation>Sensors</translation>
    </message>
    <message id="Sidebar_ShowActuators">
        <source>Actuators</source>
        <translation>Actuators</translation>
    </message>
    <message id="Sidebar_ShowCommentsCount">
        <source>Comment counts</source>
        <translation>Comment counts</translation>
    </message>
    <message id="Sidebar_ShowFlags">
        <source>Flags</source>
        <translation>Flags</translation>
    </message>
    <message id="Sidebar_ShowResolvedFlags">
        <source>Resolved flags</source>
        <translation>Resolved flags</translation>
    </message>
    <message id="Sidebar_ShowSensors">
        <source>Sensors</source>
        <translation>Sensors</translation>
    </message>
    <message id="Sidebar_ShowZoneLegend">
        <source>Zone legend</source>
        <translation>Zone legend</translation>
    </message>
    <message id="Sidebar_ShowZones">
        <source>Zones</source>
        <translation>Zones</translation>
    </message>
    <message id="Sidebar_SystemNameInvalid">
        <source>This name is not possible.</source>
        <translation>This name is not possible.</translation>
    </message>
    <message id="Sidebar_SystemSettings">
        <source>System properties</source>
        <translation>System properties</translation>
    </message>
    <message id="Sidebar_ConnectToSystem">
        <source>Assign elements</source>
        <translation>Assign elements</translation>
    </message>
    <message id="Sidebar_ConnectToSystemToolTip">
        <source>Click elements on the plan to add them to this system or take them out; hold Ctrl to pick several.</source>
        <translation>Click elements on the plan to add them to this system or take them out; hold Ctrl to pick several.</translation>
    </message>
    <message id="Sidebar_SystemInfo">
        <source>Numbers of this system</source>
        <translation>Numbers of this system</translation>
    </message>
    <message id="Sidebar_Systems">
        <source>Systems</source>
        <translation>Systems</translation>
    </message>
    <message id="Sidebar_Warnings">
        <source>Warnings</source>
        <translation>Warnings</translation>
    </message>
    <message id="OrphanElementRule_Sensor_Message">
        <source>Sensor triggers nothing.</source>
        <translation>Sensor triggers nothing.</translation>
    </message>
    <message id="OrphanElementRule_Actuator_Message">
        <source>Actuator does not get triggered.</source>
        <translation>Actuator does not get triggered.</translation>
    </message>
    <message id="OrphanElementRule_QuilletActuator_Message">
        <source>System is not triggered.</source>
        <translation>System is not triggered.</translation>
    </message>
    <message id="OrphanElementRule_AlarmState_Message">
        <source>Alarm state "{0}" is not triggered.</source>
        <translation>Alarm state "{0}" is not triggered.</translation>
    </message>
    <message id="ElementProperties_Message">
        <source>Room property is empty.</source>
        <translation>Room property is empty.</translation>
    </message>
    <message id="ElementPropertiesAlarmStateRule_Message">
        <source>Alarm state is empty</source>
        <translation>Alarm state is empty</translation>
    </message>
    <message id="ActuatorOutside_Message">
        <source>Actuator is in no trigger area</source>
        <translation>Actuator is in no trigger area</translation>
    </message>
    <message id="ActuatorOutside_QuilletMessage">
        <source>System is not in any area</source>
        <translation>System is not in any area</translation>
    </message>
    <message id="ZoneWithoutSensor_Message">
        <source>Trigger area without sensors</source>
        <translation>Trigger area without sensors</translation>
    </message>
    <message id="ElementWithoutSystem_Message">
        <source>This element does not belong to any system.</source>
        <translation>This element does not belong to any system.</translation>
    </message>
    <message id="NameDuplicateRule_Message">
        <source>Duplicate name</source>
        <translation>Duplicate name</translation>
    </message>
    <message id="NameDuplicateZoneRule_Message">
        <source>Duplicate name</source>
        <translation>Duplicate name</translation>
    </message>
    <message id="NoBMZ_Message">
        <source>Project has no {0}.</source>
        <translation>Project has no {0}.</translation>
    </message>
    <message id="NoBMZ_QuilletMessage">
        <source>Project has no BMA.</source>
        <translation>Project has no BMA.</translation>
    </message>
    <message id="ProjectInformation_Message">
        <source>Object name in project properties empty</source>
        <translation>Object name in project properties empty</translation>
    </message>
    <message id="SensorOutside_Message">
        <source>Sensor is in no trigger area.</source>
        <translation>Sensor is in no trigger area.</translation>
    </message>
    <message id="ElementsInDrawerRule_Message">
        <source>{0} elements in drawer</source>
        <translation>{0} elements in drawer</translation>
    </message>
    <message id="ElementsInDrawerRule_MessageOne">
        <source>{0} element in drawer</source>
        <translation>{0} element in drawer</translation>
    </message>
    <message id="SameAlarmStateAbbreviation_Message">
        <source>Alarmstates have the same abbreviation</source>
        <translation>Alarmstates have the same abbreviation</translation>
    </message>
    <message id="CategorylessSystem_Message">
        <source>This system does not have a category</source>
        <translation>This system does not have a category</translation>
    </message>
    <message id="ModifiedDetectorTypeRule_Message">
        <source>Detector type does not match the default detector type</source>
        <translation>Detector type does not match the default detector type</translation>
    </message>
    <message id="ConnectedAutonomousActuatorRule_Message">
        <source>Autonomously triggering actuator was connected.</source>
        <translation>Autonomously triggering actuator was connected.</translation>
    </message>
    <message id="OrphanElementRule_ActionName">
        <source>Set as "Actuator is triggered autonomously".</source>
        <translation>Set as "Actuator is triggered autonomously".</translation>
    </message>
    <message id="ActuatorOutside_ActionName">
        <source>Set as "Actuator is in Outer Area"</source>
        <translation>Set as "Actuator is in Outer Area"</translation>
    </message>
    <message id="ZoneWithoutSensorRule_ActionName">
        <source>Set as "Trigger area without sensor"</source>
        <translation>Set as "Trigger area without sensor"</translation>
    </message>
    <message id="NoBMZ_ActionName">
        <source>Set as "Project without BMZ"</source>
        <translation>Set as "Project without BMZ"</translation>
    </message>
    <message id="SensorOutside_ActionName">
        <source>Sensor is in Outer Area</source>
        <translation>Sensor is in Outer Area</translation>
    </message>
    <message id="ModifiedDetectorTypeRule_ActionName">
        <source>Restore default detector type</source>
        <translation>Restore default detector type</translation>
    </message>
    <message id="ConnectedAutonomousActuatorRule_ActionName">
        <source>Remove autonomous triggering for this actuator</source>
        <translation>Remove autonomous triggering for this actuator</translation>
    </message>
    <message id="ProjectErrorZoneVM_FullNamePrefix">
        <source>Trigger Area </source>
        <translation>Trigger Area </translation>
    </message>
    <message id="ErrorCheckingList_Empty">
        <source>No findings: the project is in order.</source>
        <translation>No findings: the project is in order.</translation>
    </message>
    <message id="ErrorCheckingList_ListName">
        <source>Findings</source>
        <translation>Findings</translation>
    </message>
    <message id="ErrorCheckingList_EmptyZone">
        <source>No findings for this trigger area.</source>
        <translation>No findings for this trigger area.</translation>
    </message>
    <message id="ErrorCheckingList_EmptyElement">
        <source>No findings for this element.</source>
        <translation>No findings for this element.</translation>
    </message>
    <message id="ErrorCheckingList_ZenMode">
        <source>Zen mode</source>
        <translation>Zen mode</translation>
    </message>
    <message id="ErrorCheckingList_ZenSummary">
        <source>Findings hidden (zen mode).</source>
        <translation>Findings hidden (zen mode).</translation>
    </message>
    <message id="SingleWarning_FixableActionPrefix">
        <source>Fix: </source>
        <translation>Fix: </translation>
    </message>
    <message id="SingleWarning_Select">
        <source>Go to element</source>
        <translation>Go to element</translation>
    </message>
    <message id="SingleWarning_Properties">
        <source>Open properties</source>
        <translation>Open properties</translation>
    </message>
    <message id="SingleWarning_Actions">
        <source>Actions</source>
        <translation>Actions</translation>
    </message>
    <message id="SingleWarning_Project">
        <source>Project</source>
        <translation>Project</translation>
    </message>
    <message id="SingleWarning_System">
        <source>System</source>
        <translation>System</translation>
    </message>
    <message id="MatrixExportPageVM_MatrixOptions">
        <source>Matrix options</source>
        <translation>Matrix options</translation>
    </message>
    <message id="MatrixExportPageVM_PruefbuchOptions">
        <source>Inspection book options</source>
        <translation>Inspection book options</translation>
    </message>
    <message id="MatrixExportPageVM_PruefplanOptions">
        <source>Inspection plan options</source>
        <translation>Inspection plan options</translation>
    </message>
    <message id="Export_PreviewDesignWarning">
        <source>Note: Custom designs are not accurately reflected.</source>
        <translation>Note: Custom designs are not accurately reflected.</translation>
    </message>
    <message id="Export_CategorySelection_ContentSummary">
        <source>Contains: {0} direct elements and {1} elements in systems and subsystems</source>
        <translation>Contains: {0} direct elements and {1} elements in systems and subsystems</translation>
    </message>
    <message id="Export_SystemSelection_ContentSummary">
        <source>Contains: {0} direct elements and {1} elements in subsystems</source>
        <translation>Contains: {0} direct elements and {1} elements in subsystems</translation>
    </message>
    <message id="GenerateCSV_Column_Name">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="GenerateCSV_Column_Type">
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message id="GenerateCSV_Column_Product">
        <source>Product</source>
        <translation>Product</translation>
    </message>
    <message id="GenerateCSV_Column_Location">
        <source>Location</source>
        <translation>Location</translation>
    </message>
    <message id="GenerateCSV_Column_PositionInRoom">
        <source>Position in Room</source>
        <translation>Position in Room</translation>
    </message>
    <message id="GenerateCSV_Column_Floor">
        <source>Floor</source>
        <translation>Floor</translation>
    </message>
    <message id="GenerateCSV_Column_SpecialVerification">
        <source>Special Verification Criteria</source>
        <translation>Special Verification Criteria</translation>
    </message>
    <message id="GenerateCSV_Column_AlarmState">
        <source>Alarm State</source>
        <translation>Alarm State</translation>
    </message>
    <message id="GenerateCSV_Column_CouplerLocation">
        <source>Coupler Location</source>
        <translation>Coupler Location</translation>
    </message>
    <message id="GenerateCSV_Column_CouplingPoint">
        <source>Coupling Point</source>
        <translation>Coupling Point</translation>
    </message>
    <message id="GenerateCSV_Column_ASP">
        <source>ASP</source>
        <translation>ASP</translation>
    </message>
    <message id="GenerateCSV_Column_ControlGroup">
        <source>Control Group</source>
        <translation>Control Group</translation>
    </message>
    <message id="GenerateCSV_Column_TransmissionPath">
        <source>Transmission Path</source>
        <translation>Transmission Path</translation>
    </message>
    <message id="GenerateCSV_Column_Connection">
        <source>Connection</source>
        <translation>Connection</translation>
    </message>
    <message id="GenerateCSV_Column_IsOutside">
        <source>Is Outside</source>
        <translation>Is Outside</translation>
    </message>
    <message id="GenerateCSV_Column_CouplerPositionInRoom">
        <source>Coupler Position in Room</source>
        <translation>Coupler Position in Room</translation>
    </message>
    <message id="GenerateCSV_Column_System">
        <source>System</source>
        <translation>System</translation>
    </message>
    <message id="GenerateCSV_Column_Marked">
        <source>Marked</source>
        <translation>Marked</translation>
    </message>
    <message id="GenerateCSV_Column_ExportId">
        <source>ExportId</source>
        <translation>ExportId</translation>
    </message>
    <message id="ExportCSV_FileName_Sensors">
        <source>Sensor list</source>
        <translation>Sensor list</translation>
    </message>
    <message id="ExportCSV_FileName_ActuatorList">
        <source>Actuator list</source>
        <translation>Actuator list</translation>
    </message>
    <message id="ExportCSV_FileName_Connections">
        <source>Connection table</source>
        <translation>Connection table</translation>
    </message>
    <message id="JsonExport_SuggestedFileName">
        <source>Project export</source>
        <translation>Project export</translation>
    </message>
    <message id="ExportCSV_Heading">
        <source>CSV lists</source>
        <translation>CSV lists</translation>
    </message>
    <message id="ExportCSV_Intro">
        <source>Save a list of the project as a CSV file for other programs or for the list import.</source>
        <translation>Save a list of the project as a CSV file for other programs or for the list import.</translation>
    </message>
    <message id="ExportCSV_SensorList">
        <source>Sensor list</source>
        <translation>Sensor list</translation>
    </message>
    <message id="ExportCSV_SensorListHint">
        <source>All sensors with their properties, one row per sensor.</source>
        <translation>All sensors with their properties, one row per sensor.</translation>
    </message>
    <message id="ExportCSV_ActuatorList">
        <source>Actuator list</source>
        <translation>Actuator list</translation>
    </message>
    <message id="ExportCSV_ActuatorListHint">
        <source>All actuators with their properties, one row per actuator.</source>
        <translation>All actuators with their properties, one row per actuator.</translation>
    </message>
    <message id="ExportCSV_Connections">
        <source>Connection table</source>
        <translation>Connection table</translation>
    </message>
    <message id="ExportCSV_ConnectionsHint">
        <source>Sensors in rows, actuators in columns, an X for every direct connection.</source>
        <translation>Sensors in rows, actuators in columns, an X for every direct connection.</translation>
    </message>
    <message id="ExportCSV_Export">
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message id="ExportCSV_Close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="VanrikPreviewWebView_Name">
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message id="VanrikPreviewWebView_Unavailable">
        <source>The preview is not available here.</source>
        <translation>The preview is not available here.</translation>
    </message>
    <message id="CategorySelectionTree_Filter">
        <source>Export selected categories only</source>
        <translation>Export selected categories only</translation>
    </message>
    <message id="CategorySelectionTree_SelectAll">
        <source>All</source>
        <translation>All</translation>
    </message>
    <message id="CategorySelectionTree_SelectNone">
        <source>None</source>
        <translation>None</translation>
    </message>
    <message id="CategorySelectionTree_Invert">
        <source>Invert</source>
        <translation>Invert</translation>
    </message>
    <message id="ExportPage_Heading">
        <source>Matrices and lists</source>
        <translation>Matrices and lists</translation>
    </message>
    <message id="ExportPage_CompleteMatrix">
        <source>Complete matrix</source>
        <translation>Complete matrix</translation>
    </message>
    <message id="ExportPage_ZoneMatrix">
        <source>Zone matrix</source>
        <translation>Zone matrix</translation>
    </message>
    <message id="ExportPage_OverviewMatrix">
        <source>Overview matrix</source>
        <translation>Overview matrix</translation>
    </message>
    <message id="ExportPage_MinimalMatrix">
        <source>Minimal matrix</source>
        <translation>Minimal matrix</translation>
    </message>
    <message id="ExportPage_InspectionBook">
        <source>Inspection book</source>
        <translation>Inspection book</translation>
    </message>
    <message id="ExportPage_InspectionPlan">
        <source>Inspection plan</source>
        <translation>Inspection plan</translation>
    </message>
    <message id="ExportPage_SensorList">
        <source>Sensor list</source>
        <translation>Sensor list</translation>
    </message>
    <message id="ExportPage_ActuatorList">
        <source>Actuator list</source>
        <translation>Actuator list</translation>
    </message>
    <message id="ExportPage_ZoneList">
        <source>Zone list</source>
        <translation>Zone list</translation>
    </message>
    <message id="ExportPage_FavoriteList">
        <source>Favourite list</source>
        <translation>Favourite list</translation>
    </message>
    <message id="ExportPage_OptionsTab">
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message id="ExportPage_PreviewTab">
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message id="ExportPage_Close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="ExportPage_SavePdf">
        <source>Save as PDF</source>
        <translation>Save as PDF</translation>
    </message>
    <message id="ExportPage_Export">
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message id="ExportPage_Version">
        <source>Project version:</source>
        <translation>Project version:</translation>
    </message>
    <message id="ExportPage_SortOrder">
        <source>Order of the actuators:</source>
        <translation>Order of the actuators:</translation>
    </message>
    <message id="ExportPage_ZoneSwitch">
        <source>Export one zone only</source>
        <translation>Export one zone only</translation>
    </message>
    <message id="ExportPage_TakeZone">
        <source>Zone from plan</source>
        <translation>Zone from plan</translation>
    </message>
    <message id="ExportPage_ZoneWithoutSensors">
        <source>The chosen zone holds no sensor.</source>
        <translation>The chosen zone holds no sensor.</translation>
    </message>
    <message id="ExportPage_SensorSwitch">
        <source>Export one sensor only</source>
        <translation>Export one sensor only</translation>
    </message>
    <message id="ExportPage_TakeSensor">
        <source>Sensor from plan</source>
        <translation>Sensor from plan</translation>
    </message>
    <message id="ExportPage_MatrixAsInspection">
        <source>Output as inspection plan</source>
        <translation>Output as inspection plan</translation>
    </message>
    <message id="ExportPage_AggregatedPruefbuch">
        <source>Aggregated inspection book</source>
        <translation>Aggregated inspection book</translation>
    </message>
    <message id="ExportPage_HideUnconnectedSensors">
        <source>Hide sensors that trigger nothing</source>
        <translation>Hide sensors that trigger nothing</translation>
    </message>
    <message id="ExportPage_CategoriesHeading">
        <source>Categories and systems</source>
        <translation>Categories and systems</translation>
    </message>
    <message id="ExportPage_EmptyCategorySelection">
        <source>No category selected: the matrix holds no actuators.</source>
        <translation>No category selected: the matrix holds no actuators.</translation>
    </message>
    <message id="ExportPage_Refresh">
        <source>Refresh the preview</source>
        <translation>Refresh the preview</translation>
    </message>
    <message id="ExportPage_ZoomIn">
        <source>Zoom in</source>
        <translation>Zoom in</translation>
    </message>
    <message id="ExportPage_ZoomOut">
        <source>Zoom out</source>
        <translation>Zoom out</translation>
    </message>
    <message id="ExportQuilletPage_Heading">
        <source>Matrix</source>
        <translation>Matrix</translation>
    </message>
    <message id="ExportQuilletPage_Intro">
        <source>The preview shows the project's matrix. Save it as a PDF.</source>
        <translation>The preview shows the project's matrix. Save it as a PDF.</translation>
    </message>
    <message id="ExportNavigation_Matrix">
        <source>Matrices and lists</source>
        <translation>Matrices and lists</translation>
    </message>
    <message id="ExportNavigation_Quillet">
        <source>Matrix</source>
        <translation>Matrix</translation>
    </message>
    <message id="ExportNavigation_Pdf">
        <source>Plans as PDF</source>
        <translation>Plans as PDF</translation>
    </message>
    <message id="ExportNavigation_Csv">
        <source>CSV lists</source>
        <translation>CSV lists</translation>
    </message>
    <message id="ExportNavigation_Json">
        <source>JSON export</source>
        <translation>JSON export</translation>
    </message>
    <message id="JsonExport_Heading">
        <source>JSON export</source>
        <translation>JSON export</translation>
    </message>
    <message id="JsonExport_Intro">
        <source>Save the whole project (zones, systems, element types, sensors and actuators with their connections) as one JSON document for other programs.</source>
        <translation>Save the whole project (zones, systems, element types, sensors and actuators with their connections) as one JSON document for other programs.</translation>
    </message>
    <message id="JsonExport_Export">
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message id="JsonExport_Close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="ImportViewModel_DuplicatePropertyPrefix">
        <source>This property is also assigned to these columns: </source>
        <translation>This property is also assigned to these columns: </translation>
    </message>
    <message id="ImportViewModel_DuplicatePropertyTitle">
        <source>Property assigned more than once</source>
        <translation>Property assigned more than once</translation>
    </message>
    <message id="ImportViewModel_Ignore">
        <source>--Ignore</source>
        <translation>--Ignore</translation>
    </message>
    <message id="ImportViewModel_SensorType">
        <source>Source type (sensor type)</source>
        <translation>Source type (sensor type)</translation>
    </message>
    <message id="ImportViewModel_ActuatorType">
        <source>Sink type (actuator type)</source>
        <translation>Sink type (actuator type)</translation>
    </message>
    <message id="ImportViewModel_NumberName">
        <source>Number/Name</source>
        <translation>Number/Name</translation>
    </message>
    <message id="ImportViewModel_ProductName">
        <source>Product name</source>
        <translation>Product name</translation>
    </message>
    <message id="ImportViewModel_LocationRoom">
        <source>Location / Room</source>
        <translation>Location / Room</translation>
    </message>
    <message id="ImportViewModel_InvalidSensorTypesPrefix">
        <source>These source types (sensor types) are not valid: </source>
        <translation>These source types (sensor types) are not valid: </translation>
    </message>
    <message id="ImportViewModel_InvalidActuatorTypesPrefix">
        <source>These sink types (actuator types) are not valid: </source>
        <translation>These sink types (actuator types) are not valid: </translation>
    </message>
    <message id="ImportViewModel_UnknownSensorTypeTitle">
        <source>Unknown source type (sensor type)</source>
        <translation>Unknown source type (sensor type)</translation>
    </message>
    <message id="ImportViewModel_UnknownActuatorTypeTitle">
        <source>Unknown sink type (actuator type)</source>
        <translation>Unknown sink type (actuator type)</translation>
    </message>
    <message id="ImportViewModel_UnknownTransmissionPath">
        <source>Unknown transmission path</source>
        <translation>Unknown transmission path</translation>
    </message>
    <message id="ImportViewModel_InvalidTransmissionPathsPrefix">
        <source>These transmission paths are not valid: </source>
        <translation>These transmission paths are not valid: </translation>
    </message>
    <message id="ImportViewModel_UnknownConnection">
        <source>Unknown connection</source>
        <translation>Unknown connection</translation>
    </message>
    <message id="ImportViewModel_InvalidConnectionsPrefix">
        <source>These connections are not valid: </source>
        <translation>These connections are not valid: </translation>
    </message>
    <message id="ImportViewModel_UnknownCouplerPosition">
        <source>Unknown coupler position</source>
        <translation>Unknown coupler position</translation>
    </message>
    <message id="ImportViewModel_InvalidCouplerPositionsPrefix">
        <source>These coupler positions are not valid: </source>
        <translation>These coupler positions are not valid: </translation>
    </message>
    <message id="ImportViewModel_UnknownPosition">
        <source>Unknown position</source>
        <translation>Unknown position</translation>
    </message>
    <message id="ImportViewModel_InvalidPositionsPrefix">
        <source>These positions are not valid: </source>
        <translation>These positions are not valid: </translation>
    </message>
    <message id="ImportViewModel_UnknownBoolean">
        <source>Boolean value was not recognized</source>
        <translation>Boolean value was not recognized</translation>
    </message>
    <message id="ImportViewModel_InvalidBooleansPrefix">
        <source>These boolean values were not recognized: </source>
        <translation>These boolean values were not recognized: </translation>
    </message>
    <message id="ImportViewModel_PreviewingSensors">
        <source>Previewing sensor {0} / {1}</source>
        <translation>Previewing sensor {0} / {1}</translation>
    </message>
    <message id="ImportViewModel_PreviewingActuators">
        <source>Previewing actuator {0} / {1}</source>
        <translation>Previewing actuator {0} / {1}</translation>
    </message>
    <message id="ImportViewModel_ImportingTitleConnections">
        <source>Importing {0} Connections:</source>
        <translation>Importing {0} Connections:</translation>
    </message>
    <message id="ImportViewModel_ImportingTitleSensors">
        <source>Importing {0} Sensors:</source>
        <translation>Importing {0} Sensors:</translation>
    </message>
    <message id="ImportViewModel_ImportingTitleActuators">
        <source>Importing {0} Actuators:</source>
        <translation>Importing {0} Actuators:</translation>
    </message>
    <message id="ImportPage_WindowTitle">
        <source>Import element list</source>
        <translation>Import element list</translation>
    </message>
    <message id="ImportPage_DragCaption">
        <source>Import list</source>
        <translation>Import list</translation>
    </message>
    <message id="ImportPage_KindActuators">
        <source>Sinks (actuators)</source>
        <translation>Sinks (actuators)</translation>
    </message>
    <message id="ImportPage_KindSensors">
        <source>Sources (sensors)</source>
        <translation>Sources (sensors)</translation>
    </message>
    <message id="ImportPage_KindConnections">
        <source>Connection matrix</source>
        <translation>Connection matrix</translation>
    </message>
    <message id="ImportPage_ActuatorsHint">
        <source>Each row of the file describes one sink (actuator). Existing sinks are found by their export id or by type and number and updated; new ones are placed in the drawer.</source>
        <translation>Each row of the file describes one sink (actuator). Existing sinks are found by their export id or by type and number and updated; new ones are placed in the drawer.</translation>
    </message>
    <message id="ImportPage_SensorsHint">
        <source>Each row of the file describes one source (sensor). Existing sources are found by their export id or by type and number and updated; new ones are placed in the drawer.</source>
        <translation>Each row of the file describes one source (sensor). Existing sources are found by their export id or by type and number and updated; new ones are placed in the drawer.</translation>
    </message>
    <message id="ImportPage_ConnectionsHint">
        <source>The first column names the sources, the first row the sinks. A mark in a cell connects both; the connections of every source named are replaced.</source>
        <translation>The first column names the sources, the first row the sinks. A mark in a cell connects both; the connections of every source named are replaced.</translation>
    </message>
    <message id="ImportPage_ChooseFile">
        <source>Choose file…</source>
        <translation>Choose file…</translation>
    </message>
    <message id="ImportPage_DropHint">
        <source>or drop a file here (.csv, .txt)</source>
        <translation>or drop a file here (.csv, .txt)</translation>
    </message>
    <message id="ImportPage_FileError">
        <source>The file could not be read or holds no rows.</source>
        <translation>The file could not be read or holds no rows.</translation>
    </message>
    <message id="ImportViewModel_NotAList">
        <source>The file is not a list: it holds no text that a CSV or TXT list is made of.</source>
        <translation>The file is not a list: it holds no text that a CSV or TXT list is made of.</translation>
    </message>
    <message id="ImportViewModel_FileTooLarge">
        <source>The file is larger than 64 MiB and is not read: a list is far smaller.</source>
        <translation>The file is larger than 64 MiB and is not read: a list is far smaller.</translation>
    </message>
    <message id="ImportViewModel_EmptyFile">
        <source>The file is empty: it holds no header row and no rows.</source>
        <translation>The file is empty: it holds no header row and no rows.</translation>
    </message>
    <message id="ImportViewModel_NoRows">
        <source>The file holds a header row but no rows to import.</source>
        <translation>The file holds a header row but no rows to import.</translation>
    </message>
    <message id="ImportViewModel_NoTypeColumn">
        <source>No column is assigned to “{0}”. Assign it to the column that names the type.</source>
        <translation>No column is assigned to “{0}”. Assign it to the column that names the type.</translation>
    </message>
    <message id="Importer_ReservedSystemName">
        <source>Row {0}: "{1}" is a name the program keeps for itself; it cannot name a system. Nothing was imported.</source>
        <translation>Row {0}: "{1}" is a name the program keeps for itself; it cannot name a system. Nothing was imported.</translation>
    </message>
    <message id="Importer_SystemNameTaken">
        <source>Row {0}: "{1}" already names a tag that is not a system. Nothing was imported.</source>
        <translation>Row {0}: "{1}" already names a tag that is not a system. Nothing was imported.</translation>
    </message>
    <message id="Importer_UnknownValue">
        <source>Row {0}: "{1}" is not a valid value of the column "{2}". Nothing was imported.</source>
        <translation>Row {0}: "{1}" is not a valid value of the column "{2}". Nothing was imported.</translation>
    </message>
    <message id="ImportPage_ImportButton">
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message id="ImportPage_Close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="ImportPage_PreviousRow">
        <source>Previous row</source>
        <translation>Previous row</translation>
    </message>
    <message id="ImportPage_NextRow">
        <source>Next row</source>
        <translation>Next row</translation>
    </message>
    <message id="ImportPage_SensorCount">
        <source>Sources (sensors): {0}</source>
        <translation>Sources (sensors): {0}</translation>
    </message>
    <message id="ImportPage_ActuatorCount">
        <source>Sinks (actuators): {0}</source>
        <translation>Sinks (actuators): {0}</translation>
    </message>
    <message id="ImportPage_LinkCount">
        <source>Connections: {0}</source>
        <translation>Connections: {0}</translation>
    </message>
    <message id="ImportPage_ImportFailed">
        <source>The import stopped: {0}</source>
        <translation>The import stopped: {0}</translation>
    </message>
    <message id="ImportPage_SuccessText">
        <source>The import is complete.</source>
        <translation>The import is complete.</translation>
    </message>
    <message id="ExportSuccess_Text">
        <source>Your document was saved.</source>
        <translation>Your document was saved.</translation>
    </message>
    <message id="ExportSuccess_OpenFile">
        <source>Open file</source>
        <translation>Open file</translation>
    </message>
    <message id="ExportSuccess_OpenFailed">
        <source>The file could not be opened.</source>
        <translation>The file could not be opened.</translation>
    </message>
    <message id="ImportPage_SensorsErrorTitleSingular">
        <source>One source (sensor) cannot be matched</source>
        <translation>One source (sensor) cannot be matched</translation>
    </message>
    <message id="ImportPage_SensorsErrorTitlePlural">
        <source>Several sources (sensors) cannot be matched</source>
        <translation>Several sources (sensors) cannot be matched</translation>
    </message>
    <message id="ImportPage_SensorsDuplicatePrefix">
        <source>These sources (sensors) exist more than once:</source>
        <translation>These sources (sensors) exist more than once:</translation>
    </message>
    <message id="ImportPage_SensorsMissingPrefix">
        <source>These sources (sensors) do not exist:</source>
        <translation>These sources (sensors) do not exist:</translation>
    </message>
    <message id="ImportPage_ActuatorsErrorTitleSingular">
        <source>One sink (actuator) cannot be matched</source>
        <translation>One sink (actuator) cannot be matched</translation>
    </message>
    <message id="ImportPage_ActuatorsErrorTitlePlural">
        <source>Several sinks (actuators) cannot be matched</source>
        <translation>Several sinks (actuators) cannot be matched</translation>
    </message>
    <message id="ImportPage_ActuatorsDuplicatePrefix">
        <source>These sinks (actuators) exist more than once:</source>
        <translation>These sinks (actuators) exist more than once:</translation>
    </message>
    <message id="ImportPage_ActuatorsMissingPrefix">
        <source>These sinks (actuators) do not exist:</source>
        <translation>These sinks (actuators) do not exist:</translation>
    </message>
    <message id="ImportPage_CloseButtonOK">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="VanrikPreviewWebView_LargePdfMessage">
        <source>The table is larger than 190 inches on one side. Some PDF viewers cannot show a page this large; it may need to be scaled down for printing.</source>
        <translation>The table is larger than 190 inches on one side. Some PDF viewers cannot show a page this large; it may need to be scaled down for printing.</translation>
    </message>
    <message id="VanrikPreviewWebView_LargePdfTitle">
        <source>Very large PDF page</source>
        <translation>Very large PDF page</translation>
    </message>
    <message id="TestDataGenerator_SensorsTitle">
        <source>New sources (sensors)</source>
        <translation>New sources (sensors)</translation>
    </message>
    <message id="TestDataGenerator_ActuatorsTitle">
        <source>New sinks (actuators)</source>
        <translation>New sinks (actuators)</translation>
    </message>
    <message id="TestDataGenerator_RandomPlacement">
        <source>Place at random on the first floor (else in the drawer)</source>
        <translation>Place at random on the first floor (else in the drawer)</translation>
    </message>
    <message id="TestDataGenerator_Count">
        <source>Count</source>
        <translation>Count</translation>
    </message>
    <message id="TestDataGenerator_Type">
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message id="TestDataGenerator_WiringType">
        <source>Wiring</source>
        <translation>Wiring</translation>
    </message>
    <message id="TestDataGenerator_ConnectedBy">
        <source>Connected by</source>
        <translation>Connected by</translation>
    </message>
    <message id="TestDataGenerator_KopplerPosition">
        <source>Coupler position</source>
        <translation>Coupler position</translation>
    </message>
    <message id="TestDataGenerator_Position">
        <source>Position in room</source>
        <translation>Position in room</translation>
    </message>
    <message id="TestDataGenerator_IsOutside">
        <source>Outside</source>
        <translation>Outside</translation>
    </message>
    <message id="TestDataGenerator_IsFavorite">
        <source>Favourite</source>
        <translation>Favourite</translation>
    </message>
    <message id="TestDataGenerator_Number">
        <source>Number</source>
        <translation>Number</translation>
    </message>
    <message id="TestDataGenerator_SpecialVerification">
        <source>Special verification</source>
        <translation>Special verification</translation>
    </message>
    <message id="TestDataGenerator_AlarmState">
        <source>Alarm state</source>
        <translation>Alarm state</translation>
    </message>
    <message id="TestDataGenerator_ProductName">
        <source>Product</source>
        <translation>Product</translation>
    </message>
    <message id="TestDataGenerator_LocationInRoom">
        <source>Location</source>
        <translation>Location</translation>
    </message>
    <message id="TestDataGenerator_LocationKoppler">
        <source>Coupler location</source>
        <translation>Coupler location</translation>
    </message>
    <message id="TestDataGenerator_Koppelpunkt">
        <source>Coupling point</source>
        <translation>Coupling point</translation>
    </message>
    <message id="TestDataGenerator_KopplerISP">
        <source>Coupler ISP</source>
        <translation>Coupler ISP</translation>
    </message>
    <message id="TestDataGenerator_KopplerSteuergruppe">
        <source>Control group</source>
        <translation>Control group</translation>
    </message>
    <message id="TestDataGenerator_SystemTitle">
        <source>System</source>
        <translation>System</translation>
    </message>
    <message id="TestDataGenerator_SystemQuestion">
        <source>Part of a system</source>
        <translation>Part of a system</translation>
    </message>
    <message id="TestDataGenerator_Yes">
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message id="TestDataGenerator_No">
        <source>No</source>
        <translation>No</translation>
    </message>
    <message id="TestDataGenerator_SystemName">
        <source>System (empty: random)</source>
        <translation>System (empty: random)</translation>
    </message>
    <message id="TestDataGenerator_SensorSelection">
        <source>Sources (sensors) to connect</source>
        <translation>Sources (sensors) to connect</translation>
    </message>
    <message id="TestDataGenerator_ActuatorSelection">
        <source>Sinks (actuators) to connect</source>
        <translation>Sinks (actuators) to connect</translation>
    </message>
    <message id="TestDataGenerator_Search">
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message id="TestDataGenerator_CheckAll">
        <source>All</source>
        <translation>All</translation>
    </message>
    <message id="TestDataGenerator_UncheckAll">
        <source>None</source>
        <translation>None</translation>
    </message>
    <message id="TestDataGenerator_RandomCheck">
        <source>Random up to target</source>
        <translation>Random up to target</translation>
    </message>
    <message id="TestDataGenerator_RandomTarget">
        <source>Target</source>
        <translation>Target</translation>
    </message>
    <message id="TestDataGenerator_ZonesTitle">
        <source>Zones</source>
        <translation>Zones</translation>
    </message>
    <message id="TestDataGenerator_ZoneWidth">
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message id="TestDataGenerator_ZoneHeight">
        <source>Height</source>
        <translation>Height</translation>
    </message>
    <message id="TestDataGenerator_SeparateZones">
        <source>Separate zones</source>
        <translation>Separate zones</translation>
    </message>
    <message id="TestDataGenerator_AddZones">
        <source>Make zones</source>
        <translation>Make zones</translation>
    </message>
    <message id="TestDataGenerator_Connect">
        <source>Connect selection</source>
        <translation>Connect selection</translation>
    </message>
    <message id="TestDataGenerator_Disconnect">
        <source>Remove all connections</source>
        <translation>Remove all connections</translation>
    </message>
    <message id="TestDataGenerator_Generate">
        <source>Generate</source>
        <translation>Generate</translation>
    </message>
    <message id="TestDataGenerator_FailedTitle">
        <source>Test data</source>
        <translation>Test data</translation>
    </message>
    <message id="TestDataGenerator_Failed">
        <source>That did not work: {0}</source>
        <translation>That did not work: {0}</translation>
    </message>
    <message id="ElementPropertiesViewModel_SpecialPropertiesFull">
        <source>Special properties for verification</source>
        <translation>Special properties for verification</translation>
    </message>
    <message id="ElementPropertiesViewModel_SpecialPropertiesQuillet">
        <source>Special properties</source>
        <translation>Special properties</translation>
    </message>
    <message id="ElementPropertiesViewModel_SensorGlobalFalse">
        <source>Source type (sensor type) does not trigger the default trigger scheme</source>
        <translation>Source type (sensor type) does not trigger the default trigger scheme</translation>
    </message>
    <message id="ElementPropertiesViewModel_SensorGlobalTrue">
        <source>Source type (sensor type) triggers the default trigger scheme</source>
        <translation>Source type (sensor type) triggers the default trigger scheme</translation>
    </message>
    <message id="ElementPropertiesViewModel_ActorGlobalTrue">
        <source>Sink type (actor type) is part of the default trigger scheme</source>
        <translation>Sink type (actor type) is part of the default trigger scheme</translation>
    </message>
    <message id="ElementPropertiesViewModel_ActorGlobalFalse">
        <source>Sink type (actor type) is not part of the default trigger scheme</source>
        <translation>Sink type (actor type) is not part of the default trigger scheme</translation>
    </message>
    <message id="ElementPropertiesWindow_Abbreviation">
        <source>Abbreviation</source>
        <translation>Abbreviation</translation>
    </message>
    <message id="ElementPropertiesWindow_AddAlarmState">
        <source>Add alarm state</source>
        <translation>Add alarm state</translation>
    </message>
    <message id="ElementPropertiesWindow_AddIdentificationCode">
        <source>Scan identification code</source>
        <translation>Scan identification code</translation>
    </message>
    <message id="ElementPropertiesWindow_AlarmState">
        <source>Alarm state</source>
        <translation>Alarm state</translation>
    </message>
    <message id="ElementPropertiesWindow_AlarmStateColor">
        <source>Colour of the alarm state</source>
        <translation>Colour of the alarm state</translation>
    </message>
    <message id="ElementPropertiesWindow_Autonomous">
        <source>Works on its own (autonomous)</source>
        <translation>Works on its own (autonomous)</translation>
    </message>
    <message id="ElementPropertiesWindow_CaptionActuator">
        <source>Sink (actuator)</source>
        <translation>Sink (actuator)</translation>
    </message>
    <message id="ElementPropertiesWindow_CaptionSensor">
        <source>Source (sensor)</source>
        <translation>Source (sensor)</translation>
    </message>
    <message id="ElementPropertiesWindow_CaptionSystem">
        <source>System</source>
        <translation>System</translation>
    </message>
    <message id="ElementPropertiesWindow_ChangedBy">
        <source>%1 last changed by %2 %3</source>
        <translation>%1 last changed by %2 %3</translation>
    </message>
    <message id="ElementPropertiesWindow_Close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="ElementPropertiesWindow_ConnectionKind">
        <source>Connected via</source>
        <translation>Connected via</translation>
    </message>
    <message id="ElementPropertiesWindow_DetectorType">
        <source>Detector type</source>
        <translation>Detector type</translation>
    </message>
    <message id="ElementPropertiesWindow_Favorite">
        <source>Favourite</source>
        <translation>Favourite</translation>
    </message>
    <message id="ElementPropertiesWindow_IdentificationCode">
        <source>Identification code stored</source>
        <translation>Identification code stored</translation>
    </message>
    <message id="ElementPropertiesWindow_IdentificationCodeDuplicate">
        <source>Another element already carries this identification code. The code was not stored.</source>
        <translation>Another element already carries this identification code. The code was not stored.</translation>
    </message>
    <message id="ElementPropertiesWindow_IdentificationCodeDuplicateTitle">
        <source>Code already in use</source>
        <translation>Code already in use</translation>
    </message>
    <message id="ElementPropertiesWindow_IdentificationCodeNotDisplayable">
        <source>The stored code cannot be displayed.</source>
        <translation>The stored code cannot be displayed.</translation>
    </message>
    <message id="ElementPropertiesWindow_Koppelpunkt">
        <source>Coupling point</source>
        <translation>Coupling point</translation>
    </message>
    <message id="ElementPropertiesWindow_KopplerISP">
        <source>Coupler ISP</source>
        <translation>Coupler ISP</translation>
    </message>
    <message id="ElementPropertiesWindow_KopplerPosition">
        <source>Position of the coupler</source>
        <translation>Position of the coupler</translation>
    </message>
    <message id="ElementPropertiesWindow_KopplerSteuergruppe">
        <source>Control group</source>
        <translation>Control group</translation>
    </message>
    <message id="ElementPropertiesWindow_LocationInRoom">
        <source>Room</source>
        <translation>Room</translation>
    </message>
    <message id="ElementPropertiesWindow_LocationKoppler">
        <source>Location of the coupler</source>
        <translation>Location of the coupler</translation>
    </message>
    <message id="ElementPropertiesWindow_ManualZones">
        <source>Assign zones by hand</source>
        <translation>Assign zones by hand</translation>
    </message>
    <message id="ManualZones_ListName">
        <source>Zones of the element</source>
        <translation>Zones of the element</translation>
    </message>
    <message id="ManualZones_UnnamedZone">
        <source>Zone without a name</source>
        <translation>Zone without a name</translation>
    </message>
    <message id="ElementPropertiesWindow_NoSystem">
        <source>No system</source>
        <translation>No system</translation>
    </message>
    <message id="ElementPropertiesWindow_Number">
        <source>Number</source>
        <translation>Number</translation>
    </message>
    <message id="ElementPropertiesWindow_Outside">
        <source>Outside</source>
        <translation>Outside</translation>
    </message>
    <message id="ElementPropertiesWindow_PositionInRoom">
        <source>Position in the room</source>
        <translation>Position in the room</translation>
    </message>
    <message id="ElementPropertiesWindow_ProductName">
        <source>Product</source>
        <translation>Product</translation>
    </message>
    <message id="ElementPropertiesWindow_RemoveAlarmState">
        <source>Remove alarm state</source>
        <translation>Remove alarm state</translation>
    </message>
    <message id="ElementPropertiesWindow_RemoveCode">
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message id="ElementPropertiesWindow_RestoreColor">
        <source>Default colour</source>
        <translation>Default colour</translation>
    </message>
    <message id="ElementPropertiesWindow_Suggestion">
        <source>Same as nearby:</source>
        <translation>Same as nearby:</translation>
    </message>
    <message id="ElementPropertiesWindow_System">
        <source>System</source>
        <translation>System</translation>
    </message>
    <message id="ElementPropertiesWindow_TabComments">
        <source>Comments</source>
        <translation>Comments</translation>
    </message>
    <message id="ElementPropertiesWindow_TabFindings">
        <source>Findings</source>
        <translation>Findings</translation>
    </message>
    <message id="ElementPropertiesWindow_TabGeneral">
        <source>General</source>
        <translation>General</translation>
    </message>
    <message id="ElementPropertiesWindow_TabImages">
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message id="ElementPropertiesWindow_TabPreview">
        <source>Inspection plan</source>
        <translation>Inspection plan</translation>
    </message>
    <message id="ElementPropertiesWindow_TabZones">
        <source>Zones</source>
        <translation>Zones</translation>
    </message>
    <message id="ElementPropertiesWindow_TitleActuator">
        <source>Sink properties</source>
        <translation>Sink properties</translation>
    </message>
    <message id="ElementPropertiesWindow_TitleSensor">
        <source>Source properties</source>
        <translation>Source properties</translation>
    </message>
    <message id="ElementPropertiesWindow_TitleSystem">
        <source>System properties</source>
        <translation>System properties</translation>
    </message>
    <message id="ElementPropertiesWindow_TwoDetector">
        <source>Mark as two-detector dependency</source>
        <translation>Mark as two-detector dependency</translation>
    </message>
    <message id="ElementPropertiesWindow_WiringType">
        <source>Wiring</source>
        <translation>Wiring</translation>
    </message>
    <message id="ImagesList_Add">
        <source>Add image</source>
        <translation>Add image</translation>
    </message>
    <message id="ImagesList_Delete">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="ImagesList_Empty">
        <source>No images yet.</source>
        <translation>No images yet.</translation>
    </message>
    <message id="ImagesList_Restore">
        <source>Restore</source>
        <translation>Restore</translation>
    </message>
    <message id="ItemCommentsList_Add">
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message id="ItemCommentsList_Placeholder">
        <source>Write a comment</source>
        <translation>Write a comment</translation>
    </message>
    <message id="PlanFlagPropertiesWindow_Close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="PlanFlagPropertiesWindow_TabComments">
        <source>Comments</source>
        <translation>Comments</translation>
    </message>
    <message id="PlanFlagPropertiesWindow_TabImages">
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message id="PlanFlagPropertiesWindow_Title">
        <source>Properties</source>
        <translation>Properties</translation>
    </message>
    <message id="SystemPropertiesWindow_Category">
        <source>Category</source>
        <translation>Category</translation>
    </message>
    <message id="SystemPropertiesWindow_Close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="SystemPropertiesWindow_Heading">
        <source>System properties</source>
        <translation>System properties</translation>
    </message>
    <message id="SystemPropertiesWindow_Name">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="SystemPropertiesWindow_NameInvalid">
        <source>This name is not possible or already in use.</source>
        <translation>This name is not possible or already in use.</translation>
    </message>
    <message id="SystemPropertiesWindow_Parent">
        <source>Part of</source>
        <translation>Part of</translation>
    </message>
    <message id="SystemPropertiesWindow_Redo">
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message id="SystemPropertiesWindow_SubSystem">
        <source>Sub-system</source>
        <translation>Sub-system</translation>
    </message>
    <message id="SystemPropertiesWindow_TabComments">
        <source>Comments</source>
        <translation>Comments</translation>
    </message>
    <message id="SystemPropertiesWindow_TabImages">
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message id="SystemPropertiesWindow_TabProperties">
        <source>Properties</source>
        <translation>Properties</translation>
    </message>
    <message id="SystemPropertiesWindow_Title_Text">
        <source>System properties</source>
        <translation>System properties</translation>
    </message>
    <message id="SystemPropertiesWindow_Undo">
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message id="ZonePropertiesWindow_AdditionalDescription">
        <source>Additional description</source>
        <translation>Additional description</translation>
    </message>
    <message id="ZonePropertiesWindow_Close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="ZonePropertiesWindow_Color">
        <source>Colour</source>
        <translation>Colour</translation>
    </message>
    <message id="ZonePropertiesWindow_Description">
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message id="ZonePropertiesWindow_Name">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="ZonePropertiesWindow_Sensorless">
        <source>Zone without sources</source>
        <translation>Zone without sources</translation>
    </message>
    <message id="ZonePropertiesWindow_TabComments">
        <source>Comments and images</source>
        <translation>Comments and images</translation>
    </message>
    <message id="ZonePropertiesWindow_TabGeneral">
        <source>General</source>
        <translation>General</translation>
    </message>
    <message id="ZonePropertiesWindow_TabPreview">
        <source>Inspection book</source>
        <translation>Inspection book</translation>
    </message>
    <message id="ZonePropertiesWindow_Title">
        <source>Zone properties</source>
        <translation>Zone properties</translation>
    </message>
    <message id="ConnectListVM_SearchSinks">
        <source>Search sinks</source>
        <translation>Search sinks</translation>
    </message>
    <message id="ConnectListVM_SearchSources">
        <source>Search sources</source>
        <translation>Search sources</translation>
    </message>
    <message id="ConnectListVM_DeleteTitle">
        <source>Remove all connections</source>
        <translation>Remove all connections</translation>
    </message>
    <message id="ConnectListVM_DeleteSensorConfirm">
        <source>Do you really want to remove all connections for this source (sensor)?</source>
        <translation>Do you really want to remove all connections for this source (sensor)?</translation>
    </message>
    <message id="ConnectListVM_DeleteActorConfirm">
        <source>Do you really want to remove all connections for this sink (actor)?</source>
        <translation>Do you really want to remove all connections for this sink (actor)?</translation>
    </message>
    <message id="ConnectListVM_DeleteButton">
        <source>Remove all</source>
        <translation>Remove all</translation>
    </message>
    <message id="ConnectListVM_CancelButton">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="ConnectListVM_RestoreTitle">
        <source>Reset all connections</source>
        <translation>Reset all connections</translation>
    </message>
    <message id="ConnectListVM_RestoreSensorConfirm">
        <source>Do you really want to reset all connections for this source (sensor) to the default trigger scheme?</source>
        <translation>Do you really want to reset all connections for this source (sensor) to the default trigger scheme?</translation>
    </message>
    <message id="ConnectListVM_RestoreActorConfirm">
        <source>Do you really want to reset all connections for this sink (actor) to the default trigger scheme?</source>
        <translation>Do you really want to reset all connections for this sink (actor) to the default trigger scheme?</translation>
    </message>
    <message id="ConnectListVM_RestoreButton">
        <source>Reset all</source>
        <translation>Reset all</translation>
    </message>
    <message id="ElementPropertiesFlyin_Number">
        <source>Number</source>
        <translation>Number</translation>
    </message>
    <message id="ElementPropertiesFlyin_Favorite">
        <source>Favourite</source>
        <translation>Favourite</translation>
    </message>
    <message id="ElementPropertiesFlyin_Connect">
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message id="ElementPropertiesFlyin_Properties">
        <source>Properties</source>
        <translation>Properties</translation>
    </message>
    <message id="ElementPropertiesFlyin_Comments">
        <source>Comments</source>
        <translation>Comments</translation>
    </message>
    <message id="ElementPropertiesFlyin_Drawer">
        <source>Put into the drawer</source>
        <translation>Put into the drawer</translation>
    </message>
    <message id="ElementPropertiesFlyin_Delete">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="ElementPropertiesFlyin_Sensor">
        <source>Source (sensor)</source>
        <translation>Source (sensor)</translation>
    </message>
    <message id="ElementPropertiesFlyin_Actuator">
        <source>Sink (actuator)</source>
        <translation>Sink (actuator)</translation>
    </message>
    <message id="ElementPropertiesFlyin_ActuatorQuillet">
        <source>System</source>
        <translation>System</translation>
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
        <translation>Description</translation>
    </message>
    <message id="ZonePropertiesFlyin_Color">
        <source>Colour</source>
        <translation>Colour</translation>
    </message>
    <message id="ZonePropertiesFlyin_Combine">
        <source>Combine zones</source>
        <translation>Combine zones</translation>
    </message>
    <message id="ZonePropertiesFlyin_Properties">
        <source>Properties</source>
        <translation>Properties</translation>
    </message>
    <message id="ZonePropertiesFlyin_Comments">
        <source>Comments</source>
        <translation>Comments</translation>
    </message>
    <message id="ZonePropertiesFlyin_Delete">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="ConnectView_Title">
        <source>Connections</source>
        <translation>Connections</translation>
    </message>
    <message id="ConnectView_Close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="ConnectView_AlarmState">
        <source>Alarm state</source>
        <translation>Alarm state</translation>
    </message>
    <message id="ConnectView_Copy">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="ConnectView_CopyTip">
        <source>Remember the connections of this element</source>
        <translation>Remember the connections of this element</translation>
    </message>
    <message id="ConnectView_Replace">
        <source>Replace</source>
        <translation>Replace</translation>
    </message>
    <message id="ConnectView_ReplaceTip">
        <source>Replace the connections with the copied ones</source>
        <translation>Replace the connections with the copied ones</translation>
    </message>
    <message id="ConnectView_Delete">
        <source>Remove all</source>
        <translation>Remove all</translation>
    </message>
    <message id="ConnectView_DeleteTip">
        <source>Remove all connections</source>
        <translation>Remove all connections</translation>
    </message>
    <message id="ConnectView_Restore">
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message id="ConnectView_RestoreTip">
        <source>Reset to the default trigger scheme</source>
        <translation>Reset to the default trigger scheme</translation>
    </message>
    <message id="CommentListVM_TitleGeneral">
        <source>For {0}:</source>
        <translation>For {0}:</translation>
    </message>
    <message id="CommentListVM_TitleZone">
        <source>For trigger zone {0}:</source>
        <translation>For trigger zone {0}:</translation>
    </message>
    <message id="CommentsList_ButtonComment">
        <source>Comment</source>
        <translation>Comment</translation>
    </message>
    <message id="CommentsList_ButtonUpdate">
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message id="CommentsList_FilterOpen">
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message id="CommentsList_FilterAll">
        <source>All</source>
        <translation>All</translation>
    </message>
    <message id="CommentsList_Cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="CommentsList_JumpedInfo">
        <source>The plan shows the comment's position.</source>
        <translation>The plan shows the comment's position.</translation>
    </message>
    <message id="CommentsList_Empty">
        <source>No comments yet.</source>
        <translation>No comments yet.</translation>
    </message>
    <message id="CommentsList_ListName">
        <source>Comments</source>
        <translation>Comments</translation>
    </message>
    <message id="CommentsList_InputPlaceholder">
        <source>Write a comment; Shift+Enter sends it.</source>
        <translation>Write a comment; Shift+Enter sends it.</translation>
    </message>
    <message id="CommentsList_SendFailed">
        <source>The comment could not be saved.</source>
        <translation>The comment could not be saved.</translation>
    </message>
    <message id="CommentsList_LoadFailed">
        <source>The comments could not be loaded.</source>
        <translation>The comments could not be loaded.</translation>
    </message>
    <message id="CommentControl_TitleElement">
        <source>On {0}</source>
        <translation>On {0}</translation>
    </message>
    <message id="CommentControl_TitleZone">
        <source>On trigger zone {0}</source>
        <translation>On trigger zone {0}</translation>
    </message>
    <message id="CommentControl_TitleProject">
        <source>On the project</source>
        <translation>On the project</translation>
    </message>
    <message id="CommentControl_PlanPosition">
        <source>Plan position</source>
        <translation>Plan position</translation>
    </message>
    <message id="CommentControl_PlanPositionFloor">
        <source>Plan: {0}</source>
        <translation>Plan: {0}</translation>
    </message>
    <message id="CommentControl_InvalidPlanPosition">
        <source>Invalid plan position</source>
        <translation>Invalid plan position</translation>
    </message>
    <message id="CommentControl_FloorDeleted">
        <source>The floor of this position has been deleted.</source>
        <translation>The floor of this position has been deleted.</translation>
    </message>
    <message id="CommentControl_Resolved">
        <source>Resolved</source>
        <translation>Resolved</translation>
    </message>
    <message id="CommentControl_Jump">
        <source>Show on the plan</source>
        <translation>Show on the plan</translation>
    </message>
    <message id="CommentControl_Edit">
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message id="CommentControl_Delete">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="CommentControl_DeleteFailed">
        <source>The comment could not be deleted.</source>
        <translation>The comment could not be deleted.</translation>
    </message>
    <message id="CommentControl_JumpFailed">
        <source>The position could not be shown.</source>
        <translation>The position could not be shown.</translation>
    </message>
    <message id="CommentControl_MailFailed">
        <source>No mail program could be opened.</source>
        <translation>No mail program could be opened.</translation>
    </message>
    <message id="PropertiesTableWindow_SensorListTitle">
        <source>Sensor list</source>
        <translation>Sensor list</translation>
    </message>
    <message id="PropertiesTableWindow_ActuatorListTitle">
        <source>Actuator list</source>
        <translation>Actuator list</translation>
    </message>
    <message id="PropertiesTableWindow_ShowOnPlan">
        <source>Show on plan</source>
        <translation>Show on plan</translation>
    </message>
    <message id="PropertiesTableWindow_Properties">
        <source>Properties</source>
        <translation>Properties</translation>
    </message>
    <message id="PropertiesTableWindow_Export">
        <source>Export list</source>
        <translation>Export list</translation>
    </message>
    <message id="PropertiesTableWindow_ElementColumn">
        <source>Element</source>
        <translation>Element</translation>
    </message>
    <message id="PropertiesTableWindow_NumberColumn">
        <source>Number</source>
        <translation>Number</translation>
    </message>
    <message id="PropertiesTableWindow_ProductColumn">
        <source>Product</source>
        <translation>Product</translation>
    </message>
    <message id="PropertiesTableWindow_AlarmStateColumn">
        <source>Alarm state</source>
        <translation>Alarm state</translation>
    </message>
    <message id="PropertiesTableWindow_LocationColumn">
        <source>Location in room</source>
        <translation>Location in room</translation>
    </message>
    <message id="PropertiesTableWindow_PositionColumn">
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message id="PropertiesTableWindow_WiringColumn">
        <source>Wiring</source>
        <translation>Wiring</translation>
    </message>
    <message id="PropertiesTableWindow_SpecialVerificationColumn">
        <source>Special verification</source>
        <translation>Special verification</translation>
    </message>
    <message id="PropertiesTableWindow_SystemColumn">
        <source>System</source>
        <translation>System</translation>
    </message>
    <message id="PropertiesTableWindow_ZonesColumn">
        <source>Zones</source>
        <translation>Zones</translation>
    </message>
    <message id="PropertiesTableWindow_DetectorTypeColumn">
        <source>Detector type</source>
        <translation>Detector type</translation>
    </message>
    <message id="PropertiesTableWindow_ConnectionTypeColumn">
        <source>Connection</source>
        <translation>Connection</translation>
    </message>
    <message id="PropertiesTableWindow_ConnectionDetailsColumn">
        <source>Connection details</source>
        <translation>Connection details</translation>
    </message>
    <message id="PropertiesTableWindow_AddTwoDetectorDependency">
        <source>Add two-detector dependency</source>
        <translation>Add two-detector dependency</translation>
    </message>
    <message id="PropertiesTableWindow_SelectMenuItem">
        <source>Select on plan</source>
        <translation>Select on plan</translation>
    </message>
    <message id="PropertiesTableWindow_MorePropertiesMenuItem">
        <source>More properties</source>
        <translation>More properties</translation>
    </message>
    <message id="ZoneTableWindow_Title">
        <source>Zone list</source>
        <translation>Zone list</translation>
    </message>
    <message id="ZoneTableWindow_RestoreButton">
        <source>Restore deleted zone</source>
        <translation>Restore deleted zone</translation>
    </message>
    <message id="ZoneTableWindow_NameColumn">
        <source>Zone</source>
        <translation>Zone</translation>
    </message>
    <message id="ZoneTableWindow_FloorColumn">
        <source>Floor</source>
        <translation>Floor</translation>
    </message>
    <message id="ZoneTableWindow_DescriptionColumn">
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message id="ZoneTableWindow_SelectMenuItem">
        <source>Select on plan</source>
        <translation>Select on plan</translation>
    </message>
    <message id="ZoneTableWindow_MorePropertiesMenuItem">
        <source>More properties</source>
        <translation>More properties</translation>
    </message>
    <message id="PropertiesTableWindowNavigation_Sensors">
        <source>Sensors</source>
        <translation>Sensors</translation>
    </message>
    <message id="PropertiesTableWindowNavigation_Actuators">
        <source>Actuators</source>
        <translation>Actuators</translation>
    </message>
    <message id="PropertiesTableWindowNavigation_Zones">
        <source>Zones</source>
        <translation>Zones</translation>
    </message>
    <message id="PropertiesTableWindowNavigation_Favorites">
        <source>Favourites</source>
        <translation>Favourites</translation>
    </message>
    <message id="PropertiesTableWindowNavigation_Lists">
        <source>Lists</source>
        <translation>Lists</translation>
    </message>
    <message id="ImportExportComments_FileInvalid">
        <source>File is invalid.</source>
        <translation>File is invalid.</translation>
    </message>
    <message id="ImportExportComments_ErrorOccurred">
        <source>An error occurred: </source>
        <translation>An error occurred: </translation>
    </message>
    <message id="ImportExportComments_FileMismatch">
        <source>This file does not match this project.</source>
        <translation>This file does not match this project.</translation>
    </message>
    <message id="ImportCommentsPage_WindowTitle">
        <source>Import comments</source>
        <translation>Import comments</translation>
    </message>
    <message id="ImportCommentsPage_Intro">
        <source>Choose a comments file (.vanrik-comments) written from this project, or drop it here. You will see what it brings before anything changes.</source>
        <translation>Choose a comments file (.vanrik-comments) written from this project, or drop it here. You will see what it brings before anything changes.</translation>
    </message>
    <message id="ImportCommentsPage_ChooseFile">
        <source>Choose file</source>
        <translation>Choose file</translation>
    </message>
    <message id="ImportCommentsPage_DragCaption">
        <source>Drop to preview the comments</source>
        <translation>Drop to preview the comments</translation>
    </message>
    <message id="ImportCommentsPage_PreviewTitle">
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message id="ImportCommentsPage_PreviewTitleFormat">
        <source>Preview of “{0}”</source>
        <translation>Preview of “{0}”</translation>
    </message>
    <message id="ImportCommentsPage_ClosePreview">
        <source>Close the preview</source>
        <translation>Close the preview</translation>
    </message>
    <message id="ImportCommentsPage_Comments">
        <source>New comments</source>
        <translation>New comments</translation>
    </message>
    <message id="ImportCommentsPage_WiringUpdates">
        <source>Elements with a newer wiring type</source>
        <translation>Elements with a newer wiring type</translation>
    </message>
    <message id="ImportCommentsPage_DetailsUpdates">
        <source>Elements with newer connection details</source>
        <translation>Elements with newer connection details</translation>
    </message>
    <message id="ImportCommentsPage_NothingToImport">
        <source>This file brings nothing that the project does not have already.</source>
        <translation>This file brings nothing that the project does not have already.</translation>
    </message>
    <message id="ImportCommentsPage_UnknownValuesFormat">
        <source>The file holds connection details with values this version does not know; they are not taken over for: {0}</source>
        <translation>The file holds connection details with values this version does not know; they are not taken over for: {0}</translation>
    </message>
    <message id="ImportCommentsPage_Import">
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message id="ImportCommentsPage_Cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="ImportCommentsPage_LoadErrorFormat">
        <source>The file cannot be imported: </source>
        <translation>The file cannot be imported: </translation>
    </message>
    <message id="ImportCommentsPage_ImportErrorFormat">
        <source>The import failed: </source>
        <translation>The import failed: </translation>
    </message>
    <message id="ImportCommentsPage_ImportSuccess">
        <source>The comments and connection details were imported.</source>
        <translation>The comments and connection details were imported.</translation>
    </message>
    <message id="ImportCommentsPage_ImportSuccessTitle">
        <source>Import complete</source>
        <translation>Import complete</translation>
    </message>
    <message id="ZonePropertiesWindow_FindingsHeader">
        <source>Findings for this zone</source>
        <translation>Findings for this zone</translation>
    </message>
    <message id="DataGridRowGroupHeader_PropertyName">
        <source>%1:</source>
        <translation>%1:</translation>
    </message>
    <message id="DataGridRowGroupHeader_ItemCountSingular">
        <source>(%1 item)</source>
        <translation>(%1 item)</translation>
    </message>
    <message id="DataGridRowGroupHeader_ItemCountPlural">
        <source>(%1 items)</source>
        <translation>(%1 items)</translation>
    </message>
    <message id="DataGridRowAutomationPeer_ItemType">
        <source>Row</source>
        <translation>Row</translation>
    </message>
    <message id="DataGridColumnHeaderAutomationPeer_SortedAscending">
        <source>sorted ascending</source>
        <translation>sorted ascending</translation>
    </message>
    <message id="DataGridColumnHeaderAutomationPeer_SortedDescending">
        <source>sorted descending</source>
        <translation>sorted descending</translation>
    </message>
    <message id="ImagePicker_Select">
        <source>Choose picture…</source>
        <translation>Choose picture…</translation>
    </message>
    <message id="ImagePicker_Paste">
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message id="ImagePicker_Copy">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="ImagePicker_Clear">
        <source>Remove picture</source>
        <translation>Remove picture</translation>
    </message>
    <message id="ImagePicker_DragCaption">
        <source>Drop the picture here</source>
        <translation>Drop the picture here</translation>
    </message>
    <message id="ImagePicker_OpenError">
        <source>The file could not be opened. It may be in use or you may lack access to it.</source>
        <translation>The file could not be opened. It may be in use or you may lack access to it.</translation>
    </message>
    <message id="ImagePicker_LoadErrorFormat">
        <source>The picture could not be loaded: </source>
        <translation>The picture could not be loaded: </translation>
    </message>
    <message id="ImagePicker_UnsupportedFormat">
        <source>This file is not a picture in a supported format. Please choose a PNG or JPEG file.</source>
        <translation>This file is not a picture in a supported format. Please choose a PNG or JPEG file.</translation>
    </message>
    <message id="PictureDecoder_TooLarge">
        <source>The picture has %1 × %2 pixels; at most %3 megapixels can be loaded.</source>
        <translation>The picture has %1 × %2 pixels; at most %3 megapixels can be loaded.</translation>
    </message>
    <message id="CameraButton_FromCamera">
        <source>From the camera</source>
        <translation>From the camera</translation>
    </message>
    <message id="CameraButton_CaptureError">
        <source>The photo could not be taken. Please check that a camera is connected and that access to it is allowed.</source>
        <translation>The photo could not be taken. Please check that a camera is connected and that access to it is allowed.</translation>
    </message>
    <message id="CameraButton_ErrorTitle">
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
    <message id="LogoCreator_DefaultLogoText">
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message id="LogoCreator_SymbolWord">
        <source>symbol</source>
        <translation>symbol</translation>
    </message>
    <message id="LogoCreator_ShareFilename">
        <source>symbol</source>
        <translation>symbol</translation>
    </message>
    <message id="LogoCreator_ShareDescription">
        <source>A symbol made with the symbol toolkit</source>
        <translation>A symbol made with the symbol toolkit</translation>
    </message>
    <message id="LogoCreator_MetadataFilename">
        <source>symbol-settings</source>
        <translation>symbol-settings</translation>
    </message>
    <message id="LogoCreator_WindowTitle">
        <source>Symbol toolkit</source>
        <translation>Symbol toolkit</translation>
    </message>
    <message id="LogoCreator_ChoosePicture">
        <source>Choose picture…</source>
        <translation>Choose picture…</translation>
    </message>
    <message id="LogoCreator_Save">
        <source>Apply symbol</source>
        <translation>Apply symbol</translation>
    </message>
    <message id="LogoCreator_Back">
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message id="LogoCreator_More">
        <source>More</source>
        <translation>More</translation>
    </message>
    <message id="LogoCreator_Share">
        <source>Share (copy)</source>
        <translation>Share (copy)</translation>
    </message>
    <message id="LogoCreator_SaveAsPng">
        <source>Save as PNG…</source>
        <translation>Save as PNG…</translation>
    </message>
    <message id="LogoCreator_SaveMetadata">
        <source>Save settings…</source>
        <translation>Save settings…</translation>
    </message>
    <message id="LogoCreator_ShowPictogram">
        <source>Show pictogram</source>
        <translation>Show pictogram</translation>
    </message>
    <message id="LogoCreator_RemoveBackground">
        <source>Remove light background</source>
        <translation>Remove light background</translation>
    </message>
    <message id="LogoCreator_Threshold">
        <source>Brightness limit</source>
        <translation>Brightness limit</translation>
    </message>
    <message id="LogoCreator_ReColorImage">
        <source>Tint with the text colour</source>
        <translation>Tint with the text colour</translation>
    </message>
    <message id="LogoCreator_InvertColor">
        <source>Invert colours</source>
        <translation>Invert colours</translation>
    </message>
    <message id="LogoCreator_BorderLess">
        <source>Picture without inner margin</source>
        <translation>Picture without inner margin</translation>
    </message>
    <message id="LogoCreator_ShowText">
        <source>Show text</source>
        <translation>Show text</translation>
    </message>
    <message id="LogoCreator_Text">
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message id="LogoCreator_ForegroundColor">
        <source>Text colour</source>
        <translation>Text colour</translation>
    </message>
    <message id="LogoCreator_BackgroundColor">
        <source>Background</source>
        <translation>Background</translation>
    </message>
    <message id="LogoCreator_BorderColor">
        <source>Border</source>
        <translation>Border</translation>
    </message>
    <message id="LogoCreator_Preview">
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message id="UpdaterService_SearchForUpdatesFailed">
        <source>Searching for updates failed. Please check your internet connection.</source>
        <translation>Searching for updates failed. Please check your internet connection.</translation>
    </message>
    <message id="UpdaterDetails_Title">
        <source>Updates</source>
        <translation>Updates</translation>
    </message>
    <message id="UpdaterDetails_ChecksDisabled">
        <source>Update checks have been switched off by your administrator.</source>
        <translation>Update checks have been switched off by your administrator.</translation>
    </message>
    <message id="UpdaterDetails_UpdateAvailable">
        <source>A new version of vanrik is available.</source>
        <translation>A new version of vanrik is available.</translation>
    </message>
    <message id="UpdaterDetails_Install">
        <source>Install update</source>
        <translation>Install update</translation>
    </message>
    <message id="UpdaterDetails_NoUpdate">
        <source>Look for a newer version of vanrik.</source>
        <translation>Look for a newer version of vanrik.</translation>
    </message>
    <message id="UpdaterDetails_Check">
        <source>Check for updates</source>
        <translation>Check for updates</translation>
    </message>
    <message id="UpdaterDetails_UpToDate">
        <source>vanrik is up to date.</source>
        <translation>vanrik is up to date.</translation>
    </message>
    <message id="UpdaterDetails_DownloadPage">
        <source>Open the download page</source>
        <translation>Open the download page</translation>
    </message>
    <message id="ProjectView_UpdateAvailable">
        <source>A new version of vanrik is available.</source>
        <translation>A new version of vanrik is available.</translation>
    </message>
    <message id="ProjectView_InstallUpdate">
        <source>Install now</source>
        <translation>Install now</translation>
    </message>
    <message id="ProjectView_UpdateFailedTitle">
        <source>The update could not be installed</source>
        <translation>The update could not be installed</translation>
    </message>
    <message id="ImagesListVM_AddImageError">
        <source>Error adding image</source>
        <translation>Error adding image</translation>
    </message>
    <message id="ImagesListVM_DeleteConfirm">
        <source>Are you sure you want to delete this image?</source>
        <translation>Are you sure you want to delete this image?</translation>
    </message>
    <message id="ImagesListVM_DeleteTitle">
        <source>Really delete?</source>
        <translation>Really delete?</translation>
    </message>
    <message id="ImagesListVM_DeleteButton">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="ImagesListVM_ChangeImageError">
        <source>Error changing image</source>
        <translation>Error changing image</translation>
    </message>
    <message id="BlogPost_Fallback1_Title">
        <source>Plan Fire Protection Easily</source>
        <translation>Plan Fire Protection Easily</translation>
    </message>
    <message id="BlogPost_Fallback1_Description">
        <source>Create professional fire control matrices quickly and reliably with vanrik.</source>
        <translation>Create professional fire control matrices quickly and reliably with vanrik.</translation>
    </message>
    <message id="BlogPost_Fallback2_Title">
        <source>Discover New Features</source>
        <translation>Discover New Features</translation>
    </message>
    <message id="BlogPost_Fallback2_Description">
        <source>Learn more about the latest improvements and features in vanrik.</source>
        <translation>Learn more about the latest improvements and features in vanrik.</translation>
    </message>
    <message id="BlogPost_Fallback3_Title">
        <source>Tips for Your Daily Work</source>
        <translation>Tips for Your Daily Work</translation>
    </message>
    <message id="BlogPost_Fallback3_Description">
        <source>Practical tips to help you use vanrik even more efficiently.</source>
        <translation>Practical tips to help you use vanrik even more efficiently.</translation>
    </message>
    <message id="BlogPost_Fallback4_Title">
        <source>Efficient Project Planning</source>
        <translation>Efficient Project Planning</translation>
    </message>
    <message id="BlogPost_Fallback4_Description">
        <source>Use vanrik to manage your projects in a structured and clear way.</source>
        <translation>Use vanrik to manage your projects in a structured and clear way.</translation>
    </message>
    <message id="BlogPost_Fallback5_Title">
        <source>Standards and Regulations</source>
        <translation>Standards and Regulations</translation>
    </message>
    <message id="BlogPost_Fallback5_Description">
        <source>Stay up to date with fire protection standards using vanrik.</source>
        <translation>Stay up to date with fire protection standards using vanrik.</translation>
    </message>
    <message id="BlogPost_Fallback6_Title">
        <source>Team Collaboration</source>
        <translation>Team Collaboration</translation>
    </message>
    <message id="BlogPost_Fallback6_Description">
        <source>Learn how to work on projects together with colleagues.</source>
        <translation>Learn how to work on projects together with colleagues.</translation>
    </message>
    <message id="BlogPost_Fallback7_Title">
        <source>Use Export Options</source>
        <translation>Use Export Options</translation>
    </message>
    <message id="BlogPost_Fallback7_Description">
        <source>Create professional PDF documents with just a few clicks.</source>
        <translation>Create professional PDF documents with just a few clicks.</translation>
    </message>
    <message id="DisplayUserNotificationsService_LearnMore">
        <source>Learn More</source>
        <translation>Learn More</translation>
    </message>
    <message id="DisplayUserNotificationsService_Close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="Support_WindowTitle">
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message id="Support_Intro">
        <source>Questions, problems or ideas? Write to our support, read the help or send us the log files of this computer.</source>
        <translation>Questions, problems or ideas? Write to our support, read the help or send us the log files of this computer.</translation>
    </message>
    <message id="Support_WriteToSupport">
        <source>Write to support</source>
        <translation>Write to support</translation>
    </message>
    <message id="Support_Help">
        <source>Open help</source>
        <translation>Open help</translation>
    </message>
    <message id="Support_Contact">
        <source>Contact</source>
        <translation>Contact</translation>
    </message>
    <message id="Support_OpenLogFolder">
        <source>Open log folder</source>
        <translation>Open log folder</translation>
    </message>
    <message id="Support_SaveLogArchive">
        <source>Save support archive…</source>
        <translation>Save support archive…</translation>
    </message>
    <message id="Support_LogArchiveSuggestedFileName">
        <source>vanrik support archive</source>
        <translation>vanrik support archive</translation>
    </message>
    <message id="Support_PolicyHeading">
        <source>Set by your administrator</source>
        <translation>Set by your administrator</translation>
    </message>
    <message id="Support_Policy_TelemetryDisabled">
        <source>Usage statistics are switched off.</source>
        <translation>Usage statistics are switched off.</translation>
    </message>
    <message id="Support_Policy_CrashReportingDisabled">
        <source>Crash reports are switched off.</source>
        <translation>Crash reports are switched off.</translation>
    </message>
    <message id="Support_Policy_UserNotificationChannelDisabled">
        <source>Notices from the maker are switched off.</source>
        <translation>Notices from the maker are switched off.</translation>
    </message>
    <message id="Support_Policy_WebAutoLoginDisabled">
        <source>Automatic sign-in on the website is switched off.</source>
        <translation>Automatic sign-in on the website is switched off.</translation>
    </message>
    <message id="Support_Policy_NewsFeedDisabled">
        <source>The news on the start page are switched off.</source>
        <translation>The news on the start page are switched off.</translation>
    </message>
    <message id="Support_Policy_ReleaseNotesDisabled">
        <source>The release notes are switched off.</source>
        <translation>The release notes are switched off.</translation>
    </message>
    <message id="Support_Policy_AutomaticUpdateCheckDisabled">
        <source>The automatic update check is switched off.</source>
        <translation>The automatic update check is switched off.</translation>
    </message>
    <message id="Support_Policy_UpdateCheckDisabled">
        <source>The update check is switched off.</source>
        <translation>The update check is switched off.</translation>
    </message>
    <message id="Support_Policy_PreferCustomUriSchemeForOAuth">
        <source>Sign-in returns to the program through its own link scheme.</source>
        <translation>Sign-in returns to the program through its own link scheme.</translation>
    </message>
    <message id="Support_MessageHeading">
        <source>Message from your administrator</source>
        <translation>Message from your administrator</translation>
    </message>
    <message id="Support_ActionFailed">
        <source>That did not work.</source>
        <translation>That did not work.</translation>
    </message>
    <message id="ReleaseNotes_UsedVersion">
        <source>You are using version </source>
        <translation>You are using version </translation>
    </message>
    <message id="ReleaseNotes_WhatsNewTitle">
        <source>What's new</source>
        <translation>What's new</translation>
    </message>
    <message id="ReleaseNotes_Refresh">
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message id="ReleaseNotes_OpenInBrowser">
        <source>Open in browser</source>
        <translation>Open in browser</translation>
    </message>
    <message id="ReleaseNotes_RefreshHint">
        <source>Nothing shown? Refresh the release notes or open them in the browser.</source>
        <translation>Nothing shown? Refresh the release notes or open them in the browser.</translation>
    </message>
    <message id="ReleaseNotes_DisabledNotice">
        <source>Your administrator has switched the release notes off.</source>
        <translation>Your administrator has switched the release notes off.</translation>
    </message>
    <message id="WebView2Install_Message">
        <source>This page cannot be shown here. Open it in your browser instead.</source>
        <translation>This page cannot be shown here. Open it in your browser instead.</translation>
    </message>
    <message id="WebView2Install_Download">
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message id="WebView2Install_OpenInBrowser">
        <source>Open in browser</source>
        <translation>Open in browser</translation>
    </message>
    <message id="WebView2Install_OpenPageInBrowser">
        <source>Open "%1" in browser</source>
        <translation>Open "%1" in browser</translation>
    </message>
    <message id="NewsFeed_Heading">
        <source>News</source>
        <translation>News</translation>
    </message>
    <message id="NewsFeed_Deactivated">
        <source>Your administrator has switched the news off; here are a few tips instead.</source>
        <translation>Your administrator has switched the news off; here are a few tips instead.</translation>
    </message>
    <message id="NewsFeed_LoadingFailed">
        <source>The news could not be loaded.</source>
        <translation>The news could not be loaded.</translation>
    </message>
    <message id="NewsFeed_Retry">
        <source>Try again</source>
        <translation>Try again</translation>
    </message>
    <message id="NewsFeed_AllPosts">
        <source>All posts</source>
        <translation>All posts</translation>
    </message>
    <message id="ImagesList_MarkPrimary">
        <source>Primary picture</source>
        <translation>Primary picture</translation>
    </message>
    <message id="ImagesList_Copy">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="ImagesList_Save">
        <source>Save as file…</source>
        <translation>Save as file…</translation>
    </message>
    <message id="ImagesList_SelectImage">
        <source>Choose a picture file</source>
        <translation>Choose a picture file</translation>
    </message>
    <message id="ImagesList_TitlePlaceholder">
        <source>Title of the picture</source>
        <translation>Title of the picture</translation>
    </message>
    <message id="ImagesList_TakePhoto">
        <source>Take photo</source>
        <translation>Take photo</translation>
    </message>
    <message id="ImagesList_Reset">
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message id="ImagesList_DialogTitle">
        <source>Picture</source>
        <translation>Picture</translation>
    </message>
    <message id="ImagesList_TitleLabel">
        <source>Title:</source>
        <translation>Title:</translation>
    </message>
    <message id="ImagesList_Close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="ImagesList_CopyError">
        <source>The picture could not be copied to the clipboard.</source>
        <translation>The picture could not be copied to the clipboard.</translation>
    </message>
    <message id="ImagesList_SaveError">
        <source>The picture could not be saved to the file.</source>
        <translation>The picture could not be saved to the file.</translation>
    </message>
    <message id="ImagesList_PickerHint">
        <source>Click to choose a picture, or drop or paste one here</source>
        <translation>Click to choose a picture, or drop or paste one here</translation>
    </message>
    <message id="LoginService_LogoutErrorTitle">
        <source>Sign-out Error</source>
        <translation>Sign-out Error</translation>
    </message>
    <message id="LoginService_LogoutErrorMessage">
        <source>Signing out did not succeed. Please check your internet connection and try again.</source>
        <translation>Signing out did not succeed. Please check your internet connection and try again.</translation>
    </message>
    <message id="ProfileButton_NotSignedIn">
        <source>Not signed in</source>
        <translation>Not signed in</translation>
    </message>
    <message id="ProfileButton_SignIn">
        <source>Sign in</source>
        <translation>Sign in</translation>
    </message>
    <message id="ProfileButton_EditProfile">
        <source>Edit profile</source>
        <translation>Edit profile</translation>
    </message>
    <message id="ProfileButton_Refresh">
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message id="ProfileButton_SignOut">
        <source>Sign out</source>
        <translation>Sign out</translation>
    </message>
    <message id="ProfileButton_ActionFailed">
        <source>The account action could not be completed. Please check your internet connection and try again.</source>
        <translation>The account action could not be completed. Please check your internet connection and try again.</translation>
    </message>
    <message id="OpenModuleAddingView_Text">
        <source>Your modules are being added…</source>
        <translation>Your modules are being added…</translation>
    </message>
    <message id="OpenModuleAddingView_RemovingText">
        <source>Your modules are being removed…</source>
        <translation>Your modules are being removed…</translation>
    </message>
    <message id="LoginView_WindowTitle">
        <source>Sign in</source>
        <translation>Sign in</translation>
    </message>
    <message id="LoginView_Title">
        <source>Sign in to your account</source>
        <translation>Sign in to your account</translation>
    </message>
    <message id="LoginView_Intro">
        <source>Sign in to use the modules of your account.</source>
        <translation>Sign in to use the modules of your account.</translation>
    </message>
    <message id="LoginView_ViewerSection">
        <source>You chose the viewer: after signing in you can open projects read-only.</source>
        <translation>You chose the viewer: after signing in you can open projects read-only.</translation>
    </message>
    <message id="LoginView_QuilletSection">
        <source>You chose Quillet: after signing in you can start your first Quillet project.</source>
        <translation>You chose Quillet: after signing in you can start your first Quillet project.</translation>
    </message>
    <message id="LoginView_LoginBrowser">
        <source>Sign in with the browser</source>
        <translation>Sign in with the browser</translation>
    </message>
    <message id="LoginView_LoginInProgressInfo">
        <source>The sign-in continues in %1. Finish it there, then come back here.</source>
        <translation>The sign-in continues in %1. Finish it there, then come back here.</translation>
    </message>
    <message id="LoginView_Cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="LoginView_LegacyToggle">
        <source>Sign in with e-mail and password</source>
        <translation>Sign in with e-mail and password</translation>
    </message>
    <message id="LoginView_Mail">
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message id="LoginView_Password">
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message id="LoginView_Login">
        <source>Sign in</source>
        <translation>Sign in</translation>
    </message>
    <message id="LoginView_RegisterText">
        <source>No account yet? Register on our website.</source>
        <translation>No account yet? Register on our website.</translation>
    </message>
    <message id="LoginView_Register">
        <source>Register</source>
        <translation>Register</translation>
    </message>
    <message id="LoginView_RegisterFailed">
        <source>The registration page could not be opened.</source>
        <translation>The registration page could not be opened.</translation>
    </message>
    <message id="LoginView_ErrorConnectionFailed">
        <source>Signing in did not succeed. Please check your internet connection and try again.</source>
        <translation>Signing in did not succeed. Please check your internet connection and try again.</translation>
    </message>
    <message id="LoginView_ErrorInvalidCredentials">
        <source>E-mail or password is wrong.</source>
        <translation>E-mail or password is wrong.</translation>
    </message>
    <message id="ProjectView_LegacySignInReminder">
        <source>You are signed in with e-mail and password. Please sign in again in the browser, the safer way.</source>
        <translation>You are signed in with e-mail and password. Please sign in again in the browser, the safer way.</translation>
    </message>
    <message id="ProjectView_LegacySignInAgain">
        <source>Sign in again</source>
        <translation>Sign in again</translation>
    </message>
    <message id="ProjectView_LegacySignInDismiss">
        <source>Dismiss</source>
        <translation>Dismiss</translation>
    </message>
    <message id="ProjectView_CloseBar">
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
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
    <message id="Visual_FileReadOnly_Message">
        <source>The project file is read-only. Changes cannot be saved. Please close {0} and check the file's write permissions.</source>
        <translation>The project file is read-only. Changes cannot be saved. Please close {0} and check the file's write permissions.</translation>
    </message>
    <message id="Visual_FileReadOnly_Title">
        <source>File is read-only</source>
        <translation>File is read-only</translation>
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
        <source>The update is being installed. The application will restart afterwards.</source>
        <translation>The update is being installed. The application will restart afterwards.</translation>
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
    <message id="PopupProgressBar_Cancel">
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
    <message id="FilterSearchbar_Box_DefaultPlaceholderText">
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message id="ScannerButton_Scan">
        <source>Scan a code with the camera</source>
        <translation>Scan a code with the camera</translation>
    </message>
    <message id="ScannerButton_WebViewUnavailable">
        <source>The camera view is not available.</source>
        <translation>The camera view is not available.</translation>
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
    <message id="ProjectJournalEntryViewModel_LastChanged">
        <source>Last modified: {0:g}</source>
        <translation>Last modified: {0:g}</translation>
    </message>
    <message id="ProjectViewVM_ProjectNotFound">
        <source>This project was not found.</source>
        <translation>This project was not found.</translation>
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
    <message id="ProjectProperties_WindowTitle">
        <source>Project properties</source>
        <translation>Project properties</translation>
    </message>
    <message id="WindowConfig_FloorEditingTitle">
        <source>Edit floors</source>
        <translation>Edit floors</translation>
    </message>
    <message id="AuxWindow_ConfigMigration_Title">
        <source>Migrate configuration</source>
        <translation>Migrate configuration</translation>
    </message>
    <message id="WindowConfig_GalleryTitle">
        <source>Gallery</source>
        <translation>Gallery</translation>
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
</context>
</TS>

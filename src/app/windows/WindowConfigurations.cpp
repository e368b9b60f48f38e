#include "app/windows/WindowConfigurations.h"

namespace vanrik {

namespace {
QString withApp(const QString& title)
{
    return title + QStringLiteral(" - vanrik");
}
} // namespace

WindowConfig WindowConfigurations::GetConfig(const QString& name)
{
    if (name == u"ExportNavigation")
        return {withApp(QStringLiteral("Export")), QStringLiteral("AuxExportWindow"), 800, 720};
    if (name == u"ProjectPropertiesNavigation")
        return {qtTrId("ProjectProperties_WindowTitle"), QStringLiteral("AuxProjectPropertiesNavigationWindow"), 700, 620};
    if (name == u"FloorEditingNavigation")
        return {withApp(qtTrId("WindowConfig_FloorEditingTitle")), QStringLiteral("AuxFloorWindow"), 750, 550, 700, 500};
    if (name == u"MigrateConfiguration")
        return {withApp(qtTrId("AuxWindow_ConfigMigration_Title")), QStringLiteral("AuxMigrationConfiguration"), 860, 490,
                860, 490};
    if (name == u"TestDataGenerator")
        return {withApp(qtTrId("WindowConfig_TestDataGeneratorTitle")), QStringLiteral("AuxTestDataGenerator"), 1400, 700};
    if (name == u"ImportPage")
        return {QStringLiteral("Import"), QStringLiteral("AuxImportWindow"), 700, 620};
    if (name == u"DudazaDocumentationViewer")
        return {qtTrId("WindowConfig_DocumentationTitle"), QStringLiteral("AuxDocumentationWindow"), 1400, 700};
    if (name == u"Gallery" || name == u"CreatePlanElement")
        return {qtTrId("WindowConfig_GalleryTitle"), QStringLiteral("AuxGalleryWindow"), 750, 620, 600, 400};
    if (name == u"ZonePropertiesWindow")
        return {qtTrId("WindowConfig_ZonePropertiesTitle"), QStringLiteral("AuxZonePropertiesWindow"), 800, 700};
    if (name == u"ElementPropertiesWindow")
        return {qtTrId("WindowConfig_ElementPropertiesTitle"), QStringLiteral("AuxElementPropertiesWindow"), 800, 700};
    if (name == u"AllCommentsPage")
        return {qtTrId("WindowConfig_AllCommentsTitle"), QStringLiteral("AuxAllComments"), 820, 650, 670, 250};
    if (name == u"SystemPropertiesWindow")
        return {qtTrId("WindowConfig_SystemPropertiesTitle"), QStringLiteral("AuxSystemproperties"), 820, 650, 670, 250};
    return {withApp(qtTrId("WindowConfig_SettingsTitle")), QStringLiteral("AuxSettingsWindow"), 820, 650, 670, 250};
}

WindowConfig WindowConfigurations::GetConfig(const std::optional<PageType>& type)
{
    return GetConfig(type ? type->Name : QString());
}

} // namespace vanrik

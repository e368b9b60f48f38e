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

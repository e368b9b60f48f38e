#include "data/model/SelectableExtensions.h"

#include "data/model/Comment.h"
#include "data/model/Floor.h"
#include "data/model/PlanElement.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/service/IColorDisplayNameProvider.h"
#include "utility/DotNetFormat.h"
#include "utility/Errors.h"

#include <QLocale>
#include <QStringList>

namespace vanrik {

namespace {

// Decided afresh for every clause, as the interface language may change between two sentences.
bool german()
{
    return QLocale().language() == QLocale::German;
}

QString lang(const char16_t* de, const char16_t* en)
{
    return QString::fromUtf16(german() ? de : en);
}

QString unnamed()
{
    return lang(u"unbenannt", u"unnamed");
}

bool notBlank(const NText& text)
{
    return !isNullOrWhiteSpace(text);
}

QString floorName(const Floor& floor)
{
    const QString name = floor.ShortName();
    return name.isNull() ? unnamed() : name;
}

QString floorNames(const QList<std::shared_ptr<Floor>>& floors)
{
    QStringList names;
    for (const auto& floor : floors) {
        if (floor)
            names.append(floorName(*floor));
    }
    return names.join(QStringLiteral(", "));
}

QString sentence(const QStringList& clauses)
{
    return clauses.join(QStringLiteral(", ")) + u'.';
}

QString describeElement(const PlanElement& element)
{
    const auto& type = element.ElementType();
    const QString number = element.Number().value_or(QString());
    const QString typeName = type && type->Name() ? *type->Name() : lang(u"unbekannter Typ", u"unknown type");
    const QString abbreviation = type ? type->Abbreviation().value_or(QString()) : QString();
    QStringList clauses;
    clauses << lang(u"Planelement '", u"Plan element '") + number + lang(u"' vom Typ '", u"' of type '") + typeName
                   + lang(u"' (Abkürzung '", u"' (abbreviation '") + abbreviation + QStringLiteral("')");
    if (notBlank(element.ProductName()))
        clauses << lang(u"Produktbezeichnung '", u"product designation '") + *element.ProductName() + u'\'';
    if (notBlank(element.LocationInRoom()))
        clauses << lang(u"in Raum '", u"located in room '") + *element.LocationInRoom() + u'\'';
    const auto floors = element.GetFloors();
    if (!floors.isEmpty())
        clauses << lang(u"auf Geschoss(en) ", u"on floor(s) ") + floorNames(floors);
    if (element.Zones().Count() > 0) {
        QStringList zones;
        for (const auto& zone : element.Zones()) {
            if (zone)
                zones.append(zone->LongName());
        }
        clauses << lang(u"in Zone(n) ", u"in zone(s) ") + zones.join(QStringLiteral(", "));
    }
    if (notBlank(element.AlarmState()))
        clauses << lang(u"Alarmzustand '", u"alarm state '") + *element.AlarmState() + u'\'';
    if (element.HasKopplerOrGA()) {
        clauses << lang(u"verbunden über ", u"connected by ") + element.ConnectedByString();
        if (notBlank(element.LocationKoppler()))
            clauses << lang(u"Kopplerstandort '", u"koppler location '") + *element.LocationKoppler() + u'\'';
    }
    if (notBlank(element.SpecialVerificationProperties()))
        clauses << lang(u"Besonderheiten: '", u"special notes: '") + *element.SpecialVerificationProperties() + u'\'';
    QStringList systems;
    for (const auto& tag : element.Tags()) {
        if (const auto* system = dynamic_cast<const VanrikSystem*>(tag.get()))
            systems.append(system->BeautifulName());
    }
    if (!systems.isEmpty())
        clauses << lang(u"gehört zu Anlage(n) ", u"belongs to system(s) ") + systems.join(QStringLiteral(", "));
    if (element.IsFavorite())
        clauses << lang(u"als Favorit markiert", u"marked as favorite");
    if (element.IsOutside())
        clauses << lang(u"außerhalb des Gebäudes", u"located outside the building");
    return sentence(clauses);
}

QString colorClause(const Zone& zone, const IColorDisplayNameProvider* colorNames)
{
    const QString hex = zone.ZoneColor().ToString();
    const QString name = colorNames ? colorNames->GetDisplayName(zone.ZoneColor()) : QString();
    if (notBlank(name) && name != hex)
        return lang(u"angezeigt in '", u"displayed in '") + name
               + lang(u"' Farbe mit Hex Code ", u"' color with Hex Code ") + hex + u' ';
    return lang(u"angezeigt in ", u"displayed in ") + hex + lang(u" Farbe", u" color");
}

QString describeZone(const Zone& zone, const IColorDisplayNameProvider* colorNames)
{
    const QString name = zone.Name().isNull() ? unnamed() : zone.Name();
    QStringList clauses;
    clauses << lang(u"Auslösebereich mit dem Namen '", u"Zone named '") + name + u'\'';
    if (notBlank(zone.Description()))
        clauses << lang(u"beschrieben als '", u"described as '") + *zone.Description() + u'\'';
    if (notBlank(zone.AdditionalDescription()))
        clauses << lang(u"mit zusätzlicher Beschreibung '", u"with additional description '")
                       + *zone.AdditionalDescription() + u'\'';
    clauses << colorClause(zone, colorNames);
    if (zone.IsSensorless())
        clauses << lang(u"als sensorlos markiert (keine Melder erwartet)",
                        u"marked as sensorless (no sensors expected inside)");
    else
        clauses << lang(u"Melder erwartet", u"expected to contain sensors");
    const auto floors = zone.GetFloors();
    if (!floors.isEmpty())
        clauses << lang(u"auf Geschoss(en) ", u"present on floor(s) ") + floorNames(floors);
    qsizetype areas = 0;
    for (const auto& floor : floors)
        areas += zone.GetZoneAreas(floor.get()).size();
    if (areas > 0)
        clauses << lang(u"bestehend aus ", u"consisting of ") + QString::number(areas)
                       + lang(u" Zonenfläche(n)", u" zone area(s)");
    return sentence(clauses);
}

QString describeSystem(const VanrikSystem& system)
{
    QStringList clauses;
    clauses << lang(u"Anlage mit dem Namen '", u"System named '") + system.BeautifulName() + u'\'';
    if (system.Category())
        clauses << lang(u"in Kategorie '", u"in category '") + system.Category()->Name().value_or(QString()) + u'\'';
    if (system.Name().contains(VanrikSystem::kSeparator))
        clauses << lang(u"Unteranlage von '", u"subsystem of '") + system.NameOfSuperSystem() + u'\'';
    clauses << lang(u"enthält ", u"containing ") + QString::number(system.Elements().Count())
                   + lang(u" Element(e)", u" element(s)");
    return sentence(clauses);
}

QString describeFloor(const Floor& floor)
{
    QStringList clauses;
    clauses << lang(u"Geschoss mit dem Namen '", u"Floor named '") + floorName(floor) + u'\'';
    const float width = floor.PaperWidthInMM();
    const float height = floor.PaperHeightInMM();
    if (width > 0 && height > 0)
        clauses << lang(u"mit Planmaßen ", u"with plan dimensions ") + DotNetFormat::formatFixedNoDecimals(width)
                       + QStringLiteral("mm x ") + DotNetFormat::formatFixedNoDecimals(height) + QStringLiteral("mm");
    return sentence(clauses);
}

QString describeComment(const Comment& comment)
{
    constexpr qsizetype kMaxMessage = 200;
    QString text = comment.Message();
    if (text.size() > kMaxMessage)
        text = text.left(kMaxMessage) + QStringLiteral("...");
    QStringList clauses;
    clauses << lang(u"Kommentar: '", u"Comment saying '") + text + u'\'';
    if (comment.Target()) {
        const QString target = comment.Target()->Name();
        if (notBlank(target))
            clauses << lang(u"über '", u"about '") + target + u'\'';
    }
    if (comment.IsChecked())
        clauses << lang(u"als erledigt markiert", u"marked as resolved");
    clauses << lang(u"erstellt am ", u"created on ")
                   + (german() ? DotNetFormat::formatShortDate(comment.Created(), false)
                               : DotNetFormat::formatIsoDate(comment.Created()));
    return sentence(clauses);
}

} // namespace

QString SelectableExtensions::GetSemanticDescription(const ISelectable* item,
                                                     const IColorDisplayNameProvider* colorNames)
{
    if (!item)
        throw ArgumentNullError(QStringLiteral("item"));
    if (const auto* element = dynamic_cast<const PlanElement*>(item))
        return describeElement(*element);
    if (const auto* zone = dynamic_cast<const Zone*>(item))
        return describeZone(*zone, colorNames);
    if (const auto* system = dynamic_cast<const VanrikSystem*>(item))
        return describeSystem(*system);
    if (const auto* floor = dynamic_cast<const Floor*>(item))
        return describeFloor(*floor);
    if (const auto* comment = dynamic_cast<const Comment*>(item))
        return describeComment(*comment);
    const QString name = item->Name();
    return lang(u"Element mit dem Namen '", u"Item named '") + (name.isNull() ? unnamed() : name) + u'\'';
}

} // namespace vanrik

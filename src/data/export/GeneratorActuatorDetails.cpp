#include "data/export/GeneratorActuatorDetails.h"

#include "data/export/ExportCell.h"
#include "data/model/Actor.h"
#include "data/model/CommonStringFormatters.h"
#include "data/model/ConnectionTypeExtensions.h"
#include "data/model/Floor.h"
#include "data/model/PositionInRoomExtensions.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/model/ZoneFormatters.h"
#include "data/strings/Resources.h"
#include "opendocument/OpenDocument.h"
#include "utility/Errors.h"
#include "utility/LinqExtensions.h"
#include "utility/NotImplementedError.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace vanrik {

using opendocument::OpenDocumentCell;

namespace {

QString trimmed(const NText& text)
{
    return text.value_or(QString()).trimmed();
}

// join(same(values)): the one value when all agree, else all of them, joined with ", ".
QString joinSame(const QList<NText>& values)
{
    QStringList texts;
    for (const NText& v : LinqExtensions::SingleIfAllSame(values))
        texts.append(v.value_or(QString()));
    return LinqExtensions::CommaAggregate(texts);
}

QString positionLabel(PositionInRoom position)
{
    return PositionInRoomExtensions::Labels().value(position);
}

// Culture-aware order of the user-interface language, absent values first.
int compareTexts(const QCollator& collator, const NText& a, const NText& b)
{
    if (!a || !b)
        return int(bool(a)) - int(bool(b));
    return collator.compare(*a, *b);
}

} // namespace

std::shared_ptr<opendocument::OpenDocumentStyle> GeneratorActuatorDetails::style(const char* name) const
{
    return Document.GetStyleByName(QString::fromLatin1(name));
}

int GeneratorActuatorDetails::ActuatorBlockWidth() const
{
    if (m_actuatorBlockWidth)
        return *m_actuatorBlockWidth;
    return (ShowAddressingColumns ? 9 : 6) + (ShowSystemColumn ? 1 : 0);
}

QStringList GeneratorActuatorDetails::GenerateActuatorColumnStyles() const
{
    const int width = ActuatorBlockWidth();
    const int wide = ShowSystemColumn ? 5 : 4;
    QStringList styles;
    for (int i = 0; i < width; ++i)
        styles.append(i == width - 1 ? QStringLiteral("co4") : i < wide ? QStringLiteral("co1") : QStringLiteral("co3"));
    return styles;
}

opendocument::Row GeneratorActuatorDetails::GenerateActuatorHeaderBlock(int rows, bool fatLeft) const
{
    Row row;
    row.Style = style("ro_medium");
    row.InsertCell(ExportCell::Text(Resources::Text(u"GeneratorActuatorDetails_DiagonalHeader"),
                                    style(fatLeft ? "ce_diagonal_fat_left" : "ce_diagonal"),
                                    ActuatorBlockWidth() - 1, rows));
    return row;
}

opendocument::Row& GeneratorActuatorDetails::GenerateActuatorHeaderBlockCovered(Row& row) const
{
    for (int i = 0; i < ActuatorBlockWidth() - 1; ++i)
        row.InsertCell(ExportCell::Covered());
    return row;
}

opendocument::Row GeneratorActuatorDetails::GenerateFirstTitleRowForActuators(bool fatLeft) const
{
    Row row;
    row.Style = style("row_4cm");
    const auto centered = style("ce1_border_all_center");
    const auto caption = [&](const char16_t* key, const std::shared_ptr<opendocument::OpenDocumentStyle>& s) {
        row.InsertCell(ExportCell::Text(Resources::Text(key), s, 1, 2));
    };
    caption(u"Export_Col_Component", fatLeft ? style("ce1_border_all_center_big_left") : centered);
    if (ShowSystemColumn)
        caption(u"Export_Col_System", centered);
    caption(u"Export_Col_TriggerArea", centered);
    caption(u"Export_Col_TypeDesignation", centered);
    caption(u"Export_Col_RoomLocation", centered);
    caption(u"Export_Col_Connection", centered);
    if (ShowAddressingColumns)
        row.InsertCell(ExportCell::Text(Resources::Text(u"Export_Col_Addressing"), centered, 3, 1));
    caption(u"Export_Col_AlarmState", centered);
    return row;
}

opendocument::Row GeneratorActuatorDetails::GenerateSecondTitleRowForActuators() const
{
    Row row;
    if (!ShowAddressingColumns) {
        for (int i = 0; i < ActuatorBlockWidth(); ++i)
            row.InsertCell(ExportCell::Covered());
        return row;
    }
    const auto centered = style("ce1_border_all_center");
    row.InsertCellsFromTemplateString(centered, QStringLiteral("*"));
    if (ShowSystemColumn)
        row.InsertCellsFromTemplateString(centered, QStringLiteral("*"));
    row.InsertCellsFromTemplateString(centered, Resources::Text(u"GeneratorActuatorDetails_HeaderRowTemplate"));
    return row;
}

opendocument::Row GeneratorActuatorDetails::GenerateActuatorCategoryHeaderRow(int columns, const QString& name,
                                                                             bool fatLeft, bool isSystem,
                                                                             bool isSubSystem) const
{
    const char* base = isSubSystem ? "ce3_very_light" : isSystem ? "ce3_light" : "ce3";
    const auto fill = style(base);
    Row row;
    row.Reserve(columns);
    row.InsertCell(ExportCell::Text(
        name, fatLeft ? Document.GetStyleByName(QString::fromLatin1(base) + QStringLiteral("_fat_left")) : fill));
    for (int i = 1; i < columns; ++i)
        row.InsertCell(ExportCell::Text(QString(), fill));
    return row;
}

opendocument::Row GeneratorActuatorDetails::GenerateActuatorDescriptionRow(const ActorPtr& act, bool fatLeft) const
{
    if (!act)
        throw ArgumentNullError(QStringLiteral("act"));
    const auto middle = style("ce1_border_middle");
    Row row;
    row.Reserve(ActuatorBlockWidth());
    const auto system = act->MainSystem();
    QString component = act->FullName().trimmed();
    if (system && system->IsSubSystem() && !ShowSystemColumn)
        component = QStringLiteral("    ") + component;
    row.InsertCell(ExportCell::Text(component, fatLeft ? style("ce1_border_middle_fat_left") : middle));
    if (ShowSystemColumn)
        row.InsertCell(ExportCell::Text(system ? system->BeautifulName().trimmed() : QString(), middle));
    const QList<std::shared_ptr<Zone>> zones(act->Zones().begin(), act->Zones().end());
    row.InsertCell(ExportCell::Text(ZoneFormatters::ToStringForListOfZones(zones), middle));
    row.InsertCell(ExportCell::Text(trimmed(act->ProductName()), middle));

    const QString floors = act->CommaFormattedFloorNames();
    const QString location = trimmed(act->LocationInRoom());
    const QString position = positionLabel(act->PositionInRoom());
    QString room = floors;
    if (!position.isEmpty())
        room = QStringLiteral("%1: %2 (%3)").arg(floors, location, position);
    else if (!act->LocationInRoom().value_or(QString()).isEmpty())
        room = QStringLiteral("%1: %2").arg(floors, location);
    row.InsertCell(ExportCell::Text(room, middle));
    row.InsertCell(ExportCell::Text(GetConnectedByString(*act), middle));
    if (ShowAddressingColumns) {
        if (act->ConnectedBy() != ConnectionType::DIRECT)
            row.InsertCellsFromTemplateString(middle, QStringLiteral("{0} | {1} | {2}"),
                                              {trimmed(act->KopplerISP()), trimmed(act->KopplerSteuergruppe()),
                                               trimmed(act->Koppelpunkt())});
        else
            row.InsertCellsFromTemplateString(middle, QStringLiteral("- | - | - "));
    }
    OutputAlarmStateForSingleActuator(*act, row);
    return row;
}

void GeneratorActuatorDetails::OutputAlarmStateForSingleActuator(Actor& actuator, Row& row) const
{
    QString text;
    if (actuator.Children().Count() > 0) {
        QList<NText> states;
        for (const auto& e : actuator.SelfAndChildren()) {
            const QString state = e->AlarmState().value_or(QString());
            const QString abbreviation = e->AlarmStateAbbreviation().value_or(QString());
            if (state.isEmpty())
                states.append(QStringLiteral("\"\""));
            else if (!abbreviation.isEmpty())
                states.append(state + QStringLiteral(" (") + abbreviation + QStringLiteral(")"));
            else
                states.append(state);
        }
        QStringList texts;
        for (const NText& s : LinqExtensions::SingleIfAllSame(states))
            texts.append(s.value_or(QString()));
        text = LinqExtensions::CommaAggregateMultiline(texts);
    } else {
        text = actuator.AlarmState().value_or(QString());
    }
    row.InsertCell(ExportCell::Text(text, style("ce1_border_middle")));
}

opendocument::Row GeneratorActuatorDetails::GenerateAccumulatingActuatorDescriptionRow(
    const EqualElementsHolder& key, const std::vector<ActorPtr>& members, bool fatLeft) const
{
    static const QString connectedVia = Resources::Text(u"GeneratorActuatorDetails_ConnectedVia");
    static const QString connectedViaDetails = Resources::Text(u"GeneratorActuatorDetails_ConnectedViaDetails");
    const auto border = style("ce1_border");
    Row row;
    const auto collect = [&](auto get) {
        QList<NText> values;
        for (const auto& m : members)
            values.append(get(*m));
        return values;
    };
    const auto join = [](const QList<NText>& values) {
        QStringList texts;
        for (const NText& v : values)
            texts.append(v.value_or(QString()));
        return LinqExtensions::CommaAggregate(texts);
    };

    const QString typeName = key.ElementType ? key.ElementType->Name().value_or(QString()) : QString();
    const QString numbers = join(collect([](const Actor& a) { return NText(a.Number().value_or(QString())); }));
    row.InsertCell(ExportCell::Text(QStringLiteral("%1 %2").arg(typeName, numbers).trimmed(),
                                    fatLeft ? style("ce1_border_fat_left") : border));
    if (ShowSystemColumn)
        row.InsertCell(ExportCell::Text(joinSame(collect([](const Actor& a) {
                                            const auto s = a.MainSystem();
                                            return NText(s ? s->Name() : QString());
                                        })),
                                        border));
    QStringList zoneNames;
    for (const auto& m : members)
        for (const auto& z : m->Zones()) {
            const QString name = z->Name().trimmed();
            if (!zoneNames.contains(name))
                zoneNames.append(name);
        }
    row.InsertCell(ExportCell::Text(LinqExtensions::CommaAggregate(zoneNames), border));
    row.InsertCell(ExportCell::Text(
        joinSame(collect([](const Actor& a) { return NText(trimmed(a.ProductName())); })), border));

    std::vector<std::shared_ptr<Floor>> floors;
    for (const auto& m : members)
        for (const auto& f : m->GetFloors())
            if (std::find(floors.begin(), floors.end(), f) == floors.end())
                floors.push_back(f);
    std::stable_sort(floors.begin(), floors.end(),
                     [](const auto& a, const auto& b) { return a->SortIndex() < b->SortIndex(); });
    QStringList floorNames;
    for (const auto& f : floors)
        floorNames.append(f->ShortName().trimmed());
    row.InsertCell(ExportCell::Text(LinqExtensions::CommaAggregate(floorNames), border));

    const auto allBy = [&](ConnectionType type) {
        return !members.empty()
            && std::all_of(members.begin(), members.end(), [&](const auto& m) { return m->ConnectedBy() == type; });
    };
    const bool allDirect = allBy(ConnectionType::DIRECT);
    QString connection;
    if (!members.empty()) {
        const QString label = ConnectionTypeExtensions::Labels().value(members.front()->ConnectedBy());
        if (allDirect)
            connection = label;
        else if (allBy(ConnectionType::GA))
            connection = CommonStringFormatters::FormatComposite(connectedVia, {label});
        else if (allBy(ConnectionType::KOPPLER))
            connection = CommonStringFormatters::FormatComposite(
                connectedViaDetails,
                {label, join(collect([](const Actor& a) { return NText(trimmed(a.LocationKoppler())); })),
                 join(collect([](const Actor& a) { return NText(positionLabel(a.KopplerPositionInRoom())); }))});
    }
    row.InsertCell(ExportCell::Text(connection, border));
    if (ShowAddressingColumns) {
        if (allDirect)
            row.InsertCellsFromTemplateString(border, QStringLiteral("- | - | - "));
        else
            row.InsertCellsFromTemplateString(
                border, QStringLiteral("{0} | {1} | {2}"),
                {joinSame(collect([](const Actor& a) { return NText(trimmed(a.KopplerISP())); })),
                 joinSame(collect([](const Actor& a) { return NText(trimmed(a.KopplerSteuergruppe())); })),
                 joinSame(collect([](const Actor& a) { return NText(trimmed(a.Koppelpunkt())); }))});
    }
    if (members.size() == 1)
        OutputAlarmStateForSingleActuator(*members.front(), row);
    else
        row.InsertCell(ExportCell::Text(
            joinSame(collect([](const Actor& a) { return NText(trimmed(a.AlarmState())); })), border));
    return row;
}

std::vector<GeneratorActuatorDetails::ActorPtr> GeneratorActuatorDetails::SortActuators(
    std::vector<ActorPtr> actuators, ExportSortOrder sortOrder) const
{
    QCollator collator{QLocale()};
    struct Keyed
    {
        ActorPtr actuator;
        std::vector<NText> texts;
        std::optional<int> floorIndex;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(actuators.size());
    for (auto& a : actuators) {
        Keyed k{a, {}, std::nullopt};
        switch (sortOrder) {
        case ExportSortOrder::Alphabetical:
            k.texts = {a->OrderableFullName()};
            break;
        case ExportSortOrder::Adressierung:
            k.texts = {CommonStringFormatters::ToOrderable(a->KopplerISP()),
                       CommonStringFormatters::ToOrderable(a->KopplerSteuergruppe()),
                       CommonStringFormatters::ToOrderable(a->Koppelpunkt()), a->OrderableFullName()};
            break;
        default: {
            const auto floors = a->GetFloors();
            if (!floors.isEmpty())
                k.floorIndex = floors.front()->SortIndex();
            const auto& zones = a->Zones();
            k.texts = {zones.Count() > 0 ? NText(zones.at(0)->Name()) : std::nullopt, a->LocationInRoom(),
                       a->Number()};
            break;
        }
        }
        keyed.push_back(std::move(k));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& x, const Keyed& y) {
        if (x.floorIndex != y.floorIndex)
            return x.floorIndex < y.floorIndex;
        for (std::size_t i = 0; i < x.texts.size(); ++i) {
            const int c = compareTexts(collator, x.texts[i], y.texts[i]);
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    std::vector<ActorPtr> out;
    out.reserve(keyed.size());
    for (auto& k : keyed)
        out.push_back(std::move(k.actuator));
    return out;
}

QString GeneratorActuatorDetails::GetConnectedByString(const PlanElement& actuator)
{
    const QString label = ConnectionTypeExtensions::Labels().value(actuator.ConnectedBy());
    switch (actuator.ConnectedBy()) {
    case ConnectionType::DIRECT:
    case ConnectionType::GA:
        return label;
    case ConnectionType::KOPPLER: {
        const QString position = positionLabel(actuator.KopplerPositionInRoom());
        const QString location = trimmed(actuator.LocationKoppler());
        if (!position.isEmpty())
            return QStringLiteral("%1 (%2 - %3)").arg(label, location, position);
        if (!location.isEmpty())
            return QStringLiteral("%1 (%2)").arg(label, location);
        return label;
    }
    }
    throw NotImplementedError(QStringLiteral("The method or operation is not implemented."));
}

} // namespace vanrik

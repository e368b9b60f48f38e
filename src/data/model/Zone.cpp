#include "data/model/Zone.h"

#include "data/model/CommonStringFormatters.h"
#include "data/model/Floor.h"
#include "data/model/PrimaryImageLoader.h"
#include "data/model/ZoneArea.h"
#include "utility/Errors.h"

#include <algorithm>

namespace vanrik {

namespace {

bool sameDescription(const NText& a, const NText& b)
{
    if (isNullOrEmpty(a) && isNullOrEmpty(b))
        return true;
    return ordinalEquals(a, b);
}

} // namespace

Zone::Zone(const QString& name) : m_name(name)
{
    m_ownHandler = PropertyChanged.connect([this](const QString& property) { onOwnPropertyChanged(property); });
}

Zone::Zone(const QVector2D& canvasPoint, const std::shared_ptr<Floor>& f, const QString& name) : Zone(name)
{
    if (!f)
        throw ArgumentNullError(QStringLiteral("f"));
    AddNewZoneArea(f, canvasPoint);
}

Zone::~Zone() = default;

void Zone::CopyValuesFrom(const Zone& source)
{
    m_id = source.m_id;
    m_name = source.m_name;
    m_description = source.m_description;
    m_additionalDescription = source.m_additionalDescription;
    m_zoneColor = source.m_zoneColor;
    m_isSensorless = source.m_isSensorless;
    m_isDeleted = source.m_isDeleted;
    m_primaryImage = source.m_primaryImage;
    m_primaryImageLoaded = source.m_primaryImageLoaded;
}

void Zone::onOwnPropertyChanged(const QString& name)
{
    if (name == NameProperty || name == DescriptionProperty || name == AdditionalDescriptionProperty
        || name == ZoneColorProperty || name == IsSensorlessProperty)
        NeedsSaving.emit();
}

void Zone::SetName(const QString& value)
{
    if (m_name == value)
        return;
    m_name = value;
    OnPropertyChanged(NameProperty);
    OnPropertyChanged(OrderableNameProperty);
    OnPropertyChanged(LongNameProperty);
}

QString Zone::OrderableName() const
{
    return CommonStringFormatters::GetOrderableValue(NText(m_name), m_orderableSource, m_orderableKey).value_or(QString());
}

void Zone::SetDescription(const NText& value)
{
    if (sameDescription(m_description, value))
        return;
    m_description = value;
    OnPropertyChanged(DescriptionProperty);
    OnPropertyChanged(LongNameProperty);
}

void Zone::SetAdditionalDescription(const NText& value)
{
    if (sameDescription(m_additionalDescription, value))
        return;
    m_additionalDescription = value;
    OnPropertyChanged(AdditionalDescriptionProperty);
}

QString Zone::LongName() const
{
    if (isNullOrWhiteSpace(m_description))
        return m_name.trimmed();
    return QStringLiteral("%1: %2").arg(m_name.trimmed(), m_description->trimmed());
}

void Zone::SetZoneColor(const VanrikColor& value)
{
    Set(m_zoneColor, value, ZoneColorProperty);
}

void Zone::SetIsSensorless(bool value)
{
    Set(m_isSensorless, value, IsSensorlessProperty);
}

void Zone::SetIsDeleted(const std::optional<DateTime>& value)
{
    Set(m_isDeleted, value, IsDeletedProperty);
}

QCoro::Task<void> Zone::LoadPrimaryImage(IAttachmentRepository* attachRepo)
{
    if (m_primaryImageLoaded)
        co_return;
    if (!attachRepo)
        throw ArgumentNullError(QStringLiteral("attachRepo"));
    if (!m_id)
        co_return;
    auto image = co_await PrimaryImageLoader::Load(*attachRepo, *m_id, AttachmentType::Zone);
    if (image)
        SetPrimaryImage(std::move(*image));
    m_primaryImageLoaded = true;
}

void Zone::SetPrimaryImage(const VanrikImagePtr& value)
{
    if (m_primaryImage == value)
        return;
    m_primaryImage = value;
    OnPropertyChanged(PrimaryImageProperty);
}

const Zone::FloorAreas* Zone::find(const Floor* floor) const
{
    for (const FloorAreas& entry : m_areas) {
        if (entry.floor.get() == floor)
            return &entry;
    }
    return nullptr;
}

void Zone::addArea(const std::shared_ptr<Floor>& floor, const std::shared_ptr<ZoneArea>& area)
{
    auto it = std::find_if(m_areas.begin(), m_areas.end(), [&](const FloorAreas& e) { return e.floor == floor; });
    if (it == m_areas.end())
        m_areas.push_back(FloorAreas {floor, {area}});
    else
        it->areas.append(area);
    listenTo(area);
}

void Zone::listenTo(const std::shared_ptr<ZoneArea>& area)
{
    std::vector<ScopedConnection>& connections = m_areaConnections[area.get()];
    connections.emplace_back(area->AreaChanged.connect([this] { NeedsSaving.emit(); }));
    connections.emplace_back(area->PropertyChanged.connect([this](const QString& property) {
        if (property == ZoneArea::ManualZonePositionProperty || property == ZoneArea::LabelAlwaysHiddenProperty)
            NeedsSaving.emit();
    }));
}

void Zone::stopListening(const ZoneArea* area)
{
    // An area added twice (a zone combined with itself) keeps one subscription per addition.
    auto it = m_areaConnections.find(area);
    if (it == m_areaConnections.end())
        return;
    if (it->second.size() > 2)
        it->second.resize(it->second.size() - 2);
    else
        m_areaConnections.erase(it);
}

std::shared_ptr<ZoneArea> Zone::AddNewZoneArea(const std::shared_ptr<Floor>& f, const QVector2D& canvasPoint)
{
    if (!f)
        throw ArgumentNullError(QStringLiteral("f"));
    return AddZoneAreaAtStorage(f, f->ScreenToStorage(canvasPoint));
}

std::shared_ptr<ZoneArea> Zone::AddZoneAreaAtStorage(const std::shared_ptr<Floor>& f, const QVector2D& originStorage)
{
    if (!f)
        throw ArgumentNullError(QStringLiteral("f"));
    auto area = std::make_shared<ZoneArea>(f, originStorage);
    area->SetPoints({QVector2D(0.0f, 0.0f)});
    addArea(f, area);
    return area;
}

void Zone::DeleteZoneArea(const Floor* f, const std::shared_ptr<ZoneArea>& zoneArea)
{
    if (!f)
        throw ArgumentNullError(QStringLiteral("f"));
    if (!zoneArea)
        throw ArgumentNullError(QStringLiteral("zoneArea"));
    auto it = std::find_if(m_areas.begin(), m_areas.end(), [&](const FloorAreas& e) { return e.floor.get() == f; });
    if (it == m_areas.end())
        throw KeyNotFoundError(QStringLiteral("The zone has no area on this floor."));
    const qsizetype index = it->areas.indexOf(zoneArea);
    if (index >= 0)
        it->areas.removeAt(index);
    if (it->areas.isEmpty())
        m_areas.erase(it);
    stopListening(zoneArea.get());
    NeedsSaving.emit();
}

bool Zone::RemoveFromFloor(const Floor* floor)
{
    auto it = std::find_if(m_areas.begin(), m_areas.end(), [&](const FloorAreas& e) { return e.floor.get() == floor; });
    if (it == m_areas.end())
        return false;
    const QList<std::shared_ptr<ZoneArea>> removed = it->areas;
    m_areas.erase(it);
    for (const auto& area : removed)
        stopListening(area.get());
    return true;
}

void Zone::CombineWith(const Zone* otherZone)
{
    if (!otherZone)
        throw ArgumentNullError(QStringLiteral("otherZone"));
    const std::vector<FloorAreas> others = otherZone->m_areas;
    for (const FloorAreas& entry : others) {
        for (const auto& area : entry.areas)
            addArea(entry.floor, area);
    }
    NeedsSaving.emit();
    ZonePositionChanged.emit();
}

std::shared_ptr<ZoneArea> Zone::GetFirstZoneArea(const Floor* floor) const
{
    if (floor) {
        const FloorAreas* entry = find(floor);
        if (!entry)
            throw InvalidOperationError(QStringLiteral("Not on this floor."));
        if (entry->areas.isEmpty())
            throw InvalidOperationError(QStringLiteral("Sequence contains no elements"));
        return entry->areas.first();
    }
    if (m_areas.empty() || m_areas.front().areas.isEmpty())
        throw InvalidOperationError(QStringLiteral("Sequence contains no elements"));
    return m_areas.front().areas.first();
}

QList<std::shared_ptr<ZoneArea>> Zone::GetZoneAreas(const Floor* selectedFloor) const
{
    if (!selectedFloor)
        throw ArgumentNullError(QStringLiteral("selectedFloor"));
    const FloorAreas* entry = find(selectedFloor);
    if (!entry)
        throw InvalidOperationError(QStringLiteral("No Zone Area on floor"));
    return entry->areas;
}

bool Zone::IsInside(const QVector2D& canvasPoint, const Floor* floor) const
{
    const FloorAreas* entry = find(floor);
    if (!entry)
        return false;
    return std::any_of(entry->areas.begin(), entry->areas.end(),
                       [&](const std::shared_ptr<ZoneArea>& a) { return a->IsInside(canvasPoint); });
}

bool Zone::IsOnFloor(const Floor* floor) const
{
    if (!floor)
        return false;
    const FloorAreas* entry = find(floor);
    return entry && !entry->areas.isEmpty();
}

QList<std::shared_ptr<Floor>> Zone::GetFloors() const
{
    QList<std::shared_ptr<Floor>> floors;
    floors.reserve(qsizetype(m_areas.size()));
    for (const FloorAreas& entry : m_areas)
        floors.append(entry.floor);
    return floors;
}

std::shared_ptr<Zone> Zone::Clone(const std::shared_ptr<Floor>& targetFloor) const
{
    auto clone = std::make_shared<Zone>(m_name);
    clone->SetZoneColor(m_zoneColor);
    clone->SetDescription(m_description);
    clone->SetAdditionalDescription(m_additionalDescription);
    for (const FloorAreas& entry : m_areas) {
        const std::shared_ptr<Floor> target = targetFloor ? targetFloor : entry.floor;
        for (const auto& area : entry.areas) {
            auto copy = clone->AddNewZoneArea(target, entry.floor->StorageToCanvas(area->OriginStorage()));
            QList<QVector2D> points;
            points.reserve(area->StoragePoints().size());
            for (const QVector2D& p : area->StoragePoints())
                points.append(target->ScreenToStorage(entry.floor->StorageToCanvas(p)));
            copy->SetPoints(points);
            copy->SetLabelAlwaysHidden(area->LabelAlwaysHidden());
        }
    }
    return clone;
}

} // namespace vanrik

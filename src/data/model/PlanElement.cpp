#include "data/model/PlanElement.h"

#include "data/model/CommonStringFormatters.h"
#include "data/model/ElementTag.h"
#include "data/model/EnumExtensions.h"
#include "data/model/Floor.h"
#include "data/model/PositionInRoomExtensions.h"
#include "data/model/PrimaryImageLoader.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "utility/Errors.h"

#include <QStringList>
#include <algorithm>

namespace vanrik {

namespace {

struct ConnectionTypeName
{
    ConnectionType value;
    const char* name;
};

constexpr ConnectionTypeName kConnectionTypeNames[] = {
    {ConnectionType::DIRECT, "DIRECT"},
    {ConnectionType::KOPPLER, "KOPPLER"},
    {ConnectionType::GA, "GA"},
};

[[noreturn]] void throwNotAMember(const QString& text, const char* enumName)
{
    throw ArgumentError(QStringLiteral("Requested value '%1' was not found in %2.").arg(text, QLatin1String(enumName)));
}

[[noreturn]] void throwLegacyName(const char* name)
{
    const QString n = QString::fromLatin1(name);
    throw InvalidOperationError(QStringLiteral("For legacy reasons, the \"%1\" exists, because PropertyChanged uses it "
                                               "to signal a changed position. Only use it as nameof(%1)!")
                                    .arg(n));
}

QString trimmedOrEmpty(const NText& text)
{
    return text ? text->trimmed() : QString();
}

} // namespace

PlanElement::PlanElement(std::shared_ptr<PlanElementType> type, bool restoring)
    : m_exportId(Guid::newGuid()), m_elementType(std::move(type)), m_number(QString(QLatin1String("")))
{
    if (!m_elementType)
        throw ArgumentNullError(QStringLiteral("type"));
    if (!restoring) {
        m_alarmState = m_elementType->DefaultAlarmState();
        m_connectedByWiringTyp = m_elementType->DefaultConnectedByWiringType();
    }
    m_children.SetOwnerHook([this](const ChildChange& c) { onChildrenChanged(c); });
    m_zones.SetOwnerHook([this](const ZoneChange& c) { onZonesChanged(c); });
}

PlanElement::~PlanElement() = default;

PlanElement::OrderableKeys& PlanElement::orderableKeys() const
{
    if (!m_orderableKeys)
        m_orderableKeys = std::make_unique<OrderableKeys>();
    return *m_orderableKeys;
}

// --- properties ---

void PlanElement::setParent(const Ptr& value)
{
    if (m_parent.lock() == value && (value || m_parent.expired()))
        return;
    m_parent = value;
    OnPropertyChanged(ParentProperty);
}

bool PlanElement::carries(const ElementTag* tag) const
{
    return std::any_of(m_tags.begin(), m_tags.end(), [tag](const auto& t) { return t.get() == tag; });
}

bool PlanElement::IsFavorite() const
{
    return m_favoriteTag && carries(m_favoriteTag.get());
}

void PlanElement::setIsFavorite(bool value)
{
    if (!m_favoriteTag)
        throw InvalidOperationError(QStringLiteral("FavoriteTag not set, Did you call Restore() on TagRepository?"));
    if (value)
        AddTag(m_favoriteTag);
    else
        RemoveTag(m_favoriteTag);
}

void PlanElement::setConnectedByWiringTyp(WiringType value)
{
    if (m_connectedByWiringTyp == value)
        return;
    m_connectedByWiringTyp = value;
    OnPropertyChanged(ConnectedByWiringTypProperty);
    OnPropertyChanged(ConnectedByWiringTypStringProperty);
}

QString PlanElement::ConnectedByWiringTypString() const
{
    return EnumExtensions::GetStringValue(m_connectedByWiringTyp);
}

void PlanElement::setConnectedByWiringTypString(const QString& value)
{
    const WiringType parsed = EnumExtensions::WiringTypeFromString(value);
    if (EnumExtensions::GetStringValue(parsed) != value)
        throwNotAMember(value, "WiringType");
    setConnectedByWiringTyp(parsed);
}

void PlanElement::setConnectedBy(ConnectionType value)
{
    if (m_connectedBy == value)
        return;
    m_connectedBy = value;
    OnPropertyChanged(ConnectedByProperty);
    OnPropertyChanged(ConnectedByStringProperty);
    OnPropertyChanged(HasKopplerProperty);
    OnPropertyChanged(HasKopplerOrGAProperty);
    OnPropertyChanged(HasGAProperty);
}

QString PlanElement::ConnectedByString() const
{
    for (const auto& n : kConnectionTypeNames) {
        if (n.value == m_connectedBy)
            return QString::fromLatin1(n.name);
    }
    return QString::number(int(m_connectedBy));
}

void PlanElement::setConnectedByString(const QString& value)
{
    for (const auto& n : kConnectionTypeNames) {
        if (value == QLatin1String(n.name)) {
            setConnectedBy(n.value);
            return;
        }
    }
    throwNotAMember(value, "ConnectionType");
}

void PlanElement::setNumber(const NText& value)
{
    if (ordinalEquals(m_number, value))
        return;
    m_number = value;
    OnPropertyChanged(NumberProperty);
    OnPropertyChanged(FullNameProperty);
}

void PlanElement::setIdentificationCode(const NText& value)
{
    NText code;
    if (!isNullOrWhiteSpace(value))
        code = value->trimmed();
    Set(m_identificationCode, std::move(code), IdentificationCodeProperty);
}

void PlanElement::setAlarmState(const NText& value)
{
    if (ordinalEquals(m_alarmState, value))
        return;
    m_alarmState = value;
    OnPropertyChanged(AlarmStateProperty);
    // A parent listens to its children's alarm states and announces its own summary.
    OnPropertyChanged(CommaFormattedAllAlarmStatesProperty);
}

void PlanElement::setPositionInRoom(vanrik::PositionInRoom value)
{
    if (m_positionInRoom == value)
        return;
    m_positionInRoom = value;
    OnPropertyChanged(PositionInRoomProperty);
    OnPropertyChanged(PositionInRoomStringProperty);
}

QString PlanElement::PositionInRoomString() const
{
    return PositionInRoomExtensions::MemberName(m_positionInRoom);
}

void PlanElement::setPositionInRoomString(const QString& value)
{
    const auto parsed = PositionInRoomExtensions::FromMemberName(value);
    if (!parsed)
        throwNotAMember(value, "PositionInRoom");
    setPositionInRoom(*parsed);
}

void PlanElement::setZonesManualOverride(bool value)
{
    if (m_zonesManualOverride == value)
        return;
    if (value) {
        m_zonesManualOverride = true;
        OnPropertyChanged(ZonesManualOverrideProperty);
        // The zones computed so far become the manual ones: each is reported again as an addition,
        // so listeners that keep manual zones learn of every one of them.
        const auto current = m_zones.items();
        for (const auto& zone : current) {
            m_zones.Remove(zone);
            m_zones.Add(zone);
        }
    } else {
        // Cleared while the flag still says manual, so the stored manual zones go with them.
        m_zones.Clear();
        m_zonesManualOverride = false;
        OnPropertyChanged(ZonesManualOverrideProperty);
    }
}

std::shared_ptr<VanrikSystem> PlanElement::MainSystem() const
{
    for (const auto& tag : m_tags) {
        if (auto system = std::dynamic_pointer_cast<VanrikSystem>(tag))
            return system;
    }
    return nullptr;
}

void PlanElement::setMainSystem(const std::shared_ptr<VanrikSystem>& value)
{
    const auto current = MainSystem();
    if (current == value)
        return;
    if (current)
        RemoveTag(current);
    if (value)
        AddTag(value);
    OnPropertyChanged(MainSystemProperty);
}

// --- derived texts ---

QString PlanElement::SmartNameConcat(const NText& prefix, const NText& name) const
{
    if (prefix && name && name->startsWith(*prefix, Qt::CaseSensitive))
        return name->trimmed();
    const QString p = prefix.value_or(QString());
    if (m_number && m_number->startsWith(u'-'))
        return p + trimmedOrEmpty(name);
    return p + u' ' + trimmedOrEmpty(name);
}

QString PlanElement::FullName() const
{
    return SmartNameConcat(m_elementType->Abbreviation(), m_number);
}

QString PlanElement::OrderableNumber() const
{
    OrderableKeys& keys = orderableKeys();
    return CommonStringFormatters::GetOrderableValue(m_number, keys.numberSource, keys.numberKey).value_or(QString());
}

QString PlanElement::OrderableKoppelpunkt() const
{
    OrderableKeys& keys = orderableKeys();
    return CommonStringFormatters::GetOrderableValue(Koppelpunkt(), keys.koppelpunktSource, keys.koppelpunktKey)
        .value_or(QString());
}

QString PlanElement::OrderableKopplerISP() const
{
    OrderableKeys& keys = orderableKeys();
    return CommonStringFormatters::GetOrderableValue(KopplerISP(), keys.kopplerISPSource, keys.kopplerISPKey)
        .value_or(QString());
}

QString PlanElement::OrderableKopplerSteuergruppe() const
{
    OrderableKeys& keys = orderableKeys();
    return CommonStringFormatters::GetOrderableValue(KopplerSteuergruppe(), keys.kopplerSteuergruppeSource,
                                                     keys.kopplerSteuergruppeKey)
        .value_or(QString());
}

QString PlanElement::OrderableFullName() const
{
    return SmartNameConcat(m_elementType->Abbreviation(), OrderableNumber());
}

QString PlanElement::OrderableTypeNameAndName() const
{
    return SmartNameConcat(m_elementType->Name(), OrderableNumber());
}

QString PlanElement::CommaFormattedFloorNames() const
{
    QStringList names;
    for (const auto& p : m_positions)
        names.append(p.floor->ShortName().trimmed());
    return names.join(QStringLiteral(", "));
}

QString PlanElement::PrintLocation() const
{
    QString text = CommaFormattedFloorNames();
    if (m_zones.Count() > 0) {
        QStringList zones;
        for (const auto& zone : m_zones)
            zones.append(zone ? zone->LongName() : QString());
        text += QStringLiteral(": ") + zones.join(QStringLiteral(", "));
    }
    return text;
}

QString PlanElement::CommaFormattedAllAlarmStates() const
{
    const auto shown = [](const NText& state) {
        return isNullOrEmpty(state) ? QStringLiteral("\"\"") : *state;
    };
    QStringList states{shown(m_alarmState)};
    for (const auto& child : m_children)
        states.append(shown(child->AlarmState()));
    const bool allSame = std::all_of(states.begin(), states.end(), [&](const QString& s) { return s == states.front(); });
    return allSame ? states.front() : states.join(QStringLiteral(", "));
}

Guid PlanElement::ExportId2() const
{
    Guid::Bytes bytes = m_exportId.bytes();
    for (auto& b : bytes) {
        if (b != 0xFF) {
            ++b;
            break;
        }
    }
    return Guid(bytes);
}

void PlanElement::Positions() const { throwLegacyName(PositionsProperty); }
void PlanElement::RemovedFromFloor() const { throwLegacyName(RemovedFromFloorProperty); }
void PlanElement::AddedToFloor() const { throwLegacyName(AddedToFloorProperty); }

// --- floors and positions ---

std::vector<PlanElement::PlacedOn>::iterator PlanElement::findPlacement(const Floor* floor)
{
    return std::find_if(m_positions.begin(), m_positions.end(), [floor](const PlacedOn& p) { return p.floor.get() == floor; });
}

std::vector<PlanElement::PlacedOn>::const_iterator PlanElement::findPlacement(const Floor* floor) const
{
    return std::find_if(m_positions.begin(), m_positions.end(), [floor](const PlacedOn& p) { return p.floor.get() == floor; });
}

QList<std::shared_ptr<Floor>> PlanElement::GetFloors() const
{
    QList<std::shared_ptr<Floor>> floors;
    floors.reserve(qsizetype(m_positions.size()));
    for (const auto& p : m_positions)
        floors.append(p.floor);
    return floors;
}

bool PlanElement::IsOnFloor(const Floor* floor) const
{
    return floor && findPlacement(floor) != m_positions.end();
}

QVector2D PlanElement::GetPosition(const Floor* floor) const
{
    if (!floor)
        throw ArgumentNullError(QStringLiteral("floor"));
    const auto it = findPlacement(floor);
    if (it == m_positions.end())
        throw KeyNotFoundError(QStringLiteral("Element is not on floor."));
    return it->point;
}

void PlanElement::SetPosition(const std::shared_ptr<Floor>& floor, const QVector2D& storagePoint,
                              IZoneRepository* zoneRepo, bool silent, const QList<std::shared_ptr<Zone>>& zones)
{
    if (!floor)
        throw ArgumentNullError(QStringLiteral("floor"));
    bool added = false;
    if (auto it = findPlacement(floor.get()); it != m_positions.end()) {
        it->point = storagePoint;
    } else {
        PlacedOn placed{floor, storagePoint, {}};
        placed.shortNameChanged = floor->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String("ShortName"))
                OnPropertyChanged(PrintLocationProperty);
        });
        m_positions.push_back(std::move(placed));
        added = true;
        OnPropertyChanged(PrintLocationProperty);
    }
    if (zoneRepo && !m_zonesManualOverride)
        UpdateZones(zoneRepo);
    for (const auto& zone : zones) {
        if (!m_zones.Contains(zone))
            m_zones.Add(zone);
    }
    if (!silent) {
        if (added)
            OnPropertyChanged(AddedToFloorProperty);
        OnPropertyChanged(PositionsProperty);
    }
}

void PlanElement::RemoveFromFloor(const std::shared_ptr<Floor>& f, IZoneRepository* zoneRepo)
{
    if (!f)
        throw ArgumentNullError(QStringLiteral("f"));
    if (!zoneRepo)
        throw ArgumentNullError(QStringLiteral("zoneRepo"));
    if (auto it = findPlacement(f.get()); it != m_positions.end())
        m_positions.erase(it);
    UpdateZones(zoneRepo);
    OnPropertyChanged(PositionsProperty);
    OnPropertyChanged(RemovedFromFloorProperty);
    OnPropertyChanged(PrintLocationProperty);
}

bool PlanElement::countsAt(const Zone& zone, const Floor* floor, const QVector2D& canvasPoint, bool edges)
{
    if (zone.IsInside(canvasPoint, floor))
        return true;
    if (!edges || !zone.IsOnFloor(floor))
        return false;
    const auto areas = zone.GetZoneAreas(floor);
    return std::any_of(areas.begin(), areas.end(), [&](const auto& area) { return area->IsCloseToEdge(canvasPoint); });
}

bool PlanElement::LiesIn(const Zone& zone) const
{
    const bool edges = CountsZoneEdges();
    return std::any_of(m_positions.begin(), m_positions.end(), [&](const auto& placed) {
        return countsAt(zone, placed.floor.get(), placed.floor->StorageToCanvas(placed.point), edges);
    });
}

void PlanElement::UpdateZones(IZoneRepository* zoneRepo)
{
    if (!zoneRepo)
        throw ArgumentNullError(QStringLiteral("zoneRepo"));
    if (m_zonesManualOverride)
        return;
    std::vector<std::shared_ptr<Zone>> result;
    const bool edges = CountsZoneEdges();
    for (const auto& placed : m_positions) {
        const Floor* floor = placed.floor.get();
        const QVector2D canvasPoint = placed.floor->StorageToCanvas(placed.point);
        const auto zones = zoneRepo->GetListNear(floor, canvasPoint);
        for (const auto& zone : zones) {
            if (zone && countsAt(*zone, floor, canvasPoint, edges)
                && std::find(result.begin(), result.end(), zone) == result.end())
                result.push_back(zone);
        }
    }
    if (result == m_zones.items())
        return;
    // An element being placed for the first time has nothing to clear; a reset would only make every
    // listener redo its work once more.
    if (m_zones.Count() > 0)
        m_zones.Clear();
    for (const auto& zone : result)
        m_zones.Add(zone);
}

// --- tags ---

void PlanElement::AddTag(const std::shared_ptr<ElementTag>& tag)
{
    if (!tag || carries(tag.get()))
        return;
    tag->Elements().Add(this);
    m_tags.Add(tag);
    onTagsChanged();
}

void PlanElement::RemoveTag(const std::shared_ptr<ElementTag>& tag)
{
    if (!tag || !carries(tag.get()))
        return;
    tag->Elements().Remove(this);
    m_tags.Remove(tag);
    onTagsChanged();
}

void PlanElement::onTagsChanged()
{
    OnPropertyChanged(IsFavoriteProperty);
    OnPropertyChanged(MainSystemProperty);
}

// --- children ---

std::vector<PlanElement::Ptr> PlanElement::SelfAndChildren()
{
    std::vector<Ptr> all;
    all.reserve(std::size_t(m_children.Count()) + 1);
    all.push_back(shared_from_this());
    for (const auto& child : m_children)
        all.push_back(child);
    return all;
}

bool PlanElement::SelfOrChildrenAreConnected(const std::vector<Ptr>& elements) const
{
    if (IsConnected(elements))
        return true;
    return std::any_of(m_children.begin(), m_children.end(),
                       [&](const Ptr& child) { return child && child->IsConnected(elements); });
}

void PlanElement::onChildrenChanged(const ChildChange& change)
{
    switch (change.action) {
    case CollectionChangeAction::Add:
        for (const auto& child : change.newItems) {
            if (!child)
                continue;
            PlanElement* raw = child.get();
            m_childListeners[raw] = child->PropertyChanged.connect([this](const QString& name) {
                if (name == QLatin1String(AlarmStateProperty))
                    OnPropertyChanged(CommaFormattedAllAlarmStatesProperty);
            });
        }
        break;
    case CollectionChangeAction::Remove:
        for (const auto& child : change.oldItems)
            m_childListeners.erase(child.get());
        break;
    default:
        throw InvalidOperationError(QStringLiteral("Only Add and Remove are currently supported."));
    }
    OnPropertyChanged(CommaFormattedAllAlarmStatesProperty);
}

QCoro::Task<PlanElement::Ptr> PlanElement::AddChild(NText alarmState, IElementRepository* elemRepo,
                                                    ICreateElementService* createElementService)
{
    if (!elemRepo)
        throw ArgumentNullError(QStringLiteral("elemRepo"));
    Ptr self = shared_from_this();
    Ptr clone = CloneElement(true);
    if (!clone)
        throw InvalidOperationError(QStringLiteral("Cloning failed"));
    clone->setAlarmState(alarmState);
    PrepareChildClone(*clone, createElementService, m_children.Count() + 1);
    m_children.Add(clone);
    clone->setParent(self);
    std::exception_ptr failure;
    try {
        co_await elemRepo->AddElement(clone, false, false);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The repository did not take the child, so the family does not either.
        m_children.Remove(clone);
        clone->setParent(nullptr);
        std::rethrow_exception(failure);
    }
    OnChildAdded(*clone);
    co_return clone;
}

QCoro::Task<void> PlanElement::LoadPrimaryImage(IAttachmentRepository* attachRepo)
{
    if (m_primaryImageLoaded)
        co_return;
    if (!attachRepo)
        throw ArgumentNullError(QStringLiteral("attachRepo"));
    if (!PlanElementId())
        co_return;
    Ptr keepAlive = shared_from_this();
    auto image = co_await PrimaryImageLoader::Load(*attachRepo, m_planElementId, AttachmentType::Element);
    if (image)
        setPrimaryImage(std::move(*image));
    m_primaryImageLoaded = true;
}

void PlanElement::InternalClone(PlanElement* toElem, bool withoutChildren) const
{
    if (!toElem)
        throw ArgumentNullError(QStringLiteral("toElem"));
    toElem->setAlarmState(m_alarmState);
    toElem->setConnectedBy(m_connectedBy);
    toElem->setConnectedByWiringTyp(m_connectedByWiringTyp);
    toElem->setIsOutside(m_isOutside);
    toElem->setKoppelpunkt(Koppelpunkt());
    toElem->setKopplerISP(KopplerISP());
    toElem->setKopplerPositionInRoom(m_kopplerPositionInRoom);
    toElem->setKopplerSteuergruppe(KopplerSteuergruppe());
    toElem->setLocationInRoom(m_locationInRoom);
    toElem->setLocationKoppler(LocationKoppler());
    toElem->setNumber(m_number);
    toElem->setPositionInRoom(m_positionInRoom);
    toElem->setProductName(m_productName);
    toElem->setSpecialVerificationProperties(m_specialVerificationProperties);
    toElem->setAlarmStateAbbreviation(m_alarmStateAbbreviation);
    toElem->m_zonesManualOverride = m_zonesManualOverride;
    toElem->m_favoriteTag = m_favoriteTag;
    if (withoutChildren)
        return;
    const Ptr target = toElem->shared_from_this();
    for (const auto& child : m_children) {
        Ptr childClone = child->CloneElement(false);
        childClone->setParent(target);
        toElem->m_children.Add(childClone);
    }
}

void PlanElement::CopyValuesFrom(const PlanElement& source)
{
    m_alarmStateAbbreviation = source.m_alarmStateAbbreviation;
    m_exportId = source.m_exportId;
    m_connectedByWiringTyp = source.m_connectedByWiringTyp;
    m_connectedBy = source.m_connectedBy;
    m_kopplerPositionInRoom = source.m_kopplerPositionInRoom;
    m_number = source.m_number;
    m_specialVerificationProperties = source.m_specialVerificationProperties;
    m_identificationCode = source.m_identificationCode;
    m_alarmState = source.m_alarmState;
    m_productName = source.m_productName;
    m_locationInRoom = source.m_locationInRoom;
    m_positionInRoom = source.m_positionInRoom;
    m_isOutside = source.m_isOutside;
    m_zonesManualOverride = source.m_zonesManualOverride;
    m_planElementId = source.m_planElementId;
    m_primaryImage = source.m_primaryImage;
    m_primaryImageLoaded = source.m_primaryImageLoaded;
    m_details = source.m_details ? std::make_unique<Details>(*source.m_details) : nullptr;
}

void PlanElement::SetLinksOfCopy(CopyLinks links)
{
    if (!m_parent.expired() || m_children.Count() > 0 || m_zones.Count() > 0 || m_tags.Count() > 0
        || !m_positions.empty())
        throw InvalidOperationError(QStringLiteral("Only an element without links takes the links of a copy."));
    m_parent = links.parent;
    m_children.FillSilently(std::move(links.children));
    m_zones.FillSilently(std::move(links.zones));
    m_tags.FillSilently(std::move(links.tags));
    m_positions.reserve(links.positions.size());
    for (auto& [floor, point] : links.positions)
        m_positions.push_back(PlacedOn{std::move(floor), point, {}});
}

// --- zones ---

void PlanElement::listenToZone(const std::shared_ptr<Zone>& zone)
{
    if (!zone || m_zoneListeners.contains(zone.get()))
        return;
    m_zoneListeners[zone.get()] = zone->PropertyChanged.connect([this](const QString& name) {
        if (name == QLatin1String("Name") || name == QLatin1String("Description"))
            OnPropertyChanged(PrintLocationProperty);
    });
}

void PlanElement::onZonesChanged(const ZoneChange& change)
{
    // Listen to exactly the zones in the list, once each.
    if (change.action == CollectionChangeAction::Reset) {
        m_zoneListeners.clear();
    } else {
        for (const auto& zone : change.oldItems) {
            if (zone && !m_zones.Contains(zone))
                m_zoneListeners.erase(zone.get());
        }
    }
    for (const auto& zone : m_zones)
        listenToZone(zone);
    OnPropertyChanged(PrintLocationProperty);
    ZonesChanged.emit(change);
}

} // namespace vanrik

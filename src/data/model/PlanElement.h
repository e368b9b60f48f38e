#pragma once

#include "data/model/ConnectionType.h"
#include "data/model/ISelectable.h"
#include "data/model/PlanElementType.h"
#include "data/model/PositionInRoom.h"
#include "data/model/VanrikImage.h"
#include "data/model/WiringType.h"
#include "utility/DateTime.h"
#include "utility/Guid.h"
#include "utility/NText.h"
#include "utility/ViewModelBase.h"
#include "utility/collections/ObservableCollection.h"

#include <QCoroTask>
#include <QList>
#include <QVector2D>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vanrik {

class ElementTag;
class Floor;
class ICreateElementService;
class IAttachmentRepository;
class IElementRepository;
class IZoneRepository;
class VanrikSystem;
class Zone;

// A placed element: the shared part of sensors and actuators. A pure in-memory object; the element
// repository listens to its notifications and writes stored properties through.
//
// Ownership: children are owned by their parent, the parent is referred to weakly; tags, zones,
// floors and the type are owned by their repositories and referred to strongly.
class PlanElement : public ViewModelBase, public ISelectable, public std::enable_shared_from_this<PlanElement>
{
public:
    using Ptr = std::shared_ptr<PlanElement>;
    using ZoneChange = CollectionChange<std::shared_ptr<Zone>>;
    using ChildChange = CollectionChange<Ptr>;

    static constexpr const char* AlarmStateAbbreviationProperty = "AlarmStateAbbreviation";
    static constexpr const char* ParentProperty = "Parent";
    static constexpr const char* IsFavoriteProperty = "IsFavorite";
    static constexpr const char* ExportIdProperty = "ExportId";
    static constexpr const char* ConnectedByWiringTypProperty = "ConnectedByWiringTyp";
    static constexpr const char* ConnectedByWiringTypStringProperty = "ConnectedByWiringTypString";
    static constexpr const char* ConnectedByProperty = "ConnectedBy";
    static constexpr const char* ConnectedByStringProperty = "ConnectedByString";
    static constexpr const char* HasKopplerProperty = "HasKoppler";
    static constexpr const char* HasKopplerOrGAProperty = "HasKopplerOrGA";
    static constexpr const char* HasGAProperty = "HasGA";
    static constexpr const char* LocationKopplerProperty = "LocationKoppler";
    static constexpr const char* KoppelpunktProperty = "Koppelpunkt";
    static constexpr const char* KopplerISPProperty = "KopplerISP";
    static constexpr const char* KopplerSteuergruppeProperty = "KopplerSteuergruppe";
    static constexpr const char* KopplerPositionInRoomProperty = "KopplerPositionInRoom";
    static constexpr const char* NumberProperty = "Number";
    static constexpr const char* FullNameProperty = "FullName";
    static constexpr const char* PrintLocationProperty = "PrintLocation";
    static constexpr const char* SpecialVerificationPropertiesProperty = "SpecialVerificationProperties";
    static constexpr const char* IdentificationCodeProperty = "IdentificationCode";
    static constexpr const char* AlarmStateProperty = "AlarmState";
    static constexpr const char* ProductNameProperty = "ProductName";
    static constexpr const char* LocationInRoomProperty = "LocationInRoom";
    static constexpr const char* PositionInRoomProperty = "PositionInRoom";
    static constexpr const char* PositionInRoomStringProperty = "PositionInRoomString";
    static constexpr const char* IsOutsideProperty = "IsOutside";
    static constexpr const char* ZonesManualOverrideProperty = "ZonesManualOverride";
    static constexpr const char* PositionsProperty = "Positions";
    static constexpr const char* RemovedFromFloorProperty = "RemovedFromFloor";
    static constexpr const char* AddedToFloorProperty = "AddedToFloor";
    static constexpr const char* MainSystemProperty = "MainSystem";
    static constexpr const char* CommaFormattedAllAlarmStatesProperty = "CommaFormattedAllAlarmStates";
    static constexpr const char* PrimaryImageProperty = "PrimaryImage";
    static constexpr const char* ConnectionDetailsUpdatedProperty = "ConnectionDetailsUpdated";
    static constexpr const char* ConnectionDetailsAuthorProperty = "ConnectionDetailsAuthor";
    static constexpr const char* ConnectedByWiringTypUpdatedProperty = "ConnectedByWiringTypUpdated";
    static constexpr const char* ConnectedByWiringTypAuthorProperty = "ConnectedByWiringTypAuthor";
    static constexpr const char* RelatedElementsProperty = "RelatedElements";

    ~PlanElement() override;

    // Every change of Zones, re-raised with the same data (the element is the sender).
    Signal<const ZoneChange&> ZonesChanged;

    // --- stored and notifying properties ---

    const NText& AlarmStateAbbreviation() const noexcept { return m_alarmStateAbbreviation; }
    void setAlarmStateAbbreviation(const NText& value)
    {
        Set(m_alarmStateAbbreviation, value, AlarmStateAbbreviationProperty);
    }

    // Set on child elements (further alarm states) only.
    Ptr Parent() const { return m_parent.lock(); }
    void setParent(const Ptr& value);

    // The element's tags (text tags, systems, the favourite mark); changed through addTag/removeTag.
    const ObservableCollection<std::shared_ptr<ElementTag>>& Tags() const noexcept { return m_tags; }
    // For listening only: change the tags through AddTag/RemoveTag, which keep both sides in step.
    ObservableCollection<std::shared_ptr<ElementTag>>& Tags() noexcept { return m_tags; }
    bool IsFavorite() const;
    // InvalidOperationError while the tag repository has not handed out the favourite tag.
    void setIsFavorite(bool value);

    // Further alarm states; only additions and removals are accepted.
    ObservableCollection<Ptr>& Children() noexcept { return m_children; }
    const ObservableCollection<Ptr>& Children() const noexcept { return m_children; }

    const Guid& ExportId() const noexcept { return m_exportId; }
    void setExportId(const Guid& value) { Set(m_exportId, value, ExportIdProperty); }

    WiringType ConnectedByWiringTyp() const noexcept { return m_connectedByWiringTyp; }
    void setConnectedByWiringTyp(WiringType value);
    QString ConnectedByWiringTypString() const;
    // ArgumentError for a text that names no member (case-sensitive).
    void setConnectedByWiringTypString(const QString& value);

    ConnectionType ConnectedBy() const noexcept { return m_connectedBy; }
    void setConnectedBy(ConnectionType value);
    QString ConnectedByString() const;
    void setConnectedByString(const QString& value);
    bool HasKoppler() const noexcept { return m_connectedBy == ConnectionType::KOPPLER; }
    bool HasKopplerOrGA() const noexcept
    {
        return m_connectedBy == ConnectionType::KOPPLER || m_connectedBy == ConnectionType::GA;
    }
    bool HasGA() const noexcept { return m_connectedBy == ConnectionType::GA; }

    const NText& LocationKoppler() const noexcept { return m_details ? m_details->locationKoppler : kNoText; }
    void setLocationKoppler(const NText& value)
    {
        SetDetail(&Details::locationKoppler, value, LocationKopplerProperty);
    }
    const NText& Koppelpunkt() const noexcept { return m_details ? m_details->koppelpunkt : kNoText; }
    void setKoppelpunkt(const NText& value) { SetDetail(&Details::koppelpunkt, value, KoppelpunktProperty); }
    const NText& KopplerISP() const noexcept { return m_details ? m_details->kopplerISP : kNoText; }
    void setKopplerISP(const NText& value) { SetDetail(&Details::kopplerISP, value, KopplerISPProperty); }
    const NText& KopplerSteuergruppe() const noexcept { return m_details ? m_details->kopplerSteuergruppe : kNoText; }
    void setKopplerSteuergruppe(const NText& value)
    {
        SetDetail(&Details::kopplerSteuergruppe, value, KopplerSteuergruppeProperty);
    }
    vanrik::PositionInRoom KopplerPositionInRoom() const noexcept { return m_kopplerPositionInRoom; }
    void setKopplerPositionInRoom(vanrik::PositionInRoom value)
    {
        Set(m_kopplerPositionInRoom, value, KopplerPositionInRoomProperty);
    }

    const std::shared_ptr<PlanElementType>& ElementType() const noexcept { return m_elementType; }

    const NText& Number() const noexcept { return m_number; }
    void setNumber(const NText& value);

    const NText& SpecialVerificationProperties() const noexcept { return m_specialVerificationProperties; }
    void setSpecialVerificationProperties(const NText& value)
    {
        Set(m_specialVerificationProperties, value, SpecialVerificationPropertiesProperty);
    }

    // Stored trimmed; null for a null, empty or blank text.
    const NText& IdentificationCode() const noexcept { return m_identificationCode; }
    void setIdentificationCode(const NText& value);

    const NText& AlarmState() const noexcept { return m_alarmState; }
    void setAlarmState(const NText& value);

    const NText& ProductName() const noexcept { return m_productName; }
    void setProductName(const NText& value) { Set(m_productName, value, ProductNameProperty); }
    const NText& LocationInRoom() const noexcept { return m_locationInRoom; }
    void setLocationInRoom(const NText& value) { Set(m_locationInRoom, value, LocationInRoomProperty); }

    vanrik::PositionInRoom PositionInRoom() const noexcept { return m_positionInRoom; }
    void setPositionInRoom(vanrik::PositionInRoom value);
    QString PositionInRoomString() const;
    void setPositionInRoomString(const QString& value);

    bool IsOutside() const noexcept { return m_isOutside; }
    void setIsOutside(bool value) { Set(m_isOutside, value, IsOutsideProperty); }

    // The zones the element lies in: computed by updateZones, or kept by hand while
    // ZonesManualOverride is on.
    ObservableCollection<std::shared_ptr<Zone>>& Zones() noexcept { return m_zones; }
    const ObservableCollection<std::shared_ptr<Zone>>& Zones() const noexcept { return m_zones; }
    bool ZonesManualOverride() const noexcept { return m_zonesManualOverride; }
    void setZonesManualOverride(bool value);
    // Sets the flag without any notification (restoring from the project file, cloning).
    void initZonesManualOverride(bool value) noexcept { m_zonesManualOverride = value; }

    // Row id in the project file; none until inserted. Kept as a plain number with the not-stored value: the bytes
    // of an empty optional member are never written, and g++ may compare them before it tests for a value.
    std::optional<qint64> PlanElementId() const noexcept
    {
        return m_planElementId == kNotStoredId ? std::nullopt : std::optional<qint64>(m_planElementId);
    }
    void setPlanElementId(std::optional<qint64> value) noexcept { m_planElementId = value.value_or(kNotStoredId); }

    // The first system among Tags.
    std::shared_ptr<VanrikSystem> MainSystem() const;
    void setMainSystem(const std::shared_ptr<VanrikSystem>& value);

    const VanrikImagePtr& PrimaryImage() const noexcept { return m_primaryImage; }
    void setPrimaryImage(VanrikImagePtr value) { Set(m_primaryImage, std::move(value), PrimaryImageProperty); }

    // Set by the merge of imported comments files, and by the write-through when the values change.
    const std::optional<DateTime>& ConnectionDetailsUpdated() const noexcept
    {
        return m_details ? m_details->connectionDetailsUpdated : kNoDate;
    }
    void setConnectionDetailsUpdated(const std::optional<DateTime>& value)
    {
        SetDetail(&Details::connectionDetailsUpdated, value, ConnectionDetailsUpdatedProperty);
    }
    const NText& ConnectionDetailsAuthor() const noexcept
    {
        return m_details ? m_details->connectionDetailsAuthor : kNoText;
    }
    void setConnectionDetailsAuthor(const NText& value)
    {
        SetDetail(&Details::connectionDetailsAuthor, value, ConnectionDetailsAuthorProperty);
    }
    const std::optional<DateTime>& ConnectedByWiringTypUpdated() const noexcept
    {
        return m_details ? m_details->connectedByWiringTypUpdated : kNoDate;
    }
    void setConnectedByWiringTypUpdated(const std::optional<DateTime>& value)
    {
        SetDetail(&Details::connectedByWiringTypUpdated, value, ConnectedByWiringTypUpdatedProperty);
    }
    const NText& ConnectedByWiringTypAuthor() const noexcept
    {
        return m_details ? m_details->connectedByWiringTypAuthor : kNoText;
    }
    void setConnectedByWiringTypAuthor(const NText& value)
    {
        SetDetail(&Details::connectedByWiringTypAuthor, value, ConnectedByWiringTypAuthorProperty);
    }

    // The project's favourite tag, handed out by the tag repository when it restores.
    const std::shared_ptr<ElementTag>& FavoriteTag() const noexcept { return m_favoriteTag; }
    void setFavoriteTag(std::shared_ptr<ElementTag> value) { m_favoriteTag = std::move(value); }

    // --- derived texts ---

    QString FullName() const;
    QString OrderableNumber() const;
    QString OrderableKoppelpunkt() const;
    QString OrderableKopplerISP() const;
    QString OrderableKopplerSteuergruppe() const;
    QString OrderableFullName() const;
    QString OrderableTypeNameAndName() const;
    QString CommaFormattedFloorNames() const;
    QString PrintLocation() const;
    QString CommaFormattedAllAlarmStates() const;
    // ExportId with one added to its first byte (in the 16-byte form) that is not 0xFF.
    Guid ExportId2() const;

    // Names that exist only to be raised; reading them fails.
    [[noreturn]] void Positions() const;
    [[noreturn]] void RemovedFromFloor() const;
    [[noreturn]] void AddedToFloor() const;

    // ISelectable
    QString Name() const override { return FullName(); }
    QString OrderableName() const override { return OrderableFullName(); }
    QList<std::shared_ptr<Floor>> GetFloors() const override;
    bool IsOnFloor(const Floor* floor) const override;

    // --- operations ---

    // KeyNotFoundError "Element is not on floor." when not placed there.
    QVector2D GetPosition(const Floor* floor) const;
    // Places or moves the element; zoneRepo may be null. The extra zones are appended to Zones.
    void SetPosition(const std::shared_ptr<Floor>& floor, const QVector2D& storagePoint, IZoneRepository* zoneRepo,
                     bool silent = false, const QList<std::shared_ptr<Zone>>& zones = {});
    void RemoveFromFloor(const std::shared_ptr<Floor>& f, IZoneRepository* zoneRepo);
    void UpdateZones(IZoneRepository* zoneRepo);
    // Whether the zone counts for the element where it is placed, as UpdateZones decides it.
    bool LiesIn(const Zone& zone) const;

    void AddTag(const std::shared_ptr<ElementTag>& tag);
    void RemoveTag(const std::shared_ptr<ElementTag>& tag);

    // Prefix and name joined the way element names are shown (see FullName).
    QString SmartNameConcat(const NText& prefix, const NText& name) const;

    // The element followed by its children, in list order.
    std::vector<Ptr> SelfAndChildren();
    bool SelfOrChildrenAreConnected(const std::vector<Ptr>& elements) const;
    // Whether the element triggers, or is triggered by, any element of the list.
    virtual bool IsConnected(const std::vector<Ptr>& elements) const = 0;

    // Clones this element without its children, gives the clone the alarm state and adds it as a
    // child through the repository.
    QCoro::Task<Ptr> AddChild(NText alarmState, IElementRepository* elemRepo, ICreateElementService* createElementService);

    // Loads the image of the first primary attachment that is not deleted, once; an element that
    // is not stored yet has no attachments and tries again on the next call.
    QCoro::Task<void> LoadPrimaryImage(IAttachmentRepository* attachRepo);

    // A copy of this element of the same type, created as when restoring.
    virtual Ptr CloneElement(bool withoutChildren) const = 0;
    // Copies this element's copyable properties (and, unless withoutChildren, clones of its
    // children) into toElem.
    void InternalClone(PlanElement* toElem, bool withoutChildren) const;
    // Takes every value of source, ids included, without announcing anything; the links to other objects (type,
    // parent, children, tags, favourite tag, zones, floors) stay as they are. What copies of the model are made of.
    virtual void CopyValuesFrom(const PlanElement& source);

    // The links of a copy of the model, each already leading to a copy.
    struct CopyLinks
    {
        Ptr parent;
        std::vector<Ptr> children;
        std::vector<std::shared_ptr<Zone>> zones;
        std::vector<std::shared_ptr<ElementTag>> tags;
        std::vector<std::pair<std::shared_ptr<Floor>, QVector2D>> positions;
    };
    // Gives a copy made by CopyValuesFrom its links at once, announcing nothing and without the listeners that keep
    // a model's element in step with its children, zones and floors: a snapshot's copies never change. The tags'
    // side (ElementTag::Elements) is the caller's. InvalidOperationError for an element that has links already.
    void SetLinksOfCopy(CopyLinks links);
    // Each floor the element is placed on with its point there (what GetFloors and GetPosition give one by one).
    template <typename Visit>
    void ForEachPlacement(Visit&& visit) const
    {
        for (const auto& placed : m_positions)
            visit(placed.floor, placed.point);
    }

protected:
    // restoring: the element comes from the project file or is a clone; it keeps the defaults
    // instead of taking the type's alarm state and wiring type.
    PlanElement(std::shared_ptr<PlanElementType> type, bool restoring);

    // Whether the zone's edge counts when the element lies just outside it.
    virtual bool CountsZoneEdges() const { return false; }
    // Gives a new alarm-state clone what sets it apart from its siblings; number counts from 1.
    virtual void PrepareChildClone(PlanElement& clone, ICreateElementService* createElementService, int number) = 0;
    // After a new alarm-state child has been stored.
    virtual void OnChildAdded(PlanElement&) {}

private:
    // Whether the zone counts for a point of the element on the floor: inside an area, or on its edge where the
    // element counts edges.
    static bool countsAt(const Zone& zone, const Floor* floor, const QVector2D& canvasPoint, bool edges);
    // The coupler and connection-detail values: most elements have none, so they are kept apart
    // (and an element stays small) until one is set.
    struct Details
    {
        NText locationKoppler;
        NText koppelpunkt;
        NText kopplerISP;
        NText kopplerSteuergruppe;
        std::optional<DateTime> connectionDetailsUpdated;
        NText connectionDetailsAuthor;
        std::optional<DateTime> connectedByWiringTypUpdated;
        NText connectedByWiringTypAuthor;
    };
    // One-entry caches of the natural-sort keys, made when first asked for.
    struct OrderableKeys
    {
        NText numberSource, numberKey;
        NText koppelpunktSource, koppelpunktKey;
        NText kopplerISPSource, kopplerISPKey;
        NText kopplerSteuergruppeSource, kopplerSteuergruppeKey;
    };
    static inline const NText kNoText{};
    static inline const std::optional<DateTime> kNoDate{};

    template <typename T>
    void SetDetail(T Details::*field, const T& value, const char* propertyName)
    {
        if (!m_details) {
            // Unset values are the defaults: setting a default changes nothing.
            if (propertyEquals<T>(T{}, value))
                return;
            m_details = std::make_unique<Details>();
        }
        Set(m_details.get()->*field, value, propertyName);
    }
    OrderableKeys& orderableKeys() const;

    struct PlacedOn
    {
        std::shared_ptr<Floor> floor;
        QVector2D point;
        ScopedConnection shortNameChanged;
    };

    std::vector<PlacedOn>::iterator findPlacement(const Floor* floor);
    std::vector<PlacedOn>::const_iterator findPlacement(const Floor* floor) const;
    void onChildrenChanged(const ChildChange& change);
    void onZonesChanged(const ZoneChange& change);
    void listenToZone(const std::shared_ptr<Zone>& zone);
    void onTagsChanged();
    bool carries(const ElementTag* tag) const;

    NText m_alarmStateAbbreviation;
    std::weak_ptr<PlanElement> m_parent;
    ObservableCollection<std::shared_ptr<ElementTag>> m_tags;
    ObservableCollection<Ptr> m_children;
    Guid m_exportId;
    WiringType m_connectedByWiringTyp = WiringType::NotSpecified;
    ConnectionType m_connectedBy = ConnectionType::DIRECT;
    vanrik::PositionInRoom m_kopplerPositionInRoom = vanrik::PositionInRoom::InRoom;
    std::shared_ptr<PlanElementType> m_elementType;
    NText m_number;
    NText m_specialVerificationProperties;
    NText m_identificationCode;
    NText m_alarmState;
    NText m_productName;
    NText m_locationInRoom;
    vanrik::PositionInRoom m_positionInRoom = vanrik::PositionInRoom::InRoom;
    bool m_isOutside = false;
    ObservableCollection<std::shared_ptr<Zone>> m_zones;
    bool m_zonesManualOverride = false;
    static constexpr qint64 kNotStoredId = std::numeric_limits<qint64>::min();
    qint64 m_planElementId = kNotStoredId;
    VanrikImagePtr m_primaryImage;
    std::unique_ptr<Details> m_details;
    std::shared_ptr<ElementTag> m_favoriteTag;
    bool m_primaryImageLoaded = false;

    std::vector<PlacedOn> m_positions;
    std::map<const PlanElement*, ScopedConnection> m_childListeners;
    std::map<const Zone*, ScopedConnection> m_zoneListeners;

    mutable std::unique_ptr<OrderableKeys> m_orderableKeys;
};

} // namespace vanrik

#pragma once

#include "data/model/ISelectable.h"
#include "data/model/VanrikColor.h"
#include "data/model/VanrikImage.h"
#include "utility/DateTime.h"
#include "utility/NText.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"

#include <QCoroTask>
#include <QList>
#include <QVector2D>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vanrik {

class Floor;
class IAttachmentRepository;
class ZoneArea;

// A trigger area of the building: a named, coloured region made of polygons (ZoneArea) on one or
// more floors. Changes that must be stored are announced through NeedsSaving.
class Zone : public ViewModelBase, public ISelectable
{
public:
    static constexpr QStringView NameProperty = u"Name";
    static constexpr QStringView OrderableNameProperty = u"OrderableName";
    static constexpr QStringView DescriptionProperty = u"Description";
    static constexpr QStringView AdditionalDescriptionProperty = u"AdditionalDescription";
    static constexpr QStringView LongNameProperty = u"LongName";
    static constexpr QStringView ZoneColorProperty = u"ZoneColor";
    static constexpr QStringView IsSensorlessProperty = u"IsSensorless";
    static constexpr QStringView IsDeletedProperty = u"IsDeleted";
    static constexpr QStringView PrimaryImageProperty = u"PrimaryImage";

    explicit Zone(const QString& name);
    // Also creates the first area on f at the canvas point.
    Zone(const QVector2D& canvasPoint, const std::shared_ptr<Floor>& f, const QString& name);
    ~Zone() override;

    std::optional<qint64> Id() const noexcept { return m_id; }
    void SetId(std::optional<qint64> id) noexcept { m_id = id; }

    QString Name() const override { return m_name; }
    void SetName(const QString& value);
    QString OrderableName() const override;
    // null and "" are the same value.
    const NText& Description() const noexcept { return m_description; }
    void SetDescription(const NText& value);
    const NText& AdditionalDescription() const noexcept { return m_additionalDescription; }
    void SetAdditionalDescription(const NText& value);
    QString LongName() const;
    VanrikColor ZoneColor() const noexcept { return m_zoneColor; }
    void SetZoneColor(const VanrikColor& value);
    bool IsSensorless() const noexcept { return m_isSensorless; }
    void SetIsSensorless(bool value);
    // Soft-delete time; none while the zone exists.
    const std::optional<DateTime>& IsDeleted() const noexcept { return m_isDeleted; }
    void SetIsDeleted(const std::optional<DateTime>& value);
    const VanrikImagePtr& PrimaryImage() const noexcept { return m_primaryImage; }
    void SetPrimaryImage(const VanrikImagePtr& value);
    // The image of the zone's primary attachment, read once; a zone not yet stored has none. The caller keeps
    // the zone alive until the task completes.
    QCoro::Task<void> LoadPrimaryImage(IAttachmentRepository* attachRepo);

    std::shared_ptr<ZoneArea> AddNewZoneArea(const std::shared_ptr<Floor>& f, const QVector2D& canvasPoint);
    // The same with the origin in storage coordinates, taken exactly (loading from the project file).
    std::shared_ptr<ZoneArea> AddZoneAreaAtStorage(const std::shared_ptr<Floor>& f, const QVector2D& originStorage);
    void DeleteZoneArea(const Floor* f, const std::shared_ptr<ZoneArea>& zoneArea);
    // Drops every area on the floor; whether the zone had any there.
    bool RemoveFromFloor(const Floor* floor);
    // Adds every area of the other zone (which keeps them too).
    void CombineWith(const Zone* otherZone);

    // With a floor, the first area on it; with null, the first area of the first floor.
    std::shared_ptr<ZoneArea> GetFirstZoneArea(const Floor* floor) const;
    // A copy of the floor's area list.
    QList<std::shared_ptr<ZoneArea>> GetZoneAreas(const Floor* selectedFloor) const;
    bool IsInside(const QVector2D& canvasPoint, const Floor* floor) const;
    bool IsOnFloor(const Floor* floor) const override;
    bool IsOnNoFloor() const noexcept { return m_areas.empty(); }
    // The floors with areas, in the order their first area came.
    QList<std::shared_ptr<Floor>> GetFloors() const override;

    // Same name, colour and descriptions; every area at the same canvas position on the target
    // floor (null: the area's own floor).
    std::shared_ptr<Zone> Clone(const std::shared_ptr<Floor>& targetFloor) const;
    // Takes every value of source, the id included, without announcing anything; the areas stay as they are.
    // What copies of the model are made of.
    void CopyValuesFrom(const Zone& source);

    void OnUpdateElements() { UpdateElements.emit(); }

    Signal<> ZonePositionChanged;
    Signal<> NeedsSaving;
    Signal<> UpdateElements;

private:
    struct FloorAreas
    {
        std::shared_ptr<Floor> floor;
        QList<std::shared_ptr<ZoneArea>> areas;
    };

    void onOwnPropertyChanged(const QString& name);
    void addArea(const std::shared_ptr<Floor>& floor, const std::shared_ptr<ZoneArea>& area);
    void listenTo(const std::shared_ptr<ZoneArea>& area);
    void stopListening(const ZoneArea* area);
    const FloorAreas* find(const Floor* floor) const;

    std::optional<qint64> m_id;
    QString m_name;
    NText m_description;
    NText m_additionalDescription;
    VanrikColor m_zoneColor;
    bool m_isSensorless = false;
    std::optional<DateTime> m_isDeleted;
    VanrikImagePtr m_primaryImage;
    bool m_primaryImageLoaded = false;
    std::vector<FloorAreas> m_areas;
    std::map<const ZoneArea*, std::vector<ScopedConnection>> m_areaConnections;
    mutable NText m_orderableSource;
    mutable NText m_orderableKey;
    ScopedConnection m_ownHandler;
};

} // namespace vanrik

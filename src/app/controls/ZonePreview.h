#pragma once

#include "data/model/VanrikColor.h"
#include "utility/ObservableObject.h"
#include "utility/WeakEventListener.h"

#include <QPixmap>
#include <QWidget>

#include <memory>
#include <optional>

class QPainter;

namespace vanrik {

class Zone;

// The 20 x 20 swatch that stands for a zone in lists: filled with the zone's colour and outlined in the same
// colour at alpha 180. It follows the zone's colour through a weak listener and does not keep the zone alive.
class ZonePreview : public QWidget, public ObservableObject
{
    Q_OBJECT

public:
    static constexpr QStringView ZoneProperty = u"Zone";
    static constexpr QStringView FillColorProperty = u"FillColor";
    static constexpr QStringView StrokeColorProperty = u"StrokeColor";

    explicit ZonePreview(QWidget* parent = nullptr);
    ~ZonePreview() override;

    std::shared_ptr<vanrik::Zone> Zone() const { return m_zone.lock(); }
    void SetZone(const std::shared_ptr<vanrik::Zone>& zone);
    // Absent without a zone.
    std::optional<VanrikColor> FillColor() const;
    std::optional<VanrikColor> StrokeColor() const;

    // What the swatch paints now.
    std::optional<VanrikColor> ShownFill() const { return m_shownFill; }
    std::optional<VanrikColor> ShownStroke() const { return m_shownStroke; }

    // The same swatch as a picture of the given side, for lists that paint their rows themselves.
    static QPixmap Swatch(const vanrik::Zone& zone, int side);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Sink
    {
        ZonePreview* owner;
    };
    using Listener = WeakEventListener<Sink, vanrik::Zone, QString>;

    static void paintSwatch(QPainter& painter, const QRectF& rect, const std::optional<VanrikColor>& fill,
                            const std::optional<VanrikColor>& stroke);
    void zonePropertyChanged(const QString& name);
    void onOwnPropertyChanged(const QString& name);

    std::weak_ptr<vanrik::Zone> m_zone;
    std::shared_ptr<Sink> m_sink;
    std::shared_ptr<Listener> m_listener;
    std::optional<VanrikColor> m_shownFill;
    std::optional<VanrikColor> m_shownStroke;
    ScopedConnection m_selfConnection;
};

} // namespace vanrik

#include "app/controls/ZonePreview.h"

#include "data/model/Zone.h"

#include <QPainter>

namespace vanrik {

namespace {
constexpr std::uint8_t kStrokeAlpha = 180;
}

ZonePreview::ZonePreview(QWidget* parent)
    : QWidget(parent), m_sink(std::make_shared<Sink>(Sink{this}))
{
    setFixedSize(20, 20);
    m_selfConnection = PropertyChanged.connect([this](const QString& name) { onOwnPropertyChanged(name); });
}

ZonePreview::~ZonePreview()
{
    m_selfConnection.disconnect();
    if (m_listener)
        m_listener->Detach();
}

void ZonePreview::SetZone(const std::shared_ptr<vanrik::Zone>& zone)
{
    if (m_listener) {
        m_listener->Detach();
        m_listener.reset();
    }
    const auto current = m_zone.lock();
    if (current != zone) {
        m_zone = zone;
        OnPropertyChanged(ZoneProperty);
    }
    if (zone) {
        m_listener = AddWeakPropertyChangedListener(*zone, m_sink, [](Sink& sink, vanrik::Zone&, const QString& name) {
            sink.owner->zonePropertyChanged(name);
        });
    }
    OnPropertyChanged(FillColorProperty);
    OnPropertyChanged(StrokeColorProperty);
}

std::optional<VanrikColor> ZonePreview::FillColor() const
{
    const auto zone = m_zone.lock();
    if (!zone)
        return std::nullopt;
    return zone->ZoneColor();
}

std::optional<VanrikColor> ZonePreview::StrokeColor() const
{
    const auto zone = m_zone.lock();
    if (!zone)
        return std::nullopt;
    VanrikColor c = zone->ZoneColor();
    c.A = kStrokeAlpha;
    return c;
}

void ZonePreview::zonePropertyChanged(const QString& name)
{
    if (name != vanrik::Zone::ZoneColorProperty)
        return;
    OnPropertyChanged(FillColorProperty);
    OnPropertyChanged(StrokeColorProperty);
}

void ZonePreview::onOwnPropertyChanged(const QString& name)
{
    const bool all = name.isEmpty();
    if (all || name == FillColorProperty)
        m_shownFill = FillColor();
    if (all || name == StrokeColorProperty)
        m_shownStroke = StrokeColor();
    update();
}

void ZonePreview::paintSwatch(QPainter& painter, const QRectF& rect, const std::optional<VanrikColor>& fill,
                              const std::optional<VanrikColor>& stroke)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(fill ? QBrush(QColor::fromRgba(fill->ToQRgb())) : QBrush(Qt::NoBrush));
    painter.setPen(stroke ? QPen(QColor::fromRgba(stroke->ToQRgb()), 2) : QPen(Qt::NoPen));
    painter.drawRoundedRect(rect.adjusted(1, 1, -1, -1), 3, 3);
}

void ZonePreview::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintSwatch(p, QRectF(rect()), m_shownFill, m_shownStroke);
}

QPixmap ZonePreview::Swatch(const vanrik::Zone& zone, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    VanrikColor stroke = zone.ZoneColor();
    stroke.A = kStrokeAlpha;
    paintSwatch(painter, QRectF(0, 0, side, side), zone.ZoneColor(), stroke);
    return pixmap;
}

} // namespace vanrik

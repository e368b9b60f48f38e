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

void ZonePreview::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(m_shownFill ? QBrush(QColor::fromRgba(m_shownFill->ToQRgb())) : QBrush(Qt::NoBrush));
    p.setPen(m_shownStroke ? QPen(QColor::fromRgba(m_shownStroke->ToQRgb()), 2) : QPen(Qt::NoPen));
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
}

} // namespace vanrik

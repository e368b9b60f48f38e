#include "uicomponents/composition/AnimatableSlot.h"

#include <algorithm>
#include <cmath>

namespace vanrik {

AnimatableSlot::Value AnimatableSlot::Read() const
{
    switch (kind) {
    case Kind::Scalar:
        return {*static_cast<const float*>(data), 0, 0, 0};
    case Kind::Vector2: {
        const auto* v = static_cast<const QVector2D*>(data);
        return {v->x(), v->y(), 0, 0};
    }
    case Kind::Color: {
        const auto* c = static_cast<const VanrikColor*>(data);
        return {float(c->A), float(c->R), float(c->G), float(c->B)};
    }
    case Kind::None:
        break;
    }
    return {};
}

static std::uint8_t toByte(float channel)
{
    return std::uint8_t(std::clamp(std::lround(channel), 0L, 255L));
}

void AnimatableSlot::Write(const Value& value) const
{
    switch (kind) {
    case Kind::Scalar:
        *static_cast<float*>(data) = value[0];
        break;
    case Kind::Vector2:
        *static_cast<QVector2D*>(data) = QVector2D(value[0], value[1]);
        break;
    case Kind::Color:
        *static_cast<VanrikColor*>(data) = VanrikColor(toByte(value[1]), toByte(value[2]), toByte(value[3]), toByte(value[0]));
        break;
    case Kind::None:
        break;
    }
}

} // namespace vanrik

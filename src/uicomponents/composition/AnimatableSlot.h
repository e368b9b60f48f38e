#pragma once

#include "data/model/VanrikColor.h"

#include <QVector2D>

#include <array>

namespace vanrik {

// Where an animation writes or an expression reads: one property's storage and its kind. Slots stay at the same
// address for the life of their object, so a started animation keeps the pointer.
struct AnimatableSlot
{
    enum class Kind { None, Scalar, Vector2, Color };

    Kind kind = Kind::None;
    void* data = nullptr;

    static AnimatableSlot Scalar(float* value) { return {Kind::Scalar, value}; }
    static AnimatableSlot Vector2(QVector2D* value) { return {Kind::Vector2, value}; }
    static AnimatableSlot Color(VanrikColor* value) { return {Kind::Color, value}; }

    explicit operator bool() const { return data != nullptr; }

    // Values travel as four floats: a scalar in [0], a vector in [0..1], a colour as A, R, G, B in 0..255.
    using Value = std::array<float, 4>;
    Value Read() const;
    void Write(const Value& value) const;
};

} // namespace vanrik

#pragma once

#include "data/model/VanrikColor.h"

#include <QColor>

namespace vanrik {

// Between the model's colour and Qt's, channel for channel.
class VanrikColorExtensions
{
public:
    static QColor ToColor(const VanrikColor& color) { return QColor(color.R, color.G, color.B, color.A); }
    static VanrikColor ToVanrikColor(const QColor& color)
    {
        return VanrikColor(std::uint8_t(color.red()), std::uint8_t(color.green()), std::uint8_t(color.blue()),
                           std::uint8_t(color.alpha()));
    }
};

} // namespace vanrik

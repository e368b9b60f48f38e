#include "app/controls/ZoneColorPalette.h"

#include "data/model/DefaultColorPalette.h"
#include "utility/Errors.h"

namespace vanrik {

ZoneColorPalette::ZoneColorPalette() : m_colors(DefaultColorPalette().Colors()) {}

ZoneColorPalette::ZoneColorPalette(QList<VanrikColor> colors) : m_colors(std::move(colors)) {}

VanrikColor ZoneColorPalette::GetColor(int colorIndex, int shadeIndex) const
{
    if (colorIndex < 0 || colorIndex >= ColorCount() || shadeIndex < 0 || shadeIndex >= ShadeCount())
        throw ArgumentOutOfRangeError(QStringLiteral("No palette colour at %1, %2").arg(colorIndex).arg(shadeIndex));
    return m_colors.at(qsizetype(colorIndex) * ShadeCount() + shadeIndex);
}

} // namespace vanrik

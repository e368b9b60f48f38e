#pragma once

#include "data/model/VanrikColor.h"

#include <QList>

namespace vanrik {

// The colours new zones receive, offered to a colour picker as columns of six shades: column c holds the
// palette entries c x 6 to c x 6 + 5 from top to bottom. Entries beyond the last full column are not offered.
class ZoneColorPalette
{
public:
    ZoneColorPalette();
    explicit ZoneColorPalette(QList<VanrikColor> colors);

    int ColorCount() const { return int(m_colors.size()) / ShadeCount(); }
    int ShadeCount() const { return 6; }
    VanrikColor GetColor(int colorIndex, int shadeIndex) const;

private:
    QList<VanrikColor> m_colors;
};

} // namespace vanrik

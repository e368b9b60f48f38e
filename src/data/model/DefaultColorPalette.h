#pragma once

#include "data/model/VanrikColor.h"

#include <QList>

namespace vanrik {

// The 36 opaque colours from which new zones take theirs.
class DefaultColorPalette
{
public:
    DefaultColorPalette();

    const QList<VanrikColor>& Colors() const noexcept { return m_colors; }
    // The palette with every alpha set to 64, in palette order.
    QList<VanrikColor> GetSemiTransparentColors() const;

private:
    QList<VanrikColor> m_colors;
};

} // namespace vanrik

#pragma once

#include <QByteArray>
#include <QString>

namespace vanrik {

// Raw pixels of one decoded floor tile: 4 bytes a pixel (blue, green, red, alpha), rows from the
// top without gaps, starting at Offset.
struct DecodedTile
{
    int Width = 0;
    int Height = 0;
    QByteArray Pixels;
    int Offset = 0;

    // Pixels compare by identity (the same buffer), not by content.
    friend bool operator==(const DecodedTile& a, const DecodedTile& b) noexcept
    {
        return a.Width == b.Width && a.Height == b.Height && a.Offset == b.Offset
            && a.Pixels.constData() == b.Pixels.constData() && a.Pixels.size() == b.Pixels.size();
    }

    QString ToString() const
    {
        return QStringLiteral("DecodedTile { Width = %1, Height = %2, Pixels = QByteArray, Offset = %3 }")
            .arg(Width)
            .arg(Height)
            .arg(Offset);
    }
};

} // namespace vanrik

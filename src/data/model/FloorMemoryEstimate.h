#pragma once

#include <QString>
#include <QtGlobal>

namespace vanrik {

// How many bytes a floor holds in each of its forms.
struct FloorMemoryEstimate
{
    qint64 RawPlan = 0;
    qint64 Tiles = 0;
    qint64 OptimizedTiles = 0;
    qint64 Pdf = 0;

    qint64 Total() const noexcept { return RawPlan + Tiles + OptimizedTiles + Pdf; }

    QString ToString() const
    {
        return QStringLiteral("FloorMemoryEstimate { RawPlan = %1, Tiles = %2, OptimizedTiles = %3, Pdf = %4, Total = %5 }")
            .arg(RawPlan)
            .arg(Tiles)
            .arg(OptimizedTiles)
            .arg(Pdf)
            .arg(Total());
    }

    friend bool operator==(const FloorMemoryEstimate&, const FloorMemoryEstimate&) = default;
};

} // namespace vanrik

#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace vanrik {

// Turns one hand-drawn element-type pictogram (SVG) into the square bitmap the program ships.
// A source that the SVG reader rejects, warns about or that draws nothing is a fault of the
// source, so it fails loudly instead of shipping an empty or half-drawn symbol.
class PictogramRenderer
{
public:
    // Throws FormatError naming the source when it does not render cleanly.
    static QImage Render(const QByteArray& svg, int size, const QString& sourceName);
    static QImage RenderFile(const QString& svgPath, int size);
};

} // namespace vanrik

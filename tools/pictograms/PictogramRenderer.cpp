#include "PictogramRenderer.h"

#include "utility/Errors.h"

#include <QFile>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>

#include <mutex>

namespace vanrik {

namespace {

// The SVG reader reports unsupported or broken parts only as log warnings; collect them while one
// source is read. The handler is process-wide, hence the lock.
std::mutex g_captureLock;
QStringList* g_warnings = nullptr;
QtMessageHandler g_previous = nullptr;

void captureWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (g_warnings && type != QtDebugMsg && type != QtInfoMsg)
        g_warnings->append(message);
    else if (g_previous)
        g_previous(type, context, message);
}

bool drawsAnything(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 0)
                return true;
    }
    return false;
}

} // namespace

QImage PictogramRenderer::Render(const QByteArray& svg, int size, const QString& sourceName)
{
    if (size <= 0)
        throw ArgumentOutOfRangeError(QStringLiteral("A pictogram needs a positive size, not %1.").arg(size));

    QStringList warnings;
    QSvgRenderer renderer;
    bool loaded = false;
    {
        std::lock_guard lock(g_captureLock);
        g_warnings = &warnings;
        g_previous = qInstallMessageHandler(captureWarning);
        loaded = renderer.load(svg);
        qInstallMessageHandler(g_previous);
        g_warnings = nullptr;
    }
    if (!loaded || !renderer.isValid())
        throw FormatError(QStringLiteral("%1 is not a readable SVG picture.").arg(sourceName));
    if (!warnings.isEmpty())
        throw FormatError(QStringLiteral("%1 does not render cleanly: %2").arg(sourceName, warnings.join(QStringLiteral("; "))));
    const QRectF box = renderer.viewBoxF();
    if (box.isEmpty() || !qFuzzyCompare(box.width(), box.height()))
        throw FormatError(QStringLiteral("%1 needs a square view box.").arg(sourceName));

    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, size, size));
    }
    if (!drawsAnything(image))
        throw FormatError(QStringLiteral("%1 draws nothing.").arg(sourceName));
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage PictogramRenderer::RenderFile(const QString& svgPath, int size)
{
    QFile file(svgPath);
    if (!file.open(QIODevice::ReadOnly))
        throw IOError(QStringLiteral("Could not read '%1': %2").arg(svgPath, file.errorString()));
    return Render(file.readAll(), size, svgPath);
}

} // namespace vanrik

// Build-time tool: renders element-type pictograms to PNG.
// Usage: vanrik_render_pictograms --size <pixels> <source.svg> <target.png> [<source.svg> <target.png> ...]
#include "PictogramRenderer.h"

#include "utility/Errors.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    bool sizeOk = false;
    const int size = args.size() >= 2 && args[0] == QStringLiteral("--size") ? args[1].toInt(&sizeOk) : 0;
    args = args.mid(2);
    if (!sizeOk || size <= 0 || args.isEmpty() || args.size() % 2 != 0) {
        std::fprintf(stderr, "usage: vanrik_render_pictograms --size <pixels> <source.svg> <target.png> ...\n");
        return 2;
    }
    int failures = 0;
    for (qsizetype i = 0; i < args.size(); i += 2) {
        const QString& source = args[i];
        const QString& target = args[i + 1];
        try {
            const QImage image = vanrik::PictogramRenderer::RenderFile(source, size);
            QDir().mkpath(QFileInfo(target).absolutePath());
            QSaveFile out(target);
            if (!out.open(QIODevice::WriteOnly) || !image.save(&out, "PNG") || !out.commit())
                throw vanrik::IOError(QStringLiteral("Could not write '%1'.").arg(target));
        } catch (const vanrik::VanrikError& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

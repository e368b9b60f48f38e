// The pictures stored inside a project (attachments, element and flag pictures, logos, type icons), decoded the
// ways the program shows them: as a picture within its box, resized to an icon, as a floor's thumbnail and as a plan
// raster. Bytes that are no picture show as nothing or fail with the system's own error; none may crash, and a
// picture that claims more pixels than its use allows is refused before it is decoded.

#include "FuzzSupport.h"
#include "common/PictureBombs.h"
#include "data/model/FloorTiles.h"
#include "data/model/PictureDecoder.h"
#include "data/model/VanrikImage.h"
#include "utility/ImageHeaderReader.h"
#include "data/model/VanrikImageExtensions.h"
#include "data/service/ImageLoader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

using namespace vanrik;
using namespace vanrik::fuzz;

namespace {

// Small pictures in the formats the program writes or stores as given: its resized icons and thumbnails (PNG) and
// what a planner attaches (photos, scans).
void writeSeeds(const QString& folder)
{
    QImage picture(24, 16, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setBrush(QColor(200, 30, 30, 180));
        painter.drawEllipse(2, 2, 18, 12);
        painter.drawText(4, 13, QStringLiteral("RM"));
    }
    const auto save = [&](const QImage& image, const char* format, const QString& name) {
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::WriteOnly) || !image.save(&file, format))
            fault("cannot write a seed");
    };
    save(picture, "PNG", QStringLiteral("picture-argb.png"));
    save(picture.convertToFormat(QImage::Format_Indexed8), "PNG", QStringLiteral("picture-palette.png"));
    save(picture.convertToFormat(QImage::Format_Grayscale8), "PNG", QStringLiteral("picture-grey.png"));
    save(picture.convertToFormat(QImage::Format_RGB32), "JPG", QStringLiteral("photo.jpg"));
    save(picture.convertToFormat(QImage::Format_RGB32), "BMP", QStringLiteral("scan.bmp"));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    const VanrikImagePtr icon =
        VanrikImageExtensions::GetResized(std::make_shared<const VanrikImage>(png), 16, 0);
    QFile resized(QDir(folder).filePath(QStringLiteral("icon-resized.png")));
    if (!resized.open(QIODevice::WriteOnly) || resized.write(icon->GetRawData()) <= 0)
        fault("cannot write a seed");
    // 31 KB standing for 16000 x 16000 pixels: refused by its header wherever it is no plan.
    QFile bomb(QDir(folder).filePath(QStringLiteral("bomb-16000-black.png")));
    if (!bomb.open(QIODevice::WriteOnly) || bomb.write(vanrik::test::picturebombs::blackPng(16000)) <= 0)
        fault("cannot write a seed");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    // VANRIK_FUZZ_WRITE_SEEDS=<folder> writes the seed corpus and ends.
    if (const QByteArray seeds = qgetenv("VANRIK_FUZZ_WRITE_SEEDS"); !seeds.isEmpty()) {
        writeSeeds(QString::fromLocal8Bit(seeds));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    const VanrikImagePtr image = std::make_shared<const VanrikImage>(bytes);
    // Attachments, flag pictures, logos, element pictures and type icons: the views decode the stored bytes for
    // the box they show them in.
    expectOwnErrorsOnly([&] {
        const QImage picture = PictureDecoder::DecodeShown(image->RawData(), QSize(32, 32));
        if (!picture.isNull())
            QPixmap::fromImage(picture.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    });
    // A new element type's icon.
    expectOwnErrorsOnly([&] {
        if (VanrikImageExtensions::IsKnownImageFormat(*image))
            VanrikImageExtensions::GetResized(image, 48, 48);
    });
    // A floor's thumbnail and its plan raster. A plan may be far larger than a picture (hundreds of megapixels,
    // bounded by the plan's own limit); those the fuzzer's time budget leaves out.
    const auto claimed = ImageHeaderReader::Identify(bytes);
    if (claimed && qint64(claimed->Width) * claimed->Height > qint64(4096) * 4096)
        return 0;
    expectOwnErrorsOnly([&] { ImageLoader::GenerateThumbnailAsPngStream(bytes); });
    expectOwnErrorsOnly([&] { FloorTiles::DecodeRaster(bytes); });
    return 0;
}

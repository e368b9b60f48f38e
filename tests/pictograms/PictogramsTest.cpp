#include "PictogramRenderer.h"

#include "common/TestSupport.h"
#include "data/config/VanrikConfig.h"
#include "data/model/Actortype.h"
#include "data/model/ElementTypeIconLookup.h"
#include "data/model/Sensortype.h"
#include "utility/Errors.h"
#include "utility/ImageResourceLocator.h"

#include <QDirIterator>
#include <QFile>
#include <QFont>
#include <QImageReader>
#include <QPainter>
#include <QSet>

#include <gtest/gtest.h>

using namespace vanrik;
using vanrik::test::shippedAssets;

namespace {

struct CatalogueIcon
{
    QString iconPath;
    QString name;
    QString abbreviation;
    bool sensor = false;
    std::shared_ptr<PlanElementType> type;
};

std::vector<CatalogueIcon> catalogueIcons()
{
    QFile file(QDir(shippedAssets()).filePath(QStringLiteral("config_default.json")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const auto config = VanrikConfig::parse(file.readAll());
    std::vector<CatalogueIcon> icons;
    if (!config)
        return icons;
    for (const auto& e : config->Sensortypes.value_or(std::vector<ConfigSensorType>{}))
        icons.push_back({e.IconPath.value_or(QString()), e.Name.value_or(QString()), e.Abbreviation.value_or(QString()),
                         true, e.ToSensorType()});
    for (const auto& e : config->Actortypes.value_or(std::vector<ConfigActorType>{}))
        icons.push_back({e.IconPath.value_or(QString()), e.Name.value_or(QString()), e.Abbreviation.value_or(QString()),
                         false, e.ToActorType()});
    return icons;
}

QStringList pictogramSources()
{
    QStringList sources;
    QDirIterator it(QDir(shippedAssets()).filePath(QStringLiteral("ElementIcons")), {QStringLiteral("*.svg")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        sources << it.next();
    sources.sort();
    return sources;
}

QImage shipped(const QString& iconPath)
{
    const NText file = ImageResourceLocator::FilePath(iconPath);
    return file ? QImageReader(*file).read() : QImage();
}

QString evidenceFolder()
{
    QDir dir(QCoreApplication::applicationDirPath());
    while (!QFileInfo::exists(dir.filePath(QStringLiteral("CMakeCache.txt"))) && dir.cdUp()) {
    }
    dir.mkpath(QStringLiteral("evidence"));
    return dir.filePath(QStringLiteral("evidence"));
}

// Pixels that differ visibly once both pictograms are drawn on white at `size`.
int visibleDifference(const QImage& a, const QImage& b, int size)
{
    auto onWhite = [size](const QImage& image) {
        QImage out(size, size, QImage::Format_RGB32);
        out.fill(Qt::white);
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(0, 0, size, size), image);
        return out;
    };
    const QImage x = onWhite(a), y = onWhite(b);
    int count = 0;
    for (int row = 0; row < size; ++row)
        for (int col = 0; col < size; ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 96)
                ++count;
        }
    return count;
}

} // namespace

TEST(PictogramRenderer, EveryShippedSourceRendersCleanly)
{
    const QStringList sources = pictogramSources();
    ASSERT_FALSE(sources.isEmpty());
    for (const QString& source : sources) {
        SCOPED_TRACE(source.toStdString());
        const QImage image = PictogramRenderer::RenderFile(source, 24);
        EXPECT_EQ(image.size(), QSize(24, 24));
    }
}

TEST(PictogramRenderer, RejectsSourcesThatDoNotRender)
{
    const struct
    {
        const char* what;
        QByteArray svg;
    } cases[] = {
        {"not SVG at all", "smoke"},
        {"broken XML", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64"><circle r="3")"},
        {"draws nothing", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64"><g/></svg>)"},
        {"not square", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 32"><rect width="9" height="9"/></svg>)"},
        {"reference to nothing",
         R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 64 64">)"
         R"(<rect width="9" height="9"/><use xlink:href="#missing"/></svg>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(PictogramRenderer::Render(c.svg, 24, QStringLiteral("fixture.svg")), FormatError);
    }
    const QByteArray fine = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64"><rect width="9" height="9"/></svg>)";
    const QImage image = PictogramRenderer::Render(fine, 64, QStringLiteral("fine.svg"));
    EXPECT_EQ(qAlpha(image.pixel(4, 4)), 255);
    EXPECT_EQ(qAlpha(image.pixel(40, 40)), 0);
}

TEST(Pictograms, EveryCatalogueIconIsShippedAndReadable)
{
    const auto icons = catalogueIcons();
    ASSERT_EQ(icons.size(), 64u);
    QSet<QString> named;
    for (const auto& icon : icons) {
        SCOPED_TRACE(icon.iconPath.toStdString());
        named.insert(icon.iconPath);
        const QImage image = shipped(icon.iconPath);
        ASSERT_FALSE(image.isNull()) << "missing or unreadable";
        EXPECT_EQ(image.width(), image.height());
        EXPECT_GE(image.width(), 128);
        EXPECT_TRUE(ElementTypeIconLookup::HasIcon(*icon.type));
    }
    // Every source is one the catalogue names: a misspelt file would ship and never be shown.
    for (const QString& source : pictogramSources()) {
        QString iconPath = QStringLiteral("Assets/") + QDir(shippedAssets()).relativeFilePath(source);
        iconPath.replace(QStringLiteral(".svg"), QStringLiteral(".png"));
        EXPECT_TRUE(named.contains(iconPath)) << iconPath.toStdString();
    }
}

TEST(Pictograms, NoTwoPictogramsLookAlikeEvenSmall)
{
    const auto icons = catalogueIcons();
    std::vector<QImage> images;
    for (const auto& icon : icons)
        images.push_back(shipped(icon.iconPath));
    for (size_t i = 0; i < images.size(); ++i)
        for (size_t j = i + 1; j < images.size(); ++j) {
            SCOPED_TRACE((icons[i].iconPath + QStringLiteral(" / ") + icons[j].iconPath).toStdString());
            ASSERT_FALSE(images[i].isNull() || images[j].isNull());
            EXPECT_NE(images[i], images[j]);
            // At list size two types must still differ in more than a speck.
            EXPECT_GE(visibleDifference(images[i], images[j], 24), 12);
        }
}

TEST(Pictograms, ContactSheetShowsEveryTypeLargeAndAtListSize)
{
    const auto icons = catalogueIcons();
    ASSERT_FALSE(icons.empty());
    constexpr int columns = 8, cellW = 190, cellH = 168, big = 96, small = 24, header = 40;
    const int rows = int((icons.size() + columns - 1) / columns);
    QImage sheet(columns * cellW, header + rows * cellH, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    QFont title = p.font();
    title.setPixelSize(18);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(10, 0, sheet.width() - 20, header), Qt::AlignVCenter,
               QStringLiteral("Element-type pictograms: %1 types, sources (circle) and installations (rounded square)")
                   .arg(icons.size()));
    QFont label = p.font();
    label.setPixelSize(11);
    label.setBold(false);
    for (size_t i = 0; i < icons.size(); ++i) {
        const QRect cell(int(i % columns) * cellW, header + int(i / columns) * cellH, cellW, cellH);
        p.setPen(QColor(220, 220, 220));
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        const QImage image = shipped(icons[i].iconPath);
        p.drawImage(QRect(cell.left() + 24, cell.top() + 8, big, big), image);
        p.drawImage(QRect(cell.left() + 24 + big + 16, cell.top() + 8 + big - small, small, small), image);
        p.setPen(Qt::black);
        p.setFont(label);
        const QString stem = QFileInfo(icons[i].iconPath).completeBaseName();
        p.drawText(QRect(cell.left() + 4, cell.top() + big + 12, cellW - 8, cellH - big - 14),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                   QStringLiteral("%1 (%2)\n%3").arg(icons[i].name, icons[i].abbreviation, stem));
    }
    p.end();
    const QString out = QDir(evidenceFolder()).filePath(QStringLiteral("pictograms.png"));
    ASSERT_TRUE(sheet.save(out));
    EXPECT_FALSE(QImageReader(out).read().isNull());
}

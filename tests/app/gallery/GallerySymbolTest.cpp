#include "app/gallery/GalleryFixture.h"
#include "common/TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// Points the packaged images at a folder of the test and back.
struct ImagesFolder
{
    QTemporaryDir root;
    QString previous = ImageResourceHelper::ImagesFolder();
    ImagesFolder()
    {
        QDir(root.path()).mkpath(QStringLiteral("Images"));
        ImageResourceHelper::SetImagesFolder(path());
    }
    ~ImagesFolder() { ImageResourceHelper::SetImagesFolder(previous); }
    QString path() const { return QDir(root.path()).filePath(QStringLiteral("Images")); }
};

} // namespace

TEST(GallerySymbolTest, FileNameOfTheSymbol)
{
    struct Case
    {
        NText name;
        NText iconPath;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("Smoke detector"), QStringLiteral("smoke.png"), QStringLiteral("Smoke detector Symbol.png")},
        {QStringLiteral("Smoke detector"), QStringLiteral("smoke"), QStringLiteral("Smoke detector Symbol")},
        {QStringLiteral("Smoke detector"), std::nullopt, QStringLiteral("Smoke detector Symbol.png")},
        {QStringLiteral("Klappe"), QStringLiteral("bsk.jpeg"), QStringLiteral("Klappe Symbol.jpeg")},
        {QStringLiteral("RM/ÜM: a|b"), std::nullopt, QStringLiteral("RM_ÜM_ a_b Symbol.png")},
        {QStringLiteral("../../etc"), std::nullopt, QStringLiteral("_.._etc Symbol.png")},
        {std::nullopt, std::nullopt, QStringLiteral("Symbol.png")},
        {QStringLiteral("..."), std::nullopt, QStringLiteral("Symbol.png")},
    };
    for (const Case& c : cases) {
        Sensortype type;
        type.setName(c.name);
        type.setIconPath(c.iconPath);
        EXPECT_EQ(Gallery::SymbolBaseName(type) + Gallery::GenerateExtension(type), c.expected)
            << c.name.value_or(QStringLiteral("(null)")).toStdString();
    }
}

TEST(GallerySymbolTest, SavingWritesTheStoredBytesAndACancelledPickerWritesNothing)
{
    GalleryHost h;
    Gallery* page = h.open(1);
    const auto type = h.sensor(QStringLiteral("Testmelder"));
    // A JPEG-named file still receives the stored PNG bytes unchanged.
    type->setIcon(std::make_shared<const VanrikImage>(GalleryHost::png(QSize(7, 5))));

    const QString target = h.dir.filePath(QStringLiteral("chosen.jpg"));
    h.pickers->answers = {std::nullopt, target};
    runSync(page->SaveSymbol(type));
    EXPECT_FALSE(QFile::exists(target));
    runSync(page->SaveSymbol(type));
    EXPECT_EQ(readAll(target), type->Icon()->GetRawData());
    ASSERT_EQ(h.pickers->requests.size(), 2u);
    EXPECT_EQ(h.pickers->requests[1].suggestedFileName, QStringLiteral("Testmelder Symbol"));
    ASSERT_EQ(h.pickers->requests[1].saveChoices.size(), 1u);
    EXPECT_EQ(h.pickers->requests[1].saveChoices[0].extension, QStringLiteral(".png"));

    // A type without a readable icon leaves the chosen file as it was.
    const auto empty = h.sensor(QStringLiteral("Leer"));
    empty->setIcon(nullptr);
    empty->setIconPath(QStringLiteral("missing.png"));
    writeFile(target, "old");
    h.pickers->answers = {target};
    runSync(page->SaveSymbol(empty));
    EXPECT_EQ(readAll(target), QByteArray("old"));
}

TEST(GallerySymbolTest, PackagedIconsAreReadInsideTheImagesFolderOnly)
{
    ImagesFolder images;
    writeFile(QDir(images.path()).filePath(QStringLiteral("smoke.png")), "packaged");
    writeFile(QDir(images.root.path()).filePath(QStringLiteral("x")), "outside");
    // The catalogue's icons lie in sub-folders of the images folder.
    QDir(images.path()).mkpath(QStringLiteral("Assets/Sensors"));
    writeFile(QDir(images.path()).filePath(QStringLiteral("Assets/Sensors/om.png")), "catalogue");

    struct Case
    {
        QString iconPath;
        QByteArray expected;
    };
    for (const Case& c : {Case{QStringLiteral("smoke.png"), "packaged"}, Case{QStringLiteral("../x"), {}},
                          Case{images.root.path() + QStringLiteral("/x"), {}}, Case{QStringLiteral("none.png"), {}},
                          Case{QStringLiteral("Assets/Sensors/om.png"), "catalogue"},
                          Case{QStringLiteral("Assets/../../x"), {}}}) {
        Sensortype type;
        type.setIconPath(c.iconPath);
        QByteArray written;
        QBuffer buffer(&written);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_EQ(Gallery::WriteIconToStream(type, buffer), !c.expected.isEmpty()) << c.iconPath.toStdString();
        EXPECT_EQ(written, c.expected) << c.iconPath.toStdString();
        EXPECT_EQ(ImageResourceHelper::GetImageFromResource(c.iconPath) != nullptr, !c.expected.isEmpty());
    }
}

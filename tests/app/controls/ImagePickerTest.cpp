#include "app/controls/PickerTestHost.h"
#include "app/controls/WidgetEvidence.h"

#include "common/TestSupport.h"
#include "data/model/PictureDecoder.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

QSize sizeOf(const VanrikImagePtr& image)
{
    return image ? QImage::fromData(image->GetRawData()).size() : QSize();
}

void drop(ImagePicker& picker, QMimeData* data)
{
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&picker, &enter);
    QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&picker, &dropped);
}

bool settled(ImagePicker& picker)
{
    return QTest::qWaitFor([&] { return !picker.LoadingImage(); }, 10000);
}

} // namespace

TEST(ImagePickerTest, PicturesAreReducedToTheHostsSizeAndFailuresExplained)
{
    PickerTestHost h;
    QByteArray cut = PickerTestHost::encoded(QSize(200, 200), "PNG");
    cut.truncate(cut.size() / 2);
    const QByteArray squareJpeg = PickerTestHost::encoded(QSize(120, 120), "JPEG");
    struct Case { const char* what; QByteArray bytes; const char* name; bool square; QSize expected; QString message; };
    const Case cases[] = {
        {"jpeg stretched to the square", PickerTestHost::encoded(QSize(400, 300), "JPEG"), "a.jpg", true, {120, 120}, {}},
        {"jpeg kept in proportion", PickerTestHost::encoded(QSize(400, 300), "JPEG"), "b.jpg", false, {120, 90}, {}},
        {"small picture scaled up", PickerTestHost::encoded(QSize(60, 40), "PNG"), "c.png", false, {120, 80}, {}},
        {"fitting jpeg", squareJpeg, "d.jpg", true, {120, 120}, {}},
        {"text named png", QByteArray("just some words"), "e.png", true, {}, qtTrId("ImagePicker_UnsupportedFormat")},
        {"cut-off png", cut, "f.png", true, {}, qtTrId("ImagePicker_LoadErrorFormat")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImagePicker picker;
        picker.setSquareAspectRatio(c.square);
        QStringList picked;
        ScopedConnection watch = picker.FilePicked.connect([&](const QString& path) { picked << path; });
        h.boxes->boxes.clear();
        const QString path = h.write(QString::fromLatin1(c.name), c.bytes);
        runSync(picker.LoadFile(path));
        EXPECT_EQ(picked, QStringList{path});
        EXPECT_FALSE(picker.LoadingImage());
        if (c.message.isEmpty()) {
            ASSERT_TRUE(picker.VanrikImageObject());
            EXPECT_EQ(sizeOf(picker.VanrikImageObject()), c.expected);
            EXPECT_TRUE(h.boxes->boxes.empty());
        } else {
            EXPECT_FALSE(picker.VanrikImageObject());
            ASSERT_EQ(h.boxes->boxes.size(), 1u);
            EXPECT_TRUE(h.boxes->boxes[0].message.startsWith(c.message));
        }
    }
    // A fitting JPEG keeps its bytes; every other picture becomes PNG.
    ImagePicker picker;
    runSync(picker.LoadFile(h.write(QStringLiteral("g.jpg"), squareJpeg)));
    EXPECT_EQ(picker.VanrikImageObject()->GetRawData(), squareJpeg);
    // The decoder says why a damaged picture failed.
    h.boxes->boxes.clear();
    runSync(picker.LoadFile(h.write(QStringLiteral("h.png"), cut)));
    ASSERT_EQ(h.boxes->boxes.size(), 1u);
    EXPECT_GT(h.boxes->boxes[0].message.size(), qtTrId("ImagePicker_LoadErrorFormat").size());
    h.boxes->boxes.clear();
    runSync(picker.LoadFile(h.dir.filePath(QStringLiteral("missing.png"))));
    ASSERT_EQ(h.boxes->boxes.size(), 1u);
    EXPECT_EQ(h.boxes->boxes[0].message, qtTrId("ImagePicker_OpenError"));
    EXPECT_EQ(picker.VanrikImageObject()->GetRawData(), squareJpeg);
}

TEST(ImagePickerTest, AHeaderClaimingAHugePictureIsRefusedBeforeDecoding)
{
    PickerTestHost h;
    // A small PNG whose header claims 30000 x 30000 pixels (3.6 GB once decoded), checksum mended.
    QByteArray png = PickerTestHost::encoded(QSize(16, 16), "PNG");
    const auto bigEndian = [](quint32 v) {
        const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        return QByteArray(bytes, 4);
    };
    png.replace(16, 4, bigEndian(30000));
    png.replace(20, 4, bigEndian(30000));
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : png.mid(12, 17)) {
        crc ^= quint8(byte);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    png.replace(29, 4, bigEndian(~crc));
    ImagePicker picker;
    runSync(picker.LoadFile(h.write(QStringLiteral("huge.png"), png)));
    ASSERT_EQ(h.boxes->boxes.size(), 1u);
    EXPECT_TRUE(h.boxes->boxes[0].message.startsWith(qtTrId("ImagePicker_LoadErrorFormat")));
    EXPECT_EQ(h.boxes->boxes[0].message,
              qtTrId("ImagePicker_LoadErrorFormat") +
                  PictureDecoder::TooLargeMessage(QSize(30000, 30000), PictureDecoder::kShownPixels));
    EXPECT_FALSE(picker.VanrikImageObject());
}

TEST(ImagePickerTest, DropsTakeTheFirstFileOrABitmapAndIgnoreFolders)
{
    PickerTestHost h;
    ImagePicker picker;
    picker.resize(160, 160);
    picker.show();
    const QColor idle = picker.TheBackground()->palette().color(QPalette::Window);

    QMimeData folder;
    QDir(h.dir.path()).mkdir(QStringLiteral("sub"));
    folder.setUrls({QUrl::fromLocalFile(h.dir.filePath(QStringLiteral("sub"))),
                    QUrl::fromLocalFile(h.write(QStringLiteral("after.png"), PickerTestHost::encoded(QSize(30, 30), "PNG")))});
    drop(picker, &folder);
    ASSERT_TRUE(settled(picker));
    EXPECT_FALSE(picker.VanrikImageObject());
    EXPECT_TRUE(h.boxes->boxes.empty());
    EXPECT_EQ(picker.TheBackground()->palette().color(QPalette::Window), idle);

    QMimeData two;
    two.setUrls({QUrl::fromLocalFile(h.write(QStringLiteral("first.png"), PickerTestHost::encoded(QSize(40, 40), "PNG", Qt::red))),
                 QUrl::fromLocalFile(h.write(QStringLiteral("second.png"), PickerTestHost::encoded(QSize(40, 40), "PNG", Qt::blue)))});
    QStringList picked;
    ScopedConnection watch = picker.FilePicked.connect([&](const QString& path) { picked << path; });
    drop(picker, &two);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker.VanrikImageObject() != nullptr; }, 10000));
    EXPECT_EQ(picked, QStringList{h.dir.filePath(QStringLiteral("first.png"))});
    EXPECT_EQ(QImage::fromData(picker.VanrikImageObject()->GetRawData()).pixelColor(60, 60), QColor(Qt::red));

    // A bitmap without files is taken like a pasted one.
    QMimeData bitmap;
    QImage green(50, 50, QImage::Format_RGB32);
    green.fill(Qt::green);
    bitmap.setImageData(green);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &bitmap, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&picker, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_NE(picker.TheBackground()->palette().color(QPalette::Window), idle);
    QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &bitmap, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&picker, &dropped);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return picker.VanrikImageObject()
               && QImage::fromData(picker.VanrikImageObject()->GetRawData()).pixelColor(60, 60) == QColor(Qt::green);
    }, 10000));
    EXPECT_EQ(sizeOf(picker.VanrikImageObject()), QSize(120, 120));
    EXPECT_EQ(picker.TheBackground()->palette().color(QPalette::Window), idle);
}

TEST(ImagePickerTest, OnlyALeftClickOnAnEmptyPickerOpensThePicker)
{
    PickerTestHost h;
    ImagePicker picker;
    picker.resize(160, 160);
    picker.show();
    QTest::mouseClick(picker.TheBackground(), Qt::RightButton);
    EXPECT_TRUE(h.pickers->requests.empty());
    picker.Menu()->hide();
    QTest::mouseClick(picker.TheBackground(), Qt::LeftButton);
    ASSERT_EQ(h.pickers->requests.size(), 1u);
    EXPECT_EQ(h.pickers->requests[0].openExtensions, (QStringList{".jpg", ".jpeg", ".png"}));
    picker.setVanrikImageObject(std::make_shared<const VanrikImage>(PickerTestHost::encoded(QSize(120, 120), "PNG")));
    QTest::mouseClick(picker.TheBackground(), Qt::LeftButton);
    EXPECT_EQ(h.pickers->requests.size(), 1u);
}

TEST(ImagePickerTest, ClearingCopyingAndTheOrderOfNotifications)
{
    PickerTestHost h;
    QTemporaryDir images;
    const QString previousFolder = ImageResourceHelper::ImagesFolder();
    ImageResourceHelper::SetImagesFolder(images.path());
    QFile smoke(images.filePath(QStringLiteral("smoke.png")));
    ASSERT_TRUE(smoke.open(QIODevice::WriteOnly));
    const QByteArray smokeBytes = PickerTestHost::encoded(QSize(32, 32), "PNG", Qt::gray);
    smoke.write(smokeBytes);
    smoke.close();
    std::vector<QImage> copied;
    auto& clipboard = ClipboardExtensions::Clipboard();
    const auto previousClipboard = clipboard;
    clipboard.set = [&copied](QMimeData* data) {
        copied.push_back(qvariant_cast<QImage>(data->imageData()));
        delete data;
    };

    {
        ImagePicker picker;
        picker.resize(160, 160);
        picker.show();
        QStringList raised;
        ScopedConnection watch = picker.PropertyChanged.connect([&](const QString& name) { raised << name; });
        picker.setImagePath(QStringLiteral("smoke.png"));
        EXPECT_TRUE(raised.isEmpty());
        EXPECT_TRUE(picker.ImageSelected());
        // Copy with only the path puts that resource on the clipboard.
        runSync(picker.Copy());
        ASSERT_EQ(copied.size(), 1u);
        EXPECT_EQ(copied[0].size(), QSize(32, 32));
        picker.setImagePath(QStringLiteral("no-such-picture.png"));
        runSync(picker.Copy());
        EXPECT_EQ(copied.size(), 1u);
        picker.setImagePath(QStringLiteral("smoke.png"));

        picker.setVanrikImageObject(std::make_shared<const VanrikImage>(PickerTestHost::encoded(QSize(120, 120), "PNG")));
        EXPECT_EQ(raised, (QStringList{"ImageSelected", "CopyOptionVisibility"}));
        ASSERT_TRUE(picker.ClearOverlay()->isVisible());
        QTest::mouseClick(picker.ClearOverlay(), Qt::LeftButton);
        EXPECT_FALSE(picker.VanrikImageObject());
        EXPECT_EQ(picker.ImagePath(), QStringLiteral("smoke.png"));
        // The release on the overlay does not reach the drop area.
        EXPECT_TRUE(h.pickers->requests.empty());

        picker.setVanrikImageObject(std::make_shared<const VanrikImage>(PickerTestHost::encoded(QSize(120, 120), "PNG")));
        picker.ClearItem()->trigger();
        EXPECT_FALSE(picker.VanrikImageObject());
        EXPECT_FALSE(picker.ImagePath());
        EXPECT_FALSE(picker.ImageSelected());
    }
    clipboard = previousClipboard;
    ImageResourceHelper::SetImagesFolder(previousFolder);
}

TEST(ImagePickerTest, PasteAppearsWhenAPictureIsCopiedAndLoadsIt)
{
    PickerTestHost h;
    QGuiApplication::clipboard()->setText(QStringLiteral("only text"));
    ImagePicker picker;
    picker.resize(160, 160);
    picker.show();
    int announced = 0;
    ScopedConnection watch = picker.PropertyChanged.connect([&](const QString& name) {
        announced += name == QLatin1String(ImagePicker::PasteOptionVisibilityProperty);
    });
    picker.OpenMenu(QPoint(10, 10));
    EXPECT_FALSE(picker.PasteItem()->isVisible());
    picker.Menu()->hide();

    QImage orange(200, 100, QImage::Format_RGB32);
    orange.fill(QColor(255, 140, 0));
    QGuiApplication::clipboard()->setImage(orange);
    EXPECT_GE(announced, 1);
    EXPECT_TRUE(picker.PasteItem()->isVisible());
    runSync(picker.Paste());
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker.VanrikImageObject() != nullptr; }, 10000));
    EXPECT_EQ(sizeOf(picker.VanrikImageObject()), QSize(120, 120));

    // Hidden, the picker stops watching.
    picker.hide();
    announced = 0;
    QGuiApplication::clipboard()->setText(QStringLiteral("again text"));
    EXPECT_EQ(announced, 0);
}

TEST(ImagePickerTest, MenuEvidence)
{
    PickerTestHost h;
    QWidget host;
    host.resize(360, 220);
    auto* picker = new ImagePicker(&host);
    picker->setGeometry(20, 20, 140, 140);
    host.show();
    runSync(picker->LoadFile(h.write(QStringLiteral("logo.png"), PickerTestHost::encoded(QSize(300, 300), "PNG", QColor(200, 30, 30)))));
    QImage orange(20, 20, QImage::Format_RGB32);
    orange.fill(QColor(255, 140, 0));
    QGuiApplication::clipboard()->setImage(orange);
    picker->OpenMenu(QPoint(120, 30));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(picker->Menu()));
    EXPECT_TRUE(picker->PasteItem()->isVisible());
    EXPECT_TRUE(picker->CopyItem()->isVisible());
    // One picture of the control with its open menu where the menu stands.
    QPixmap shot = host.grab();
    {
        QPainter painter(&shot);
        painter.drawPixmap(host.mapFromGlobal(picker->Menu()->pos()), picker->Menu()->grab());
    }
    QDir dir(QCoreApplication::applicationDirPath());
    dir.cdUp();
    dir.mkpath(QStringLiteral("evidence"));
    EXPECT_TRUE(shot.save(dir.filePath(QStringLiteral("evidence/image-picker-menu.png"))));
    picker->Menu()->hide();
}

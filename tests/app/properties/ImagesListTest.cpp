#include "app/AppServices.h"
#include "app/ProjectScopeSupport.h"
#include "app/controls/CameraButton.h"
#include "app/services/ClipboardExtensions.h"
#include "app/controls/ImagePicker.h"
#include "app/controls/PickerTestHost.h"
#include "app/services/FakeFilePickerBackend.h"
#include "app/properties/PropertiesWindowsServices.h"
#include "app/properties/ImagesList.h"
#include "common/HeldThreadPool.h"
#include "common/WaitUntil.h"
#include "data/model/PictureDecoder.h"
#include "data/model/PlanFlag.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/repositories/IAttachmentRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/IPlanFlagRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/service/CreateZoneService.h"
#include "data/service/ICreateElementService.h"
#include "data/service/IProjectInfo.h"
#include "data/viewmodel/properties/attachments/ImagesListVM.h"
#include "utility/IClock.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

QByteArray encoded(const char* format, QColor colour = QColor(0, 90, 160))
{
    return PickerTestHost::encoded(QSize(64, 48), format, colour);
}

// A new project file open in its scope, from which the list takes its model; pickers answer from a script.
struct ImagesListHost
{
    QTemporaryDir dir;
    std::shared_ptr<FakeFilePickerBackend> pickers = std::make_shared<FakeFilePickerBackend>();
    ProjectHost host{LogLevel::Debug, [p = pickers](ServiceCollection& s) {
                         PropertiesWindowsServices::Register(s);
                         s.Add<IFilePickerBackend>(ServiceLifetime::Singleton, [p](ServiceResolver&) { return p; });
                     }};
    std::shared_ptr<ServiceScope> scope = host.root->CreateScope();
    IServiceProvider* previous = AppServices::Provider();

    ImagesListHost()
    {
        openProject(*scope, dir.filePath(QStringLiteral("p.vanrik")), true, PreferredIcons::International);
        AppServices::SetProvider(scope.get());
    }
    ~ImagesListHost()
    {
        AppServices::SetProvider(previous);
        ProjectServices::CloseProject(*scope);
    }
    std::shared_ptr<ProjectInfo> info() { return get<ProjectInfo>(*scope); }
    std::shared_ptr<FakeMessageBox> boxes() { return std::dynamic_pointer_cast<FakeMessageBox>(get<IMessageBoxService>(*scope)); }
    std::shared_ptr<Floor> floor() { return get<IFloorRepository>(*scope)->AllFloors().first(); }

    std::shared_ptr<PlanElement> sensor()
    {
        auto type = get<IElementTypeRepository>(*scope)->Sensortypes().toVector().front();
        return runSync(get<ICreateElementService>(*scope)->AddElement(QVector2D(100, 100), type, floor()));
    }
    std::shared_ptr<Zone> zone() { return runSync(get<CreateZoneService>(*scope)->CreateZone(QVector2D(300, 300), floor())); }
    std::shared_ptr<VanrikSystem> system()
    {
        return runSync(get<ITagRepository>(*scope)->CreateSystem(QStringLiteral("Lüftung"), nullptr));
    }
    std::shared_ptr<PlanFlag> flag() { return runSync(get<IPlanFlagRepository>(*scope)->AddNewFlag(QVector2D(50, 50), floor())); }

    // A stored picture of the list's target, as an earlier session left it.
    AttachmentPtr store(ImagesList& list, const QString& title, NText fileName, const QByteArray& bytes,
                        bool primary = false)
    {
        const auto vm = list.ViewModel();
        auto a = std::make_shared<Attachment>(vm->AttachmentType(), vm->ElementId(), systemClock()->utcNow(), title);
        a->setFileName(fileName);
        a->setMimeType(bytes.startsWith("\x89PNG") ? QStringLiteral("image/png") : QStringLiteral("image/jpeg"));
        a->setData(bytes);
        a->setIsPrimary(primary);
        const int tiles = list.TileCount();
        runSync(get<IAttachmentRepository>(*scope)->AddAttachment(a));
        // The list shows it once the repository's announcement has reached it.
        EXPECT_TRUE(waitUntil([&] { return list.TileCount() > tiles; }));
        return a;
    }
};

} // namespace

TEST(ImagesListTest, EachTargetKindHasItsOwnerAndWindow)
{
    ImagesListHost h;
    ImagesList list;
    auto zone = h.zone();
    list.SetZone(zone);
    settle();
    EXPECT_EQ(list.Target(), zone);
    EXPECT_EQ(list.Zone(), zone);
    EXPECT_FALSE(list.Element());
    EXPECT_FALSE(list.System());
    EXPECT_FALSE(list.Flag());
    EXPECT_EQ(list.ViewModel()->MessageBoxTargetWindowId(), (VanrikWindowId{98231, *zone->Id()}));
    EXPECT_EQ(list.ViewModel()->AttachmentType(), AttachmentType::Zone);
    EXPECT_EQ(list.Camera()->ParentVanrikWindowId(), (VanrikWindowId{98231, *zone->Id()}));

    auto flag = h.flag();
    list.SetFlag(flag);
    settle();
    EXPECT_EQ(list.ViewModel()->MessageBoxTargetWindowId(), (VanrikWindowId{97235, *flag->PlanFlagId()}));
    EXPECT_FALSE(list.Zone());

    // A sensor's and a system's questions appear in their own properties windows.
    struct Case { std::shared_ptr<ISelectable> target; VanrikWindowId window; };
    auto sensor = h.sensor();
    auto system = h.system();
    for (const Case& c : {Case{sensor, {97231, *sensor->PlanElementId()}}, Case{system, {98233, system->SystemId()}}}) {
        list.SetTarget(c.target);
        settle();
        h.store(list, QStringLiteral("x"), QStringLiteral("x.png"), encoded("PNG"));
        ASSERT_EQ(list.TileCount(), 1);
        h.boxes()->answers = {MessageBoxResult::Cancel};
        QTest::mouseClick(list.TileAt(0)->DeleteButton(), Qt::LeftButton);
        settle();
        ASSERT_FALSE(h.boxes()->boxes.empty());
        EXPECT_EQ(h.boxes()->boxes.back().windowId, c.window.Key());
        EXPECT_EQ(list.TileCount(), 1);
    }
    EXPECT_EQ(list.System(), system);
}

TEST(ImagesListTest, WithOnePictureOnlyTheStarTogglesTheMark)
{
    ImagesListHost h;
    ImagesList list;
    list.SetElement(h.sensor());
    settle();
    EXPECT_TRUE(list.EmptyHint()->isVisibleTo(&list));
    const auto only = h.store(list, QStringLiteral("Melder"), QStringLiteral("m.png"), encoded("PNG"), true);
    ASSERT_EQ(list.TileCount(), 1);
    EXPECT_FALSE(list.EmptyHint()->isVisibleTo(&list));
    ImageTile* tile = list.TileAt(0);
    EXPECT_EQ(tile->StarGlyph(), QString(QChar(0xE00A)));
    EXPECT_EQ(tile->TitleLabel()->toolTip(), QStringLiteral("Melder"));

    list.ContextMenu_Opening(list.TileMenu());
    list.OpenTileMenu(tile, QPoint(10, 10));
    EXPECT_EQ(list.PrimaryMenuItem()->property(ImagesList::kTag).toString(), QStringLiteral("PrimaryMenuItem"));
    EXPECT_FALSE(list.PrimaryMenuItem()->isEnabled());
    EXPECT_TRUE(list.PrimaryMenuItem()->isChecked());
    EXPECT_TRUE(list.DeleteMenuItem()->isEnabled());
    list.TileMenu()->close();

    QTest::mouseClick(tile->StarButton(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return !only->IsPrimary() && tile->StarGlyph() == QString(QChar(0xE1CE)); }));
    EXPECT_EQ(list.ViewModel()->PrimaryData(), nullptr);
    QTest::mouseClick(tile->StarButton(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return only->IsPrimary(); }));

    // With two, the menu marks the other one.
    h.store(list, QStringLiteral("Zweites"), QStringLiteral("z.png"), encoded("PNG", Qt::red));
    ASSERT_EQ(list.TileCount(), 2);
    list.OpenTileMenu(list.TileAt(0), QPoint(10, 10));
    EXPECT_TRUE(list.PrimaryMenuItem()->isEnabled());
    EXPECT_FALSE(list.PrimaryMenuItem()->isChecked());
    list.PrimaryMenuItem()->trigger();
    list.TileMenu()->close();
    EXPECT_TRUE(waitUntil([&] { return list.TileAt(0)->Item()->Attachment()->IsPrimary() && !only->IsPrimary(); }));
}

TEST(ImagesListTest, ViewerModeKeepsOnlyLookingCopyingAndSaving)
{
    ImagesListHost h;
    ImagesList list;
    list.SetElement(h.sensor());
    settle();
    EXPECT_TRUE(list.EmptyHint()->isVisibleTo(&list));
    h.info()->SetInViewerMode(true);
    runSync(list.ViewModel()->LoadAttachments());
    EXPECT_FALSE(list.EmptyHint()->isVisibleTo(&list));
    h.info()->SetInViewerMode(false);
    h.store(list, QStringLiteral("a"), QStringLiteral("a.png"), encoded("PNG"), true);
    h.store(list, QStringLiteral("b"), QStringLiteral("b.png"), encoded("PNG", Qt::red));
    // The project opened for viewing only.
    h.info()->SetInViewerMode(true);
    runSync(list.ViewModel()->LoadAttachments());
    ASSERT_EQ(list.TileCount(), 2);
    EXPECT_FALSE(list.AddingArea()->isVisibleTo(&list));
    ImageTile* tile = list.TileAt(0);
    EXPECT_FALSE(tile->StarButton()->isEnabled());
    EXPECT_FALSE(tile->DeleteButton()->isVisibleTo(tile));
    list.OpenTileMenu(tile, QPoint(10, 10));
    EXPECT_FALSE(list.PrimaryMenuItem()->isEnabled());
    EXPECT_FALSE(list.DeleteMenuItem()->isEnabled());
    EXPECT_TRUE(list.CopyMenuItem()->isEnabled());
    EXPECT_TRUE(list.SaveMenuItem()->isEnabled());
    list.TileMenu()->close();

    QTest::mouseClick(tile->ViewButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.Dialog()->isVisible(); }, 5000));
    EXPECT_EQ(list.ViewModel()->SelectedAttachment(), tile->Item());
    EXPECT_FALSE(list.Dialog()->TitleBox()->isEnabled());
    EXPECT_TRUE(waitFor([&] { return !list.Dialog()->Picture()->pixmap().isNull(); }));
    QTest::mouseClick(list.Dialog()->CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(list.Dialog()->isVisible());
}

TEST(ImagesListTest, TheDialogRenamesAPicture)
{
    ImagesListHost h;
    ImagesList list;
    list.SetElement(h.sensor());
    settle();
    const auto a = h.store(list, QStringLiteral("alt"), QStringLiteral("a.png"), encoded("PNG"));
    QTest::mouseClick(list.TileAt(0)->ViewButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.Dialog()->isVisible(); }, 5000));
    QLineEdit* title = list.Dialog()->TitleBox();
    EXPECT_TRUE(title->isEnabled());
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral("Treppenhaus Nord"));
    QTest::mouseClick(list.Dialog()->CloseButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(a->Title(), QStringLiteral("Treppenhaus Nord"));
    EXPECT_EQ(list.TileAt(0)->TitleLabel()->toolTip(), QStringLiteral("Treppenhaus Nord"));
}

TEST(ImagesListTest, SavingSuggestsTheStoredNameAndWritesTheStoredBytes)
{
    ImagesListHost h;
    ImagesList list;
    list.SetElement(h.sensor());
    settle();
    const QByteArray jpeg = encoded("JPEG");
    const QByteArray png = encoded("PNG");
    h.store(list, QStringLiteral("Plan"), QStringLiteral("plan.JPG"), jpeg);
    h.store(list, QStringLiteral("Ohne Namen"), std::nullopt, png);
    ASSERT_EQ(list.TileCount(), 2);

    struct Case { int row; QString suggested; QString extension; QByteArray bytes; };
    for (const Case& c : {Case{1, QStringLiteral("plan"), QStringLiteral(".JPG"), jpeg},
                          Case{0, QString(), QStringLiteral(".png"), png}}) {
        const QString target = h.dir.filePath(QStringLiteral("saved%1").arg(c.row));
        h.pickers->answers = {target};
        list.OpenTileMenu(list.TileAt(c.row), QPoint(10, 10));
        list.TileMenu()->close();
        runSync(list.MenuFlyoutItem_Click4(list.SaveMenuItem()));
        const FilePickerRequest& request = h.pickers->requests.back();
        EXPECT_EQ(request.suggestedFileName, c.suggested);
        EXPECT_EQ(request.saveChoices, (std::vector<FileTypeChoice>{{QStringLiteral("Image"), c.extension}}));
        QFile saved(target);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll(), c.bytes);
    }

    // A folder that is not there: the planner is told in the element's window.
    h.pickers->answers = {h.dir.filePath(QStringLiteral("missing/plan.JPG"))};
    h.boxes()->boxes.clear();
    runSync(list.MenuFlyoutItem_Click4(list.SaveMenuItem()));
    ASSERT_EQ(h.boxes()->boxes.size(), 1u);
    EXPECT_EQ(h.boxes()->boxes[0].message, qtTrId("ImagesList_SaveError"));
    EXPECT_EQ(h.boxes()->boxes[0].windowId, list.ViewModel()->MessageBoxTargetWindowId().Key());
}

TEST(ImagesListTest, CopyingOffersThePictureUnderItsNameAndToldWhenTheClipboardFails)
{
    ImagesListHost h;
    ImagesList list;
    list.SetElement(h.sensor());
    settle();
    h.store(list, QStringLiteral("Plan"), QStringLiteral("plan.JPG"), encoded("JPEG"));
    ClipboardExtensions::Backend saved = ClipboardExtensions::Clipboard();
    std::unique_ptr<QMimeData> taken;
    ClipboardExtensions::Clipboard().set = [&](QMimeData* data) { taken.reset(data); };
    list.OpenTileMenu(list.TileAt(0), QPoint(10, 10));
    list.TileMenu()->close();
    runSync(list.MenuFlyoutItem_Click3(list.CopyMenuItem()));
    ASSERT_TRUE(taken);
    ASSERT_FALSE(taken->urls().isEmpty());
    EXPECT_EQ(QFileInfo(taken->urls().front().toLocalFile()).fileName(), QStringLiteral("plan.jpg"));
    EXPECT_TRUE(h.boxes()->boxes.empty());

    ClipboardExtensions::Clipboard().set = [](QMimeData* data) {
        delete data;
        throw ClipboardUnavailableError(QStringLiteral("held by another program"));
    };
    runSync(list.MenuFlyoutItem_Click3(list.CopyMenuItem()));
    ClipboardExtensions::Clipboard() = saved;
    ASSERT_EQ(h.boxes()->boxes.size(), 1u);
    EXPECT_EQ(h.boxes()->boxes[0].message, qtTrId("ImagesList_CopyError"));
    EXPECT_EQ(h.boxes()->boxes[0].windowId, list.ViewModel()->MessageBoxTargetWindowId().Key());
}

TEST(ImagesListTest, ThePrimaryPictureReachesTheTarget)
{
    ImagesListHost h;
    ImagesList list;
    auto zone = h.zone();
    list.SetZone(zone);
    settle();
    h.store(list, QStringLiteral("z"), QStringLiteral("z.png"), encoded("PNG"), true);
    runSync(list.ViewModel()->LoadAttachments());
    ASSERT_TRUE(list.ViewModel()->PrimaryData());
    EXPECT_EQ(zone->PrimaryImage(), list.ViewModel()->PrimaryData());

    auto system = h.system();
    QStringList announced;
    ScopedConnection watch = system->PropertyChanged.connect([&](const QString& name) { announced << name; });
    list.SetSystem(system);
    settle();
    h.store(list, QStringLiteral("s"), QStringLiteral("s.png"), encoded("PNG", Qt::red), true);
    runSync(list.ViewModel()->LoadAttachments());
    ASSERT_TRUE(list.ViewModel()->PrimaryData());
    EXPECT_EQ(system->PrimaryImage(), list.ViewModel()->PrimaryData());
    EXPECT_TRUE(announced.contains(QStringLiteral("PrimaryImage")));
}

TEST(ImagesListTest, AFileKeepsItsNameAndAPastedPictureGetsItsOwn)
{
    ImagesListHost h;
    ImagesList list;
    list.SetElement(h.sensor());
    settle();
    EXPECT_FALSE(list.AddButton()->isEnabled());
    const QString path = h.dir.filePath(QStringLiteral("Treppe.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(encoded("PNG"));
    file.close();
    h.pickers->answers = {path};
    runSync(list.Select_Image());
    EXPECT_EQ(list.ViewModel()->FileName(), NText(QStringLiteral("Treppe.png")));
    EXPECT_TRUE(list.AddButton()->isEnabled());
    QTest::keyClicks(list.TitleBox(), QStringLiteral("Treppe"));
    QTest::mouseClick(list.AddButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.TileCount() == 1; }, 5000));
    settle();
    EXPECT_EQ(list.TileAt(0)->Item()->Attachment()->Title(), QStringLiteral("Treppe"));
    EXPECT_EQ(list.TileAt(0)->Item()->Attachment()->FileName(), NText(QStringLiteral("Treppe.png")));
    EXPECT_TRUE(list.TitleBox()->text().isEmpty());
    EXPECT_FALSE(list.Picker()->VanrikImageObject());
    EXPECT_FALSE(list.AddButton()->isEnabled());

    // A bitmap from the clipboard.
    ClipboardExtensions::Backend saved = ClipboardExtensions::Clipboard();
    QMimeData pasted;
    pasted.setImageData(QImage::fromData(encoded("PNG", Qt::red)));
    ClipboardExtensions::Clipboard().get = [&]() -> const QMimeData* { return &pasted; };
    runSync(list.Picker()->Paste());
    ClipboardExtensions::Clipboard() = saved;
    const QString name = list.ViewModel()->FileName().value_or(QString());
    EXPECT_TRUE(name.startsWith(QStringLiteral("vanrik_"))) << name.toStdString();
    EXPECT_TRUE(name.endsWith(QStringLiteral(".png")));

    // Reset drops the pending picture, not the title.
    QTest::keyClicks(list.TitleBox(), QStringLiteral("Flur"));
    QTest::mouseClick(list.ResetButton(), Qt::LeftButton);
    EXPECT_FALSE(list.ViewModel()->PreviewImage());
    EXPECT_FALSE(list.Picker()->VanrikImageObject());
    EXPECT_EQ(list.ViewModel()->ImageTitle(), NText(QStringLiteral("Flur")));
    EXPECT_FALSE(list.AddButton()->isEnabled());
}

// The tiles' and the dialog's pictures are decoded on a worker, once each while the list lives: the list is there
// before them, and opening a picture again, or refreshing its tile, decodes nothing.
TEST(ImagesListTest, PicturesAreDecodedOffTheInterfaceThreadOnce)
{
    ImagesListHost h;
    ImagesList list;
    list.resize(600, 500);
    list.SetElement(h.sensor());
    settle();
    const QByteArray large = PickerTestHost::encoded(QSize(1600, 1200), "PNG", QColor(200, 60, 20));
    const qint64 before = PictureDecoder::DecodeCount();
    {
        HeldThreadPool held;
        h.store(list, QStringLiteral("a"), QStringLiteral("a.png"), large, true);
        h.store(list, QStringLiteral("b"), QStringLiteral("b.png"), encoded("JPEG"));
        settle();
        ASSERT_EQ(list.TileCount(), 2);
        for (int row = 0; row < 2; ++row)
            EXPECT_TRUE(list.TileAt(row)->ViewButton()->icon().isNull()) << row;
        EXPECT_EQ(PictureDecoder::DecodeCount(), before);
    }
    ASSERT_TRUE(waitFor([&] {
        return !list.TileAt(0)->ViewButton()->icon().isNull() && !list.TileAt(1)->ViewButton()->icon().isNull();
    }));
    EXPECT_EQ(PictureDecoder::DecodeCount(), before + 2);
    // Loaded again, the same stored pictures are there at once.
    runSync(list.ViewModel()->LoadAttachments());
    ASSERT_EQ(list.TileCount(), 2);
    EXPECT_FALSE(list.TileAt(0)->ViewButton()->icon().isNull());
    EXPECT_EQ(PictureDecoder::DecodeCount(), before + 2);
    const QSize room = list.TileAt(1)->ViewButton()->iconSize();
    const QSize shown = list.TileAt(1)->ViewButton()->icon().availableSizes().value(0);
    EXPECT_TRUE(shown.width() <= room.width() && shown.height() <= room.height()) << shown.width() << "x" << shown.height();

    ImageTile* tile = list.TileAt(1);
    for (int open = 0; open < 2; ++open) {
        QTest::mouseClick(tile->ViewButton(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return list.Dialog()->isVisible() && !list.Dialog()->Picture()->pixmap().isNull(); }));
        QTest::mouseClick(list.Dialog()->CloseButton(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return !list.Dialog()->isVisible(); }));
        // The closing is heard before the next click, as between two clicks of a hand.
        settle();
    }
    tile->Item()->Attachment()->setTitle(QStringLiteral("Treppe"));
    settle();
    EXPECT_EQ(PictureDecoder::DecodeCount(), before + 3);
}

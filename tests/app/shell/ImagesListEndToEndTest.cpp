#include "app/AppServices.h"
#include "app/controls/ImagePicker.h"
#include "app/services/FakeFilePickerBackend.h"
#include "app/shell/EndToEndSupport.h"
#include "app/shell/ProjectPageSupport.h"
#include "app/shell/ShellFixture.h"
#include "app/canvas/DrawingCanvas.h"
#include "app/canvas/DrawingCanvasView.h"
#include "app/properties/ElementPropertiesWindow.h"
#include "app/navigation/Frame.h"
#include "app/properties/ImagesList.h"
#include "app/canvas/PlanElementControl.h"
#include "app/canvas/PlanElementRenderer.h"
#include "app/project/Visual.h"
#include "app/windows/AuxWindow.h"
#include "app/windows/AuxWindowInstanceManager.h"
#include "common/LanguageScope.h"
#include "data/model/Floor.h"
#include "data/model/Sensor.h"
#include "data/repositories/IAttachmentRepository.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/strings/Resources.h"
#include "data/service/ICreateElementService.h"
#include "data/viewmodel/properties/attachments/ImagesListVM.h"
#include "common/WaitUntil.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

QImage photo(QColor wall, QColor door)
{
    QImage image(480, 320, QImage::Format_RGB32);
    image.fill(wall);
    QPainter p(&image);
    p.fillRect(180, 90, 120, 230, door);
    p.setPen(QPen(Qt::black, 6));
    p.drawRect(180, 90, 120, 230);
    return image;
}

QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Types as a keyboard does, umlauts included (QTest's own key clicks take ASCII only).
void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &release);
    }
}

QStringList titles(ImagesList& list)
{
    QStringList out;
    for (int row = 0; row < list.TileCount(); ++row) {
        const auto& a = list.TileAt(row)->Item()->Attachment();
        out << a->Title() + (a->IsPrimary() ? QStringLiteral("*") : QString());
    }
    return out;
}

using ImagesListEndToEndTest = LanguageWalkTest;

} // namespace

// The planner attaches a photo from a file and a pasted one to a detector in its properties window, stars the
// pasted one, deletes and restores the first and saves it to a file; all of it is in the project file afterwards.
TEST_P(ImagesListEndToEndTest, APlannerAttachesPicturesToADetector)
{
    InterfaceLanguage language(GetParam());
    ShellFixture f;
    auto pickers = std::make_shared<FakeFilePickerBackend>();
    f.configureMore = [pickers](ServiceCollection& s) {
        s.Add<IFilePickerBackend>(ServiceLifetime::Singleton, [pickers](ServiceResolver&) { return pickers; });
    };
    const QString path = f.xdg.file(QStringLiteral("Bilder.vanrik"));
    qint64 sensorId = 0;
    ASSERT_NO_FATAL_FAILURE(onProjectFile(path, true, [&](ServiceScope& scope) {
        auto floor = get<IFloorRepository>(scope)->AllFloors().first();
        QImage plan(1600, 1000, QImage::Format_RGB32);
        plan.fill(Qt::white);
        runSync(floor->SetBackgroundImage(png(plan)));
        auto type = get<IElementTypeRepository>(scope)->Sensortypes().toVector().front();
        auto sensor = runSync(get<ICreateElementService>(scope)->AddElement(QVector2D(400, 300), type, floor));
        sensorId = *sensor->PlanElementId();
    }));

    Visual* page = startAndOpen(f, path, OpenSteps().sized(1400, 900));
    ASSERT_TRUE(page && page->IsProjectOpen());
    DrawingCanvas* canvas = page->Canvas();
    auto sensor = AppServices::Require<IElementRepository>()->GetElementById(sensorId);
    ASSERT_TRUE(sensor);
    PlanElementControl* control = nullptr;
    ASSERT_TRUE(waitFor([&] { return (control = canvas->ElementRenderer()->ControlFor(sensor)) != nullptr; }));
    doubleClick(canvas->View()->viewport(), canvas->View()->mapFromScene(control->sceneBoundingRect().center()));
    auto instances = AppServices::Require<AuxWindowInstanceManager>();
    ASSERT_TRUE(waitFor([&] { return instances->ElementWindow(sensorId) != nullptr; }));
    QPointer<AuxWindow> window = instances->ElementWindow(sensorId);
    auto* properties = qobject_cast<ElementPropertiesWindow*>(window->ContentFrame()->Content());
    ASSERT_TRUE(properties);
    ImagesList& list = *properties->Images();
    properties->Tabs()->setCurrentWidget(list.parentWidget());
    ASSERT_TRUE(waitFor([&] { return list.isVisible(); }));
    EXPECT_TRUE(list.EmptyHint()->isVisible());

    // A photo from a file, with a title.
    QTemporaryDir files;
    const QString stairs = files.filePath(QStringLiteral("Treppenhaus.png"));
    {
        QFile file(stairs);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(png(photo(QColor(230, 220, 200), QColor(150, 90, 40))));
    }
    pickers->answers = {stairs};
    QTest::mouseClick(list.SelectButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return list.ViewModel()->PreviewImage() != nullptr; }));
    EXPECT_EQ(list.ViewModel()->FileName(), NText(QStringLiteral("Treppenhaus.png")));
    typeText(list.TitleBox(), QStringLiteral("Treppenhaus Nord"));
    QTest::mouseClick(list.AddButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return list.TileCount() == 1; }));
    EXPECT_FALSE(list.EmptyHint()->isVisible());

    // A second one pasted from the clipboard.
    QGuiApplication::clipboard()->setImage(photo(QColor(200, 220, 235), QColor(200, 30, 30)));
    list.Picker()->PasteItem()->trigger();
    ASSERT_TRUE(waitFor([&] { return list.ViewModel()->PreviewImage() != nullptr; }));
    typeText(list.TitleBox(), QStringLiteral("Brandschutztür Keller"));
    QTest::mouseClick(list.AddButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return list.TileCount() == 2; }));
    EXPECT_EQ(titles(list), QStringList({"Brandschutztür Keller", "Treppenhaus Nord*"}));

    // The pasted one becomes the primary picture of the detector.
    QTest::mouseClick(list.TileAt(0)->StarButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return list.TileAt(1) && !list.TileAt(1)->Item()->Attachment()->IsPrimary(); }));
    EXPECT_EQ(titles(list), QStringList({"Brandschutztür Keller*", "Treppenhaus Nord"}));
    ASSERT_TRUE(sensor->PrimaryImage());
    EXPECT_EQ(sensor->PrimaryImage()->RawData(), *list.TileAt(0)->Item()->Attachment()->Data());

    // Deleted after the question, then restored in its place.
    const AttachmentPtr first = list.TileAt(1)->Item()->Attachment();
    QTest::mouseClick(list.TileAt(1)->DeleteButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return list.TileCount() == 1; }));
    EXPECT_TRUE(f.boxes->boxes.back().okCancel);
    EXPECT_EQ(f.boxes->boxes.back().windowId, (VanrikWindowId{97231, sensorId}.Key()));
    ASSERT_TRUE(list.RestoreButton()->isEnabled());
    QTest::mouseClick(list.RestoreButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return list.TileCount() == 2; }));
    EXPECT_EQ(titles(list), QStringList({"Brandschutztür Keller*", "Treppenhaus Nord"}));
    EXPECT_FALSE(list.RestoreButton()->isEnabled());

    // Saved from the tile's menu.
    const QString savedPath = files.filePath(QStringLiteral("Treppe-Kopie.png"));
    pickers->answers = {savedPath};
    list.OpenTileMenu(list.TileAt(1), list.TileAt(1)->mapToGlobal(QPoint(20, 20)));
    list.SaveMenuItem()->trigger();
    list.TileMenu()->close();
    ASSERT_TRUE(waitFor([&] { return QFile::exists(savedPath); }));
    EXPECT_EQ(pickers->requests.back().suggestedFileName, QStringLiteral("Treppenhaus"));
    QFile saved(savedPath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray savedBytes = saved.readAll();
    EXPECT_EQ(savedBytes, *first->Data());
    EXPECT_FALSE(QImage::fromData(savedBytes).isNull());
    // No failure was told: the last box is still the question before the delete.
    EXPECT_EQ(f.boxes->boxes.back().message, Resources::Text(u"ImagesListVM_DeleteConfirm"));

    evidence(*window, name("images-list"));

    // One picture large, its title to edit.
    QTest::mouseClick(list.TileAt(0)->ViewButton(), Qt::LeftButton);
    // The large picture is decoded on a worker after the dialog shows.
    ASSERT_TRUE(waitFor([&] { return list.Dialog()->isVisible() && !list.Dialog()->Picture()->pixmap().isNull(); }));
    evidence(*list.Dialog(), name("images-list-dialog"));
    QTest::mouseClick(list.Dialog()->CloseButton(), Qt::LeftButton);

    window->close();
    f.window()->close();
    ASSERT_FALSE(f.app->HasProject());

    // The file holds what the planner saw.
    ASSERT_NO_FATAL_FAILURE(onProjectFile(path, false, [&](ServiceScope& scope) {
        auto all = runSync(get<IAttachmentRepository>(scope)->LoadAttachmentsInternal(sensorId, AttachmentType::Element));
        ASSERT_TRUE(all);
        QStringList stored;
        for (const auto& a : *all) {
            stored << a->Title() + (a->IsPrimary() ? QStringLiteral("*") : QString())
                          + (a->IsDeleted() ? QStringLiteral(" (deleted)") : QString());
            runSync(a->LoadData(*get<IAttachmentRepository>(scope)));
        }
        EXPECT_EQ(stored, QStringList({"Brandschutztür Keller*", "Treppenhaus Nord"}));
        ASSERT_EQ(all->size(), 2u);
        EXPECT_EQ(all->at(1)->FileName(), NText(QStringLiteral("Treppenhaus.png")));
        EXPECT_EQ(*all->at(1)->Data(), savedBytes);
        EXPECT_TRUE(all->at(0)->FileName().value_or(QString()).startsWith(QStringLiteral("vanrik_")));
        EXPECT_EQ(all->at(0)->MimeType(), QStringLiteral("image/png"));
    }));
}

INSTANTIATE_TEST_SUITE_P(Languages, ImagesListEndToEndTest, ::testing::Values(QLocale::German, QLocale::English),
                         languageName);

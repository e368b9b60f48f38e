#include "app/gallery/GalleryFixture.h"

#include "app/controls/ImagePicker.h"
#include "data/service/LogoCreatorPageParameter.h"
#include "data/viewmodel/gallery/CreatePlanElementVM.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

std::shared_ptr<PlanElementType> typeNamed(IElementTypeRepository& types, const QString& name)
{
    return types.GetTypeByName(name, true, true);
}

// Stands in for the logo creator: on arrival it saves a 200 x 200 picture with its settings and goes back.
class FakeLogoCreator : public Page
{
public:
    static inline std::optional<IconMetaData> seen;

protected:
    void OnNavigatedTo(const NavigationEventArgs& e) override
    {
        const auto holder = std::any_cast<LogoCreatorPageParameter>(e.Parameter).ViewModel;
        seen = holder->IconMetaData;
        IconMetaData made;
        made.LogoText = QStringLiteral("BSK");
        holder->IconMetaData = made;
        holder->RenderedImage = std::make_shared<const VanrikImage>(GalleryHost::png(QSize(200, 200)));
        holder->IsSaved = true;
        QMetaObject::invokeMethod(this, [this] { Frame()->GoBack(); }, Qt::QueuedConnection);
    }
};

} // namespace

TEST(CreatePlanElementTest, ANewTypeNeedsAnImageAndIsStoredInTheProjectWithIt)
{
    GalleryHost h;
    CreatePlanElement* page = h.openEditor();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->SensorKind()->isChecked());
    EXPECT_TRUE(page->SensorSection()->isVisible());
    EXPECT_FALSE(page->ActuatorSection()->isVisible());
    EXPECT_EQ(page->SaveButton()->text(), qtTrId("CreatePlanElementVM_Insert"));
    EXPECT_FALSE(page->BackButton()->isVisible());

    QTest::mouseClick(page->ActuatorKind(), Qt::LeftButton);
    EXPECT_TRUE(page->ViewModel()->ActuatorTypeSelected());
    EXPECT_FALSE(page->SensorSection()->isVisible());
    EXPECT_TRUE(page->ActuatorSection()->isVisible());
    QTest::keyClicks(page->NameBox(), QStringLiteral("Torsteuerung"));
    QTest::keyClicks(page->AbbreviationBox(), QStringLiteral("TS"));

    QTest::mouseClick(page->SaveButton(), Qt::LeftButton);
    GalleryHost::settle();
    ASSERT_EQ(h.boxes()->boxes.size(), 1u);
    EXPECT_EQ(h.boxes()->boxes[0].message, qtTrId("CreatePlanElementVM_NoImageError"));
    EXPECT_FALSE(typeNamed(*h.types(), QStringLiteral("Torsteuerung")));
    EXPECT_EQ(h.editor(), page);

    // Bytes that are no picture are refused with the picker's message; a PNG becomes the 120 x 120 preview.
    h.pickers->answers = {h.dir.filePath(QStringLiteral("p.vanrik")), h.writePng(QStringLiteral("door.png"), QSize(300, 200))};
    runSync(page->PickImageClicked());
    GalleryHost::settle();
    ASSERT_EQ(h.boxes()->boxes.size(), 2u);
    EXPECT_EQ(h.boxes()->boxes[1].message, qtTrId("ImagePicker_UnsupportedFormat"));
    EXPECT_FALSE(page->ViewModel()->PreviewImage());
    EXPECT_EQ(h.pickers->requests[0].openExtensions, (QStringList{".jpg", ".jpeg", ".png"}));
    runSync(page->PickImageClicked());
    ASSERT_TRUE(GalleryHost::waitFor([&] { return page->ViewModel()->PreviewImage() != nullptr; }));
    EXPECT_EQ(QImage::fromData(page->ViewModel()->PreviewImage()->GetRawData()).size(), QSize(120, 120));
    EXPECT_EQ(page->Picker()->VanrikImageObject(), page->ViewModel()->PreviewImage());

    QTest::mouseClick(page->SaveButton(), Qt::LeftButton);
    ASSERT_TRUE(GalleryHost::waitFor([&] { return typeNamed(*h.types(), QStringLiteral("Torsteuerung")) != nullptr; }));
    const auto stored = std::dynamic_pointer_cast<Actortype>(typeNamed(*h.types(), QStringLiteral("Torsteuerung")));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->AddedToProject());
    EXPECT_EQ(stored->Abbreviation(), QStringLiteral("TS"));
    // Saved in a window of its own, the editor closes it.
    EXPECT_TRUE(GalleryHost::waitFor([&] { return !h.window; }));
}

TEST(CreatePlanElementTest, ThePictogramOfTheLogoCreatorComesBackIntoTheForm)
{
    GalleryHost h;
    h.pages.add(PageType{std::type_index(typeid(FakeLogoCreator)), QString::fromLatin1(CreatePlanElement::kLogoCreatorPage),
                         [] { return static_cast<Page*>(new FakeLogoCreator()); }});
    const auto type = h.actuator(QStringLiteral("Klappe"));
    IconMetaData before;
    before.LogoText = QStringLiteral("K");
    type->setIconMetaData(before);
    CreatePlanElement* page = h.openEditor(type);
    EXPECT_FALSE(page->ActuatorKind()->isEnabled());
    EXPECT_TRUE(page->PictogramButton()->isVisibleTo(page));
    QTest::keyClicks(page->NameBox(), QStringLiteral(" neu"));
    ASSERT_TRUE(page->OpenLogoCreator());

    // The creator replaces the page and comes back; the form is the one that was left.
    const auto previewSize = [&] {
        const auto* editor = h.editor();
        return editor && editor->ViewModel()->PreviewImage()
                   ? QImage::fromData(editor->ViewModel()->PreviewImage()->GetRawData()).size()
                   : QSize();
    };
    ASSERT_TRUE(GalleryHost::waitFor([&] { return previewSize() == QSize(120, 120); }));
    page = h.editor();
    ASSERT_TRUE(FakeLogoCreator::seen);
    EXPECT_EQ(FakeLogoCreator::seen->LogoText, QStringLiteral("K"));
    EXPECT_EQ(page->NameBox()->text(), QStringLiteral("Klappe neu"));
    ASSERT_TRUE(page->PendingIconMetaData());
    EXPECT_EQ(page->PendingIconMetaData()->LogoText, QStringLiteral("BSK"));

    const VanrikImagePtr made = page->ViewModel()->PreviewImage();
    QTest::mouseClick(page->SaveButton(), Qt::LeftButton);
    EXPECT_TRUE(GalleryHost::waitFor([&] { return !h.window; }));
    EXPECT_EQ(type->Name(), QStringLiteral("Klappe neu"));
    ASSERT_TRUE(type->IconMetaData());
    EXPECT_EQ(type->IconMetaData()->LogoText, QStringLiteral("BSK"));
    EXPECT_EQ(type->Icon(), made);
}

// The frame keeps the editor while other pages are shown; a new visit edits its own type, with nothing pending from
// the visit before.
TEST(CreatePlanElementTest, ANewVisitOfTheKeptEditorStartsAFormOfItsOwn)
{
    GalleryHost h;
    h.pages.add(PageType{std::type_index(typeid(FakeLogoCreator)), QString::fromLatin1(CreatePlanElement::kLogoCreatorPage),
                         [] { return static_cast<Page*>(new FakeLogoCreator()); }});
    CreatePlanElement* page = h.openEditor(h.actuator(QStringLiteral("Klappe")));
    ASSERT_TRUE(page && page->OpenLogoCreator());
    ASSERT_TRUE(GalleryHost::waitFor([&] { return h.editor() && h.editor()->PendingIconMetaData(); }));
    ASSERT_EQ(h.editor(), page);

    Frame* frame = h.window->ContentFrame();
    frame->Navigate(PageType::Of<Page>());
    frame->Navigate(PageType::Of<CreatePlanElement>(),
                    CreateElementTypePageParameter{h.actuator(QStringLiteral("Tor")), std::nullopt});
    GalleryHost::settle();
    ASSERT_EQ(h.editor(), page);
    EXPECT_EQ(page->NameBox()->text(), QStringLiteral("Tor"));
    EXPECT_FALSE(page->PendingIconMetaData());
    EXPECT_FALSE(page->ViewModel()->PreviewImage() &&
                 QImage::fromData(page->ViewModel()->PreviewImage()->GetRawData()).size() == QSize(120, 120));
}

TEST(CreatePlanElementTest, AProjectInViewerModeOffersNoInput)
{
    GalleryHost h([](ProjectInfo& info) { info.SetInViewerMode(true); });
    CreatePlanElement* page = h.openEditor(nullptr, false);
    EXPECT_TRUE(page->ActuatorKind()->isChecked());
    for (QWidget* input : std::initializer_list<QWidget*>{page->NameBox(), page->SaveButton(), page->PickImageButton(),
                                                          page->SensorKind(), page->CategoryBox()})
        EXPECT_FALSE(input->isEnabled()) << input->objectName().toStdString();
}

#include "data/viewmodel/gallery/CreatePlanElementVM.h"
#include "data/viewmodel/gallery/GalleryFixture.h"
#include "utility/ManualContext.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

VanrikImagePtr png(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::make_shared<VanrikImage>(bytes);
}

struct EditorFixture : GalleryFixture
{
    std::shared_ptr<ManualContext> context = std::make_shared<ManualContext>();
    std::shared_ptr<CreatePlanElementVM> editor =
        std::make_shared<CreatePlanElementVM>(file.types, context, boxes, file.projectInfo);
};

} // namespace

TEST(CreatePlanElementVMTest, StartsAsANewSensorTypeAndSwitchesKind)
{
    EditorFixture f;
    EXPECT_TRUE(f.editor->SensorTypeSelected());
    EXPECT_FALSE(f.editor->ActuatorTypeSelected());
    EXPECT_EQ(f.editor->SaveButtonContent(), QStringLiteral("Einfügen"));
    f.editor->setActuatorTypeSelected(true);
    EXPECT_FALSE(f.editor->SensorTypeSelected());
    f.editor->setActuatorTypeSelected(false);  // clearing one does not set the other
    EXPECT_FALSE(f.editor->SensorTypeSelected());

    f.editor->EditElement(f.file.damper);
    EXPECT_FALSE(f.editor->CanEditType());
    EXPECT_TRUE(f.editor->ActuatorTypeSelected());
    EXPECT_EQ(f.editor->TypeAbbreviation(), QStringLiteral("BSK"));
    EXPECT_EQ(f.editor->SaveButtonContent(), QStringLiteral("Speichern"));
    f.editor->InitCreateElement(true);
    EXPECT_TRUE(f.editor->CanEditType());
    EXPECT_TRUE(f.editor->TypeName().isEmpty());
}

TEST(CreatePlanElementVMTest, SavingNeedsAnImage)
{
    EditorFixture f;
    f.editor->InitCreateElement(false);
    f.editor->setTypeName(QStringLiteral("Tür"));
    const int before = f.file.types->Actortypes().Count();

    EXPECT_TRUE(runSync(f.editor->SaveChanges(std::nullopt, 19222)));
    ASSERT_EQ(f.boxes->boxes.size(), 1u);
    EXPECT_EQ(f.boxes->boxes[0].message, QStringLiteral("Bitte wählen Sie ein Bild aus, oder erstellen Sie eines über den Symbol-Baukasten."));
    EXPECT_EQ(f.boxes->boxes[0].windowId, std::optional<qint64>(19222));
    EXPECT_EQ(f.file.types->Actortypes().Count(), before);

    f.editor->LoadImage(png(300, 200));
    EXPECT_FALSE(f.editor->PreviewImage());  // set through the context
    f.context->runAll();
    ASSERT_TRUE(f.editor->PreviewImage());
    EXPECT_EQ(QImage::fromData(f.editor->PreviewImage()->GetRawData()).size(), QSize(120, 120));

    EXPECT_FALSE(runSync(f.editor->SaveChanges(std::nullopt, 19222)));
    auto stored = reopenTypes(f.file);
    const auto saved = stored->GetTypeByName(QStringLiteral("Tür"), false, true);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->AddedToProject());
    ASSERT_TRUE(saved->Icon());
    EXPECT_EQ(saved->Icon()->GetRawData(), f.editor->PreviewImage()->GetRawData());
}

TEST(CreatePlanElementVMTest, ARefusedEditChangesNothing)
{
    EditorFixture f;
    f.editor->EditElement(f.file.smoke);  // no icon image and no icon path
    f.editor->setTypeName(QStringLiteral("Neuer Name"));
    EXPECT_TRUE(runSync(f.editor->SaveChanges(std::nullopt, 19222)));
    EXPECT_EQ(f.file.smoke->Name(), NText(QStringLiteral("Rauchmelder")));

    f.file.smoke->setIconPath(QStringLiteral("smoke.png"));
    f.editor->EditElement(f.file.smoke);
    f.editor->setTypeName(QStringLiteral("Neuer Name"));
    EXPECT_FALSE(runSync(f.editor->SaveChanges(std::nullopt, 19222)));
    EXPECT_EQ(reopenTypes(f.file)->GetTypeByIdentifier(f.file.smoke->Identifier())->Name(), NText(QStringLiteral("Neuer Name")));
    EXPECT_EQ(f.file.smoke->IconPath(), NText(QStringLiteral("smoke.png")));  // kept without a new image

    f.file.projectInfo->SetFileIsReadOnly(true);
    f.editor->setTypeName(QStringLiteral("Schreibgeschützt"));
    EXPECT_TRUE(runSync(f.editor->SaveChanges(std::nullopt, 19222)));
    EXPECT_EQ(f.file.smoke->Name(), NText(QStringLiteral("Neuer Name")));
}

TEST(CreatePlanElementVMTest, OffersVisibleCategoriesInOrderAndKeepsTheSelection)
{
    EditorFixture f;
    auto b = f.category(QStringLiteral("B"));
    auto hidden = f.category(QStringLiteral("Versteckt"));
    auto a = f.category(QStringLiteral("A"));
    hidden->setHidden(true);
    a->setSortIndex(-1);
    f.editor->RefreshFilteredCategories();
    EXPECT_EQ(f.editor->AvailableActuatorCategories().items(), (std::vector<std::shared_ptr<ActorCategory>>{a, b}));
    f.editor->setSelectedActuatorCategory(b);
    f.editor->RefreshFilteredCategories();
    EXPECT_EQ(f.editor->SelectedActuatorCategory(), b);
}

TEST(CreatePlanElementVMTest, RefusesBytesThatAreNoImage)
{
    EditorFixture f;
    try {
        f.editor->LoadImage(std::make_shared<VanrikImage>(QByteArray("plain text, not a picture")));
        FAIL();
    } catch (const NotSupportedError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("This file is not a supported image"));
    }
    f.context->runAll();
    EXPECT_FALSE(f.editor->PreviewImage());
}

#include "data/viewmodel/FloorSelectorFixture.h"

#include "data/model/Actor.h"
#include "data/model/Sensor.h"
#include "data/strings/Resources.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

FloorViewModelPtr entryOf(FloorSelector& f, const std::shared_ptr<Floor>& floor)
{
    for (const auto& entry : f.vm->Floors())
        if (entry->Floor() == floor)
            return entry;
    return nullptr;
}

} // namespace

TEST(FloorViewModelTest, CountTextInBothLanguages)
{
    const QLocale before;
    struct Case { QLocale::Language language; int count; const char* text; };
    for (const Case c : {Case {QLocale::German, 0, "(leer)"}, Case {QLocale::German, 1, "(1 Element)"},
                         Case {QLocale::German, 12, "(12 Elemente)"}, Case {QLocale::English, 0, "(empty)"},
                         Case {QLocale::English, 1, "(1 element)"}, Case {QLocale::English, 12, "(12 elements)"}}) {
        QLocale::setDefault(QLocale(c.language));
        EXPECT_EQ(FloorViewModel::ElementCountText(c.count), QString::fromUtf8(c.text));
    }
    QLocale::setDefault(before);
}

TEST(FloorViewModelTest, CountsFollowTheFloorAndTheSelection)
{
    FloorSelector f;
    auto eg = entryOf(f, f.editor->eg);
    auto og = entryOf(f, f.editor->og);
    EXPECT_TRUE(eg->IsSelected());
    EXPECT_EQ(eg->PreviewBorderThickness(), 4);
    EXPECT_EQ(og->PreviewBorderThickness(), 1);

    auto sensor = std::dynamic_pointer_cast<Sensor>(f.editor->place(f.editor->smoke, QVector2D(10, 10)));
    auto damperHere = std::dynamic_pointer_cast<Actor>(f.editor->place(f.editor->damper, QVector2D(20, 20)));
    auto damperThere = std::dynamic_pointer_cast<Actor>(f.editor->place(f.editor->damper, QVector2D(20, 20), f.editor->og));
    auto damperNew = std::dynamic_pointer_cast<Actor>(f.editor->place(f.editor->damper, QVector2D(30, 30)));
    sensor->AddRelatedElements({damperHere, damperThere});
    ProjectModel::settle();
    EXPECT_EQ(eg->NumberOfElementsOnFloor(), 3);

    f.editor->selection->SetSelectedElement(sensor);
    EXPECT_EQ(eg->ConnectedElementsWithSelection(), 1);
    EXPECT_EQ(og->ConnectedElementsWithSelection(), 1);
    EXPECT_TRUE(og->ShowConnectedElementsNumber());

    // A new connection of the selected sensor counts at once.
    QStringList announced;
    ScopedConnection listen = eg->PropertyChanged.connect([&](const QString& name) { announced.append(name); });
    sensor->AddRelatedElements({damperNew});
    EXPECT_EQ(eg->ConnectedElementsWithSelection(), 2);
    EXPECT_TRUE(announced.contains(QStringLiteral("ConnectedElementsWithSelection")));

    // An alarm state's connections count for its sensor; an actuator triggered by two of them counts once.
    auto family = std::dynamic_pointer_cast<Sensor>(f.editor->place(f.editor->smoke, QVector2D(40, 40)));
    auto state = std::dynamic_pointer_cast<Sensor>(
        runSync(family->AddChild(QStringLiteral("Voralarm"), f.editor->model->elements.get(), f.editor->create.get())));
    family->RelatedElements().Clear();
    state->RelatedElements().Clear();
    family->AddRelatedElements({damperHere});
    state->AddRelatedElements({damperHere, damperNew});
    f.editor->selection->SetSelectedElement(family);
    EXPECT_EQ(eg->ConnectedElementsWithSelection(), 2);
    EXPECT_EQ(og->ConnectedElementsWithSelection(), 0);

    // The actuator's side: the sensors on this floor that trigger it.
    f.editor->selection->SetSelectedElement(damperThere);
    EXPECT_EQ(eg->ConnectedElementsWithSelection(), 1);
    EXPECT_EQ(og->ConnectedElementsWithSelection(), 0);

    f.editor->visual->SetSelectedFloor(f.editor->og);
    EXPECT_FALSE(eg->IsSelected());
    EXPECT_EQ(og->PreviewBorderThickness(), 4);
}

TEST(FloorViewModelTest, ThumbnailComesFromTheCacheWithoutWaiting)
{
    auto thumbnails = std::make_shared<MemoryThumbnails>();
    FloorSelector f(nullptr, thumbnails);
    auto eg = entryOf(f, f.editor->eg);
    EXPECT_FALSE(eg->Thumbnail());
    EXPECT_EQ(thumbnails->added, 0);  // no plan, no picture

    QImage plan(40, 30, QImage::Format_RGB32);
    plan.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    plan.save(&buffer, "PNG");
    runSync(f.editor->eg->SetBackgroundImage(bytes));
    ProjectModel::settle();
    eg = entryOf(f, f.editor->eg);
    QStringList announced;
    ScopedConnection listen = eg->PropertyChanged.connect([&](const QString& name) { announced.append(name); });
    EXPECT_FALSE(eg->Thumbnail());
    ProjectModel::settle();
    EXPECT_EQ(thumbnails->added, 1);
    EXPECT_TRUE(announced.contains(QStringLiteral("Thumbnail")));
    EXPECT_TRUE(eg->Thumbnail());
    EXPECT_TRUE(eg->HasPlan());
    EXPECT_TRUE(eg->Equals(std::make_shared<FloorViewModel>(nullptr, f.editor->eg, nullptr, nullptr, nullptr, nullptr).get()));
}

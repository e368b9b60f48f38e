// The test data page: opened from the main menu's developer entries of a project window, generating elements
// onto the plan, and its controls driven with a delay the test moves on by hand.
#include "app/AppServices.h"
#include "common/LanguageScope.h"
#include "app/controls/TextFit.h"
#include "app/controls/WidgetEvidence.h"
#include "app/services/OpenProjectFakes.h"
#include "app/services/ServiceContainer.h"
#include "app/shell/ProjectPageSupport.h"
#include "app/shell/ShellFixture.h"
#include "app/navigation/Frame.h"
#include "app/project/MainMenu.h"
#include "app/navigation/ModalPopupWindow.h"
#include "app/devtools/TestDataGenerator.h"
#include "app/project/Visual.h"
#include "app/windows/AuxWindow.h"
#include "app/windows/AuxWindowInstanceManager.h"
#include "data/model/Actor.h"
#include "data/model/Floor.h"
#include "data/model/Sensor.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/EditorFixture.h"
#include "data/strings/Resources.h"
#include "data/viewmodel/devtools/TestDataGeneratorVM.h"
#include "utility/ManualDelay.h"
#include "utility/QtContext.h"

#include <QAction>
#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// A ground plan with rooms, so the generated symbols have a building to lie in.
QByteArray groundPlan()
{
    QImage image(1400, 900, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(QColor(40, 40, 40), 10));
    p.drawRect(40, 40, 1320, 820);
    p.setPen(QPen(QColor(40, 40, 40), 5));
    for (int x : {400, 760, 1060})
        p.drawLine(x, 40, x, 500);
    p.drawLine(40, 500, 1360, 500);
    p.drawLine(700, 500, 700, 860);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

int overlays(const TestDataGenerator* page)
{
    return int(page->OverlayHost()->findChildren<ModalPopupWindow*>(Qt::FindDirectChildrenOnly).size());
}

class TestDataGeneratorWindowTest : public ::testing::TestWithParam<QLocale::Language>
{
protected:
    QString suffix() const { return GetParam() == QLocale::English ? QStringLiteral("en") : QStringLiteral("de"); }
};

// A zone service that makes nothing.
class NoZones : public CreateZoneService
{
public:
    using CreateZoneService::CreateZoneService;
    QCoro::Task<std::shared_ptr<Zone>> CreateZone(QVector2D, std::shared_ptr<Floor>) override
    {
        co_return std::shared_ptr<Zone>();
    }
};

// The page in a frame over a project file, with a delay that moves only when the test says so.
struct GeneratorPageHost
{
    QTemporaryDir dir;
    std::unique_ptr<Editor> editor;
    std::shared_ptr<TestDataGeneratorVM> vm;
    std::shared_ptr<FakeMessageBox> messages = std::make_shared<FakeMessageBox>();
    std::shared_ptr<ManualDelay> delay = std::make_shared<ManualDelay>();
    std::unique_ptr<ServiceContainer> root;
    IServiceProvider* previous = AppServices::Provider();
    std::unique_ptr<Frame> frame;
    TestDataGenerator* page = nullptr;

    explicit GeneratorPageHost(int sensors = 0, bool zonesFail = false)
    {
        editor = std::make_unique<Editor>(dir.filePath(QStringLiteral("page.vanrik")));
        editor->eg->SetPaperSizeMM(QVector2D(420, 297));
        for (int i = 0; i < sensors; ++i)
            editor->place(editor->smoke, {float(i) * 10, 10});
        std::shared_ptr<CreateZoneService> zones = editor->createZone;
        if (zonesFail)
            zones = std::make_shared<NoZones>(editor->model->elements, editor->model->zones, editor->model->projectInfo,
                                              editor->settings);
        vm = std::make_shared<TestDataGeneratorVM>(editor->create, editor->model->elements, editor->model->floors,
                                                   editor->model->types, editor->model->tags, editor->selection,
                                                   editor->visual, std::make_shared<QtContext>(qApp), zones);
        ServiceCollection s;
        s.Add<TestDataGeneratorVM>(ServiceLifetime::Singleton, [v = vm](ServiceResolver&) { return v; });
        s.Add<IMessageBoxService>(ServiceLifetime::Singleton, [m = messages](ServiceResolver&) { return m; });
        s.Add<IDelay>(ServiceLifetime::Singleton, [d = delay](ServiceResolver&) { return d; });
        root = std::make_unique<ServiceContainer>(s);
        AppServices::SetProvider(root.get());
        frame = std::make_unique<Frame>();
        frame->resize(1400, 700);
        frame->show();
        EXPECT_TRUE(frame->Navigate(PageType::Of<TestDataGenerator>()));
        page = qobject_cast<TestDataGenerator*>(frame->Content());
    }

    ~GeneratorPageHost()
    {
        frame.reset();
        vm.reset();
        ProjectModel::settle();
        AppServices::SetProvider(previous);
    }

    // Moves the page's clock on and lets what was waiting run.
    void advance(int ms)
    {
        delay->advance(std::chrono::milliseconds(ms));
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
};

} // namespace

// From the project window's developer menu: the window opens at its size with every text readable; a generate
// run puts its elements on the plan and shows every row again while the search text stays.
TEST_P(TestDataGeneratorWindowTest, TheDeveloperMenuOpensTheWindowWhoseGenerateRunFillsThePlan)
{
    InterfaceLanguage language(GetParam());
    ShellFixture f;
    const QString path = f.xdg.file(QStringLiteral("Testdaten.vanrik"));
    ASSERT_NO_FATAL_FAILURE(onProjectFile(path, true, [](ServiceScope& scope) {
        auto floor = get<IFloorRepository>(scope)->AllFloors().first();
        floor->SetInternalName(QStringLiteral("EG"));
        runSync(floor->SetBackgroundImage(groundPlan()));
        // An A3 plan: new elements fall within its paper size taken as canvas units.
        floor->SetPaperSizeMM(QVector2D(420, 297));
        QTest::qWait(50);
    }));
    Visual* project = startAndOpen(f, path, OpenSteps().sized(1400, 900));
    ASSERT_TRUE(project && project->IsProjectOpen());

    QAction* entry = project->Menu()->Entry(QStringLiteral("TestDataGenerator"));
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isEnabled());
    entry->trigger();
    auto instances = AppServices::Require<AuxWindowInstanceManager>();
    QPointer<AuxWindow> window;
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(window = instances->WindowOfKind(WindowKind::TestDataGenerator)); },
                                10000));
    auto* page = qobject_cast<TestDataGenerator*>(window->ContentFrame()->Content());
    ASSERT_NE(page, nullptr);
    QTest::qWait(50);
    const QStringList problems = TextFit::Problems(*window);
    EXPECT_TRUE(problems.isEmpty()) << window->width() << "x" << window->height() << ":\n"
                                    << problems.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(saveEvidence(*window, QStringLiteral("test-data-generator-window-") + suffix()));

    auto elements = AppServices::Require<IElementRepository>();
    const auto floor = AppServices::Require<IFloorRepository>()->AllFloors().first();
    QTest::mouseClick(page->SensorPlacement(), Qt::LeftButton, {}, QPoint(6, page->SensorPlacement()->height() / 2));
    QTest::mouseClick(page->ActuatorPlacement(), Qt::LeftButton, {}, QPoint(6, page->ActuatorPlacement()->height() / 2));
    ASSERT_TRUE(page->Model()->SensorRandomPlacement() && page->Model()->ActuatorRandomPlacement());
    page->SensorCountSlider()->setValue(12);
    page->ActuatorCountSlider()->setValue(8);
    QTest::keyClicks(page->SensorSearch(), QStringLiteral("_1"));
    QTest::keyClicks(page->ActuatorSearch(), QStringLiteral("_2"));
    EXPECT_EQ(page->SensorList()->count(), 0);

    QTest::mouseClick(page->GenerateButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->SensorList()->count() == 12 && overlays(page) == 0; }, 20000));
    EXPECT_EQ(page->ActuatorList()->count(), 8);
    EXPECT_EQ(page->SensorSearch()->text(), QStringLiteral("_1"));
    EXPECT_EQ(page->ActuatorSearch()->text(), QStringLiteral("_2"));
    EXPECT_EQ(page->SensorList()->item(0)->text(), QStringLiteral("Sensor_1"));
    EXPECT_EQ(page->SensorSelectionSlider()->maximum(), 12);
    EXPECT_EQ(elements->GetListOfSensors().size(), 12u);
    for (const auto& e : elements->GetList())
        EXPECT_TRUE(e->IsOnFloor(floor.get()));

    // Half of each list, connected.
    page->SensorSelectionSlider()->setValue(6);
    page->ActuatorSelectionSlider()->setValue(3);
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("sensor_random_check")), Qt::LeftButton);
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("actuator_random_check")), Qt::LeftButton);
    QTest::mouseClick(page->ConnectButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return overlays(page) == 0; }, 10000));
    // Every selected sensor triggers every selected actuator (besides what the types connect on their own).
    int selectedSensors = 0;
    for (const auto& sensorRow : page->Model()->Sensors()) {
        if (!sensorRow->IsSelected())
            continue;
        ++selectedSensors;
        auto sensor = std::static_pointer_cast<Sensor>(sensorRow->Element());
        for (const auto& actuatorRow : page->Model()->Actuators()) {
            if (actuatorRow->IsSelected()) {
                EXPECT_TRUE(sensor->RelatedElements().Contains(std::static_pointer_cast<Actor>(actuatorRow->Element())));
            }
        }
    }
    EXPECT_EQ(selectedSensors, 6);

    if (GetParam() == QLocale::German) {
        // The project page with what was made.
        f.window()->activateWindow();
        QTest::qWait(300);
        ASSERT_TRUE(saveEvidence(*f.window(), QStringLiteral("test-data-generator")));
    }
    EXPECT_TRUE(f.boxes->boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, TestDataGeneratorWindowTest, ::testing::Values(QLocale::German, QLocale::English),
                         [](const auto& info) { return info.param == QLocale::English ? "English" : "German"; });

TEST(TestDataGeneratorTest, TheSystemChoiceEnablesTheBoxAndGreysItsLabel)
{
    GeneratorPageHost h;
    ASSERT_NE(h.page, nullptr);
    EXPECT_TRUE(h.page->NoButton()->isChecked());
    EXPECT_FALSE(h.page->SystemText()->isEnabled());
    EXPECT_FALSE(h.page->SystemLabel()->isEnabled());

    QTest::mouseClick(h.page->YesButton(), Qt::LeftButton, {}, QPoint(6, h.page->YesButton()->height() / 2));
    EXPECT_TRUE(h.vm->IsPartOfSystem());
    EXPECT_TRUE(h.page->SystemText()->isEnabled());
    EXPECT_TRUE(h.page->SystemLabel()->isEnabled());
    QTest::keyClicks(h.page->SystemText(), QStringLiteral("Heizung"));
    EXPECT_EQ(h.vm->SensorPropertyValues().at(PlanElementProperty::MainSystem), QStringLiteral("Heizung"));
    EXPECT_EQ(h.vm->ActuatorPropertyValues().at(PlanElementProperty::MainSystem), QStringLiteral("Heizung"));

    QTest::mouseClick(h.page->NoButton(), Qt::LeftButton, {}, QPoint(6, h.page->NoButton()->height() / 2));
    EXPECT_FALSE(h.vm->IsPartOfSystem());
    EXPECT_TRUE(h.page->SystemText()->text().isEmpty());
    EXPECT_FALSE(h.page->SystemText()->isEnabled());
    EXPECT_FALSE(h.page->SystemLabel()->isEnabled());
    EXPECT_EQ(h.vm->SensorPropertyValues().at(PlanElementProperty::MainSystem), std::nullopt);

    // Only a radio-button group is a sender the handler acts for.
    h.page->RadioButton_SelectionChanged(h.page->YesButton());
    EXPECT_FALSE(h.vm->IsPartOfSystem());
}

TEST(TestDataGeneratorTest, ChoiceListsStoreByTheirTagAndTextBoxesAsTyped)
{
    GeneratorPageHost h;
    auto* outside = h.page->findChild<QComboBox*>(QStringLiteral("Sensor_ComboBox_16"));
    ASSERT_NE(outside, nullptr);
    EXPECT_EQ(outside->currentText(), QStringLiteral("Random"));
    outside->setCurrentText(QStringLiteral("True"));
    EXPECT_EQ(h.vm->SensorPropertyValues().at(PlanElementProperty::IsOutside), QStringLiteral("True"));
    EXPECT_EQ(h.vm->ActuatorPropertyValues().at(PlanElementProperty::IsOutside), std::nullopt);
    auto* wiring = h.page->findChild<QComboBox*>(QStringLiteral("Actuator_ComboBox_3"));
    wiring->setCurrentText(QStringLiteral("Not Specified"));
    EXPECT_EQ(h.vm->ActuatorPropertyValues().at(PlanElementProperty::ConnectedByWiringTyp), QStringLiteral(""));

    // A tag that is no number: nothing changes.
    outside->setProperty("Tag", QStringLiteral("x"));
    outside->setCurrentText(QStringLiteral("False"));
    EXPECT_EQ(h.vm->SensorPropertyValues().at(PlanElementProperty::IsOutside), QStringLiteral("True"));
    h.page->Sensor_ComboBox_Changed(h.page->SensorCountSlider());

    auto* product = h.page->findChild<QLineEdit*>(QStringLiteral("Actuator_Product_Name_Text"));
    ASSERT_NE(product, nullptr);
    QTest::keyClicks(product, QStringLiteral("Typ B"));
    EXPECT_EQ(h.vm->ActuatorPropertyValues().at(PlanElementProperty::ProductName), QStringLiteral("Typ B"));
    product->clear();
    EXPECT_EQ(h.vm->ActuatorPropertyValues().at(PlanElementProperty::ProductName), std::nullopt);
    EXPECT_NE(h.page->findChild<QLineEdit*>(QStringLiteral("Sensor_Koppel_Steuergruppe_Text")), nullptr);
}

TEST(TestDataGeneratorTest, SelectionSlidersStopAtTheRowCountsAndButtonsSelect)
{
    GeneratorPageHost h(4);
    EXPECT_EQ(h.page->SensorList()->count(), 4);
    EXPECT_EQ(h.page->SensorSelectionSlider()->maximum(), 4);
    EXPECT_EQ(h.page->ActuatorSelectionSlider()->maximum(), 0);
    h.page->SensorSelectionSlider()->setValue(10);
    EXPECT_EQ(h.page->SensorSelectionSlider()->value(), 4);

    h.page->SensorSelectionSlider()->setValue(2);
    QTest::mouseClick(h.page->findChild<QPushButton*>(QStringLiteral("sensor_random_check")), Qt::LeftButton);
    int checked = 0;
    for (int i = 0; i < h.page->SensorList()->count(); ++i)
        checked += h.page->SensorList()->item(i)->checkState() == Qt::Checked ? 1 : 0;
    EXPECT_EQ(checked, 2);
    QTest::mouseClick(h.page->findChild<QPushButton*>(QStringLiteral("sensor_check")), Qt::LeftButton);
    EXPECT_EQ(h.page->SensorList()->item(3)->checkState(), Qt::Checked);
    // Unchecking an item unselects its row; the item follows its element's number.
    h.page->SensorList()->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(h.vm->Sensors()[0]->IsSelected());
    h.vm->Sensors()[1]->Element()->setNumber(QStringLiteral("Neu"));
    EXPECT_EQ(h.page->SensorList()->item(1)->text(), QStringLiteral("Neu"));
    QTest::keyClicks(h.page->SensorSearch(), QStringLiteral("Ne"));
    ASSERT_EQ(h.page->SensorList()->count(), 1);
    EXPECT_EQ(h.page->SensorList()->item(0)->checkState(), Qt::Checked);
    // A sender that is no button does nothing.
    h.page->Check_Click(h.page->SensorSearch());
}

TEST(TestDataGeneratorTest, TheZoneOverlayGoesAfterItsWaitWhileZonesAreMade)
{
    GeneratorPageHost h;
    QTest::mouseClick(h.page->ZoneButton(), Qt::LeftButton);
    ASSERT_EQ(overlays(h.page), 1);
    auto* popup = h.page->OverlayHost()->findChild<ModalPopupWindow*>();
    EXPECT_TRUE(popup->DisableClosing());
    h.advance(100); // the ring's first wait; the zones start
    EXPECT_EQ(overlays(h.page), 1);
    h.advance(99);
    EXPECT_EQ(overlays(h.page), 1);
    h.advance(1);
    EXPECT_EQ(overlays(h.page), 0);
    ProjectModel::settle();
    EXPECT_EQ(h.editor->model->zones->GetList(nullptr).size(), 1); // three areas of one zone
    EXPECT_EQ(h.editor->model->zones->GetList(nullptr).front()->GetZoneAreas(h.editor->eg.get()).size(), 3);
    EXPECT_TRUE(h.messages->boxes.empty());
}

TEST(TestDataGeneratorTest, AFailureIsShownOnceAndLeavesNoOverlay)
{
    GeneratorPageHost h(0, true);
    QTest::mouseClick(h.page->ZoneButton(), Qt::LeftButton);
    h.advance(100);
    ASSERT_EQ(h.messages->boxes.size(), 1u);
    EXPECT_TRUE(h.messages->boxes[0].message.contains(
        QStringLiteral("TestDataGenerator should always be able to create a zone")));
    h.advance(100);
    EXPECT_EQ(overlays(h.page), 0);

    // The page stays usable: connecting runs and its ring goes.
    QTest::mouseClick(h.page->ConnectButton(), Qt::LeftButton);
    EXPECT_EQ(overlays(h.page), 1);
    h.advance(100);
    h.advance(100);
    EXPECT_EQ(overlays(h.page), 0);
    EXPECT_EQ(h.messages->boxes.size(), 1u);
}

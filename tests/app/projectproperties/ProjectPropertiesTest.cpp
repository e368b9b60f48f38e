#include "app/AppServices.h"
#include "app/ProjectScopeSupport.h"
#include "app/controls/FlagControl.h"
#include "app/projectproperties/ProjectPropertiesServices.h"
#include "app/services/OnlineServices.h"
#include "app/navigation/Frame.h"
#include "app/navigation/FrameExtensions.h"
#include "app/navigation/ModalPopupWindow.h"
#include "app/projectproperties/AdvancedProjectProperties.h"
#include "app/project/CreateBackup.h"
#include "data/viewmodel/project/CreateBackupVM.h"
#include "data/viewmodel/projectproperties/AdvancedProjectPropertiesVM.h"
#include "app/projectproperties/ComponentOverview.h"
#include "app/projectproperties/ProjectProperties.h"
#include "app/projectproperties/ProjectPropertiesNavigation.h"
#include "app/projectproperties/ShareableOverview.h"
#include "app/services/FakeFilePickerBackend.h"
#include "data/settings/AppSettings.h"
#include "data/settings/UnpackagedAppSettingsEnvironment.h"
#include "data/viewmodel/projectproperties/ShareableOverviewVM.h"
#include <QBuffer>
#include <QPushButton>
#include <QLayout>
#include <QImageReader>
#include <QRadioButton>
#include "data/model/Actor.h"
#include "data/model/Sensor.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/service/IProjectInfo.h"
#include "sqlite/IDatabase.h"
#include "utility/ManualDelay.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// A new project open in its scope, which the pages resolve their services from.
struct PropertiesHost
{
    TempXdg xdg;
    std::shared_ptr<AppSettings> settings =
        std::make_shared<AppSettings>(nullptr, std::make_shared<UnpackagedAppSettingsEnvironment>());
    QTemporaryDir dir;
    std::shared_ptr<ManualDelay> delay = std::make_shared<ManualDelay>();
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    std::shared_ptr<FakeFilePickerBackend> pickers = std::make_shared<FakeFilePickerBackend>();
    ProjectHost host{LogLevel::Debug, [this](ServiceCollection& s) {
                         s.Add<IAppSettings>(ServiceLifetime::Singleton, [a = settings](ServiceResolver&) { return a; });
                         s.Add<IFilePickerBackend>(ServiceLifetime::Singleton, [p = pickers](ServiceResolver&) { return p; });
                         OnlineServices::Register(s);
                         ProjectPropertiesServices::Register(s);
                         s.Add<IDelay>(ServiceLifetime::Singleton, [d = delay](ServiceResolver&) { return d; });
                         s.Add<IVanrikAnalytics>(ServiceLifetime::Singleton, [a = analytics](ServiceResolver&) { return a; });
                     }};
    std::shared_ptr<ServiceScope> scope = host.root->CreateScope();
    IServiceProvider* previous = AppServices::Provider();

    PropertiesHost()
    {
        openProject(*scope, dir.filePath(QStringLiteral("p.vanrik")), true, PreferredIcons::International);
        AppServices::SetProvider(scope.get());
    }
    ~PropertiesHost()
    {
        frame.reset();
        AppServices::SetProvider(previous);
        ProjectServices::CloseProject(*scope);
    }
    std::shared_ptr<ProjectInfo> info() { return get<ProjectInfo>(*scope); }
    std::shared_ptr<Project> project() { return get<IProjectRepository>(*scope)->Project(); }
    std::shared_ptr<FakeMessageBox> boxes() { return std::dynamic_pointer_cast<FakeMessageBox>(get<IMessageBoxService>(*scope)); }

    std::unique_ptr<Frame> frame = std::make_unique<Frame>();
    template <typename T>
    T* show()
    {
        EXPECT_TRUE(FrameExtensions::Navigate<T>(frame.get()));
        return qobject_cast<T*>(frame->Content());
    }
    // The overview page once its picture was saved where the picker answered the path.
    ShareableOverview* overviewSavedTo(const QString& path)
    {
        auto* page = show<ShareableOverview>();
        pickers->answers.push_back(path);
        runSync(page->Save());
        return page;
    }
};

} // namespace

TEST(ProjectPropertiesTest, ViewerAndQuilletModesShapeTheWindow)
{
    struct Case
    {
        const char* name;
        bool viewer;
        bool quillet;
    };
    for (const Case& c : {Case{"regular", false, false}, Case{"viewer", true, false}, Case{"quillet", false, true}}) {
        PropertiesHost h;
        h.info()->SetInViewerMode(c.viewer);
        h.info()->SetInQuilletMode(c.quillet);
        auto* window = h.show<ProjectPropertiesNavigation>();
        ASSERT_TRUE(window) << c.name;
        EXPECT_TRUE(window->IsEntryShown(QStringLiteral("properties"))) << c.name;
        EXPECT_EQ(window->IsEntryShown(QStringLiteral("elements")), !c.quillet) << c.name;
        EXPECT_EQ(window->IsEntryShown(QStringLiteral("shareable")), !c.quillet) << c.name;
        EXPECT_EQ(window->IsEntryShown(QStringLiteral("advancedproperties")), !c.viewer) << c.name;
        auto* page = qobject_cast<ProjectProperties*>(window->ContentFrame()->Content());
        ASSERT_TRUE(page) << c.name;
        for (const char* field : {Project::ObjectNameProperty, Project::ClientAddressProperty, Project::UserVersionProperty,
                                  Project::ShowDescriptionInPlanIndexProperty, Project::ProjectWithoutBMZProperty})
            EXPECT_EQ(page->Field(QString::fromLatin1(field))->isEnabled(), !c.viewer) << c.name << " " << field;
        for (const char* hidden : {Project::SystemsRuleEnabledProperty, Project::ShowDetectorTypeForSensorsProperty,
                                   Project::ProjectWithoutBMZProperty})
            EXPECT_EQ(page->Field(QString::fromLatin1(hidden))->isHidden(), c.quillet) << c.name << " " << hidden;
        EXPECT_FALSE(page->Field(QString::fromLatin1(Project::ShowDescriptionInPlanIndexProperty))->isHidden()) << c.name;
        EXPECT_EQ(page->QuilletNote()->isHidden(), !c.quillet) << c.name;
    }
}

TEST(ProjectPropertiesTest, RegionShownByFlagAndText)
{
    struct Case
    {
        NText region;
        bool german;
        const char* text;
        bool elementShown;
    };
    for (const Case& c : {Case{std::nullopt, true, "ProjectProperties_RegionGermany", false},
                          Case{QStringLiteral("de-CH"), false, "ProjectProperties_RegionSwitzerland", true}}) {
        PropertiesHost h;
        h.project()->setRegion(c.region);
        auto* page = h.show<ProjectProperties>();
        EXPECT_EQ(page->Flag()->IsGermanFlag(), c.german);
        EXPECT_EQ(page->Flag()->IsSwissFlag(), !c.german);
        EXPECT_EQ(page->RegionText()->text(), qtTrId(c.text));
        EXPECT_EQ(!page->RegionElement()->isHidden(), c.elementShown);
    }
}

TEST(ProjectPropertiesTest, TextReachesTheProjectOnFocusLossOnlyAndSwitchesAtOnce)
{
    PropertiesHost h;
    auto* page = h.show<ProjectProperties>();
    auto* name = qobject_cast<QLineEdit*>(page->Field(QStringLiteral("ObjectName")));
    auto* address = qobject_cast<QPlainTextEdit*>(page->Field(QStringLiteral("ObjectAddress")));
    ASSERT_TRUE(name && address);
    QTest::keyClicks(name, QStringLiteral("Halle 3"));
    QTest::keyClick(name, Qt::Key_Return);
    address->setPlainText(QStringLiteral("Weg 1\nBern"));
    EXPECT_FALSE(h.project()->ObjectName());
    EXPECT_FALSE(h.project()->ObjectAddress());
    for (QWidget* field : {static_cast<QWidget*>(name), static_cast<QWidget*>(address)}) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(field, &out);
    }
    EXPECT_EQ(h.project()->ObjectName(), NText(QStringLiteral("Halle 3")));
    EXPECT_EQ(h.project()->ObjectAddress(), NText(QStringLiteral("Weg 1\nBern")));

    // The hide switch writes the inverse; a change made elsewhere moves the switch.
    auto* hide = qobject_cast<QCheckBox*>(page->Field(QStringLiteral("ShowDetectorTypeForSensors")));
    hide->setChecked(true);
    EXPECT_FALSE(h.project()->ShowDetectorTypeForSensors());
    h.project()->setShowDetectorTypeForSensors(true);
    EXPECT_FALSE(hide->isChecked());
}

TEST(ProjectPropertiesTest, TheLingeringOverviewEventIsDroppedWhenLeftEarly)
{
    for (const bool stay : {true, false}) {
        PropertiesHost h;
        h.show<ComponentOverview>();
        if (!stay)
            h.frame->Navigate(PageType::Of<ProjectProperties>());
        h.delay->advance(std::chrono::seconds(3));
        QCoreApplication::processEvents();
        QStringList names;
        for (const auto& e : h.analytics->events)
            names << e.first;
        EXPECT_EQ(names.contains(QStringLiteral("ComponentOverviewLoaded")), true) << stay;
        EXPECT_EQ(names.contains(QStringLiteral("ComponentOverviewOpen3s")), stay) << stay;
    }
}

TEST(ShareableOverviewTest, ThePictureHasFixedPixelsAndItsFormatByExtension)
{
    PropertiesHost h;
    auto* page = h.show<ShareableOverview>();
    const QImage image = page->RenderCard();
    EXPECT_EQ(image.size(), QSize(900, 900));
    EXPECT_EQ(image.dotsPerMeterX(), qRound(144 / 0.0254));
    EXPECT_EQ(image.dotsPerMeterY(), qRound(144 / 0.0254));

    const std::pair<const char*, const char*> formats[] = {{".png", "png"}, {".PNG", "png"}, {".Png", "png"}, {".jpg", "jpeg"}};
    for (const auto& [extension, format] : formats) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(runSync(page->WriteImageToStream(buffer, QString::fromLatin1(extension)))) << extension;
        buffer.close();
        buffer.open(QIODevice::ReadOnly);
        EXPECT_EQ(QImageReader(&buffer).format(), QByteArray(format)) << extension;
    }
}

TEST(ShareableOverviewTest, AWriteFailureIsShownAndTheCardStays)
{
    PropertiesHost h;
    auto* page = h.show<ShareableOverview>();
    QByteArray bytes;
    QBuffer readOnly(&bytes);
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_FALSE(runSync(page->WriteImageToStream(readOnly, QStringLiteral(".png"))));
    ASSERT_EQ(h.boxes()->boxes.size(), 1u);
    EXPECT_EQ(h.boxes()->boxes[0].message, qtTrId("ShareableOverview_SaveError"));
    EXPECT_EQ(page->Card()->size(), QSize(450, 450));
    EXPECT_TRUE(page->SuccessBar()->isHidden());
}

TEST(ShareableOverviewTest, ASaveShowsTheSuccessBarUntilTheTimerEnds)
{
    PropertiesHost h;
    const QString path = h.dir.filePath(QStringLiteral("Karte.PNG"));
    auto* page = h.overviewSavedTo(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(8).startsWith("\x89PNG"));
    EXPECT_EQ(page->SavedFile(), std::optional<QString>(path));
    EXPECT_FALSE(page->SuccessBar()->isHidden());
    EXPECT_EQ(h.pickers->requests.back().saveChoices.front().extension, QStringLiteral(".png"));
    h.delay->advance(std::chrono::seconds(14));
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->SuccessBar()->isHidden());
    h.delay->advance(std::chrono::seconds(1));
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->SuccessBar()->isHidden());
}

TEST(ShareableOverviewTest, AFileThatCannotBeMadeIsLoggedAndTold)
{
    PropertiesHost h;
    const QString path = h.dir.filePath(QStringLiteral("fehlt/Karte.png"));
    auto* page = h.overviewSavedTo(path);
    EXPECT_FALSE(QFileInfo::exists(path));
    ASSERT_EQ(h.boxes()->boxes.size(), 1u);
    EXPECT_TRUE(h.boxes()->boxes[0].message.startsWith(QStringLiteral("Die Datei konnte nicht gespeichert werden")))
        << h.boxes()->boxes[0].message.toStdString();
    EXPECT_TRUE(h.host.loggers->loggedUnder(QStringLiteral("Vanrik.Dudaza.View.Overviews.ShareableOverview"),
                                            QStringLiteral("Could not create save-file: FileNotFoundException")));
    EXPECT_TRUE(page->SuccessBar()->isHidden());
    EXPECT_FALSE(page->SavedFile());
}

TEST(ShareableOverviewTest, TheExtraTileStartsWithWhatCanBeShown)
{
    struct Case
    {
        const char* name;
        bool objectName;
        bool creator;
        int index;
    };
    for (const Case& c : {Case{"object", true, true, 0}, Case{"creator", false, true, 1}, Case{"none", false, false, 2}}) {
        PropertiesHost h;
        if (c.objectName)
            h.project()->setObjectName(QStringLiteral("Halle 3"));
        if (c.creator)
            h.settings->Set(QStringLiteral("CreatorCompanyName"), NText(QStringLiteral("Planungsbüro")));
        auto* page = h.show<ShareableOverview>();
        QCoreApplication::processEvents();
        EXPECT_EQ(page->ViewModel()->SelectedObjectTileIndex(), c.index) << c.name;
        EXPECT_TRUE(page->TileChoice(c.index)->isChecked()) << c.name;
        EXPECT_EQ(page->TileChoice(0)->isEnabled(), c.objectName) << c.name;
    }
}

TEST(ProjectPropertiesTest, AloneInAPopUpThePageKeepsClearOfItsTitleBar)
{
    PropertiesHost h;
    QWidget host;
    host.resize(800, 600);
    auto* popup = new ModalPopupWindow(&host);
    auto* frame = new Frame();
    popup->SetWindowContent(frame);
    ASSERT_TRUE(FrameExtensions::Navigate<ProjectProperties>(frame));
    auto* alone = qobject_cast<ProjectProperties*>(frame->Content());
    auto* window = h.show<ProjectPropertiesNavigation>();
    auto* inWindow = qobject_cast<ProjectProperties*>(window->ContentFrame()->Content());
    ASSERT_TRUE(alone && inWindow);
    EXPECT_EQ(alone->Root()->layout()->contentsMargins().top() - inWindow->Root()->layout()->contentsMargins().top(), 25);
}

TEST(AdvancedProjectPropertiesTest, EachButtonWaitsForTheBackupOfItsOwnSection)
{
    PropertiesHost h;
    auto* page = h.show<AdvancedProjectProperties>();
    ASSERT_TRUE(page);
    EXPECT_NE(page->ResetBackup()->ViewModel(), page->DeleteBackup()->ViewModel());
    EXPECT_FALSE(page->ResetButton()->isEnabled());
    EXPECT_FALSE(page->DeleteButton()->isEnabled());
    runSync(page->DeleteBackup()->ViewModel()->CreateDatabaseBackup());
    EXPECT_TRUE(page->DeleteButton()->isEnabled());
    EXPECT_FALSE(page->ResetButton()->isEnabled());

    // Confirmed, deleted, reported.
    bool done = false;
    auto click = [](AdvancedProjectProperties* p, bool& flag) -> QCoro::Task<void> {
        co_await p->DeleteClicked();
        flag = true;
    }(page, done);
    EXPECT_FALSE(page->DeleteButton()->isEnabled());
    h.delay->advance(std::chrono::milliseconds(100));
    runSync(std::move(click));
    ASSERT_TRUE(done);
    EXPECT_EQ(h.boxes()->boxes.back().title, qtTrId("AdvancedProjectProperties_DeleteTitle"));
    EXPECT_FALSE(page->InfoBar()->isHidden());
    EXPECT_TRUE(page->DeleteButton()->isEnabled());
}

TEST(AdvancedProjectPropertiesTest, AFailedOperationIsToldAndChangesNothing)
{
    PropertiesHost h;
    auto elements = get<IElementRepository>(*h.scope);
    auto types = get<IElementTypeRepository>(*h.scope);
    auto actuator = std::make_shared<Actor>(types->Actortypes().toVector().front());
    runSync(elements->AddElement(actuator, true, true));
    auto sensor = std::make_shared<Sensor>(types->Sensortypes().toVector().front());
    runSync(elements->AddElement(sensor, true, true));
    sensor->AddRelatedElement(actuator);
    auto db = get<IDatabase>(*h.scope);
    const QString count = QStringLiteral("SELECT count(*) FROM Sensor_Actor_Connections;");
    ASSERT_EQ(db->ExecuteCountQuery(count), 1);
    // The file refuses to let any connection go.
    db->ExecuteQueryRaw(QStringLiteral(
        "CREATE TEMP TRIGGER Refuse BEFORE DELETE ON Sensor_Actor_Connections BEGIN SELECT RAISE(ABORT, 'refused'); END;"));

    auto* page = h.show<AdvancedProjectProperties>();
    ASSERT_TRUE(page);
    runSync(page->DeleteBackup()->ViewModel()->CreateDatabaseBackup());
    auto click = page->DeleteClicked();
    h.delay->advance(std::chrono::milliseconds(100));
    runSync(std::move(click));
    ASSERT_FALSE(h.boxes()->boxes.empty());
    EXPECT_EQ(h.boxes()->boxes.back().title, qtTrId("AdvancedProjectProperties_FailedTitle"));
    EXPECT_TRUE(h.boxes()->boxes.back().message.contains(QStringLiteral("constraint failed")));
    EXPECT_TRUE(page->InfoBar()->isHidden());
    EXPECT_TRUE(sensor->RelatedElements().Contains(actuator));
    EXPECT_EQ(db->ExecuteCountQuery(count), 1);
    EXPECT_TRUE(page->DeleteButton()->isEnabled());
}

#include "app/AppServices.h"
#include "app/ProjectScopeSupport.h"
#include "app/controls/FlagControl.h"
#include "app/services/PropertiesAndSettingsServices.h"
#include "app/views/Frame.h"
#include "app/views/FrameExtensions.h"
#include "app/views/projectproperties/ComponentOverview.h"
#include "app/views/projectproperties/ProjectProperties.h"
#include "app/views/projectproperties/ProjectPropertiesNavigation.h"
#include "data/service/IProjectInfo.h"
#include "utility/ManualDelay.h"

#include <QCheckBox>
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
    QTemporaryDir dir;
    std::shared_ptr<ManualDelay> delay = std::make_shared<ManualDelay>();
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    ProjectHost host{LogLevel::Debug, [this](ServiceCollection& s) {
                         PropertiesAndSettingsServices::Register(s);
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

    std::unique_ptr<Frame> frame = std::make_unique<Frame>();
    template <typename T>
    T* show()
    {
        EXPECT_TRUE(FrameExtensions::Navigate<T>(frame.get()));
        return qobject_cast<T*>(frame->Content());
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

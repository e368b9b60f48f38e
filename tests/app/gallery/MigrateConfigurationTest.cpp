#include "app/AppServices.h"
#include "app/gallery/GalleryServices.h"
#include "app/services/ServiceContainer.h"
#include "app/navigation/Frame.h"
#include "app/navigation/PageRegistry.h"
#include "app/WindowEvidence.h"
#include "app/gallery/MigrateConfiguration.h"
#include "app/windows/AuxWindowInstanceManager.h"
#include "app/windows/WindowConfigurations.h"
#include "app/windows/WindowTestSupport.h"
#include "data/config/ConfigMigrationTestSupport.h"
#include "data/model/Sensor.h"
#include "data/repositories/MemoryProjectRepository.h"
#include "data/service/EmptyPageParameter.h"
#include "data/viewmodel/gallery/MigrateConfigurationVM.h"

#include <QDir>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

class NoPause : public IDelay
{
public:
    QCoro::Task<void> delay(std::chrono::milliseconds, std::stop_token) override { co_return; }
};

// A project with a smoke detector and a damper against a catalogue that renames the detector and brings a new
// one; an old category name and an unused category wait for steps 1 and 4. The page is opened the way the gallery
// asks for it: window request kind 15 through the window manager.
struct MigrationHost
{
    QLocale oldLocale;
    ElementFile file;
    std::shared_ptr<FakeConfigurationService> catalogueService = std::make_shared<FakeConfigurationService>();
    std::shared_ptr<MemoryProjectRepository> projects = std::make_shared<MemoryProjectRepository>();
    std::shared_ptr<MemoryStateSaverFactory> states = std::make_shared<MemoryStateSaverFactory>();
    ScopedPages pages;
    std::unique_ptr<ServiceContainer> root;
    IServiceProvider* previous = AppServices::Provider();
    std::shared_ptr<AuxWindowInstanceManager> windows;

    MigrationHost()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        pages.remove(QStringLiteral("MigrateConfiguration"));
        runSync(file.types->InsertCategory(QStringLiteral("Tore")));
        runSync(file.types->InsertCategory(QStringLiteral("Leer")));
        // A type in use: its changes are no simple ones.
        runSync(file.repository->AddElement(std::make_shared<Sensor>(file.smoke), true, true));
        auto renamed = sensorEntryFor(*file.smoke, 1);
        renamed.Name = QStringLiteral("Rauchwarnmelder optisch");
        renamed.InfoText = QStringLiteral("Optischer Rauchmelder nach DIN EN 54-7 mit Sockel.");
        ConfigSensorType added;
        added.Identifier = Guid::newGuid();
        added.Name = QStringLiteral("Handfeuermelder");
        added.Abbreviation = QStringLiteral("HFM");
        catalogueService->config = catalogue({}, {renamed, added});

        ServiceCollection s;
        // The gallery's services bring the page.
        GalleryServices::Register(s);
        s.Add<MigrateConfigurationVM>(ServiceLifetime::Transient, [this](ServiceResolver&) {
            return std::make_shared<MigrateConfigurationVM>(catalogueService, file.types, file.tags, projects,
                                                            file.repository, std::make_shared<NoPause>());
        });
        s.Add<IElementTypeRepository>(ServiceLifetime::Singleton, [t = file.types](ServiceResolver&) { return t; });
        s.Add<IVanrikAnalytics>(ServiceLifetime::Singleton, [a = file.analytics](ServiceResolver&) { return a; });
        root = std::make_unique<ServiceContainer>(s);
        AppServices::SetProvider(root.get());
        windows = AuxWindowInstanceManager::Create(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                   [this] { return testEnvironment(states); });
    }
    ~MigrationHost()
    {
        windows->CloseAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppServices::SetProvider(previous);
        QLocale::setDefault(oldLocale);
    }

    AuxWindow* window() const { return windows->WindowOfKind(WindowKind::MigrateConfig); }
    MigrateConfiguration* page() const
    {
        return window() ? qobject_cast<MigrateConfiguration*>(window()->ContentFrame()->Content()) : nullptr;
    }
    static QList<QWidget*> cards(QWidget* list)
    {
        return list->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    }
    // Until the condition holds, then until the lists' rebuilds queued meanwhile have run.
    static bool waitFor(const std::function<bool()>& condition)
    {
        const bool met = QTest::qWaitFor(condition, 10000);
        QTest::qWait(50);
        return met && condition();
    }
};

void saveShownEvidence(QWidget* window, const QString& name)
{
    // Cards added to a shown list appear with the next turn of the event loop.
    QTest::qWait(50);
    saveEvidence(window, name);
}

} // namespace

TEST(MigrateConfigurationTest, TheGallerysRequestOpensThePageWhichWalksThroughTheFourSteps)
{
    MigrationHost h;
    ASSERT_TRUE(AuxWindowInstanceManager::CanOpen(WindowKind::MigrateConfig));
    h.windows->Open(WindowKind::MigrateConfig, EmptyPageParameter{}, nullptr);
    ASSERT_NE(h.page(), nullptr);
    MigrateConfiguration* page = h.page();
    page->SetCurrentWindow(h.window());
    const WindowConfig config = WindowConfigurations::GetConfig(QStringLiteral("MigrateConfiguration"));
    EXPECT_EQ(h.window()->size(), QSize(config.Width, config.Height));

    // Loading computes the suggestions and records the visit.
    ASSERT_TRUE(MigrationHost::waitFor([&] {
        return h.file.analytics->events.contains(QStringLiteral("MigrationConfiguration")) &&
               MigrationHost::cards(page->List(3)).size() == 2;
    }));
    EXPECT_TRUE(page->StepBody(1)->isVisible());
    EXPECT_FALSE(page->StepBody(2)->isVisible());
    ASSERT_EQ(MigrationHost::cards(page->List(1)).size(), 1);  // Tore -> Toranlagen
    EXPECT_EQ(MigrationHost::cards(page->List(4)).size(), 2);   // Tore and Leer are unused
    saveShownEvidence(h.window(), QStringLiteral("migrate-configuration-step1.png"));

    // Step 1: the rename, then on to step 2.
    QTest::mouseClick(MigrationHost::cards(page->List(1))[0]->findChild<QPushButton*>(QStringLiteral("ApplyButton")),
                      Qt::LeftButton);
    pumpEvents();
    bool renamed = false;
    for (const auto& c : h.file.types->ActorCategories().toVector())
        renamed = renamed || c->Name() == NText(QStringLiteral("Toranlagen"));
    EXPECT_TRUE(renamed);
    QTest::mouseClick(page->StepBody(1)->findChild<QPushButton*>(QStringLiteral("NextStepButton")), Qt::LeftButton);
    ASSERT_TRUE(MigrationHost::waitFor([&] {
        return page->StepBody(2)->isVisible() && !page->StepBody(1)->isVisible() && MigrationHost::cards(page->List(1)).isEmpty();
    }));

    // Step 2: the new detector is a simple change and is taken over with the others at once.
    ASSERT_TRUE(page->ApplyAllButton()->isEnabled());
    QTest::mouseClick(page->ApplyAllButton(), Qt::LeftButton);
    ASSERT_TRUE(MigrationHost::waitFor([&] { return !page->ViewModel()->ApplyingAllEasySuggestions(); }));
    bool added = false;
    for (const auto& t : h.file.types->Sensortypes().toVector())
        added = added || t->Name() == NText(QStringLiteral("Handfeuermelder"));
    EXPECT_TRUE(added);
    ASSERT_TRUE(MigrationHost::waitFor([&] { return MigrationHost::cards(page->List(2)).isEmpty(); }));
    EXPECT_FALSE(page->ApplyAllButton()->isEnabled());

    // Step 3, opened by its header: the renamed detector, shown with what differs, is ignored.
    QTest::mouseClick(page->StepHeader(3), Qt::LeftButton);
    ASSERT_TRUE(MigrationHost::waitFor([&] {
        return page->StepBody(3)->isVisible() && !page->StepBody(2)->isVisible() && MigrationHost::cards(page->List(3)).size() == 1;
    }));
    saveShownEvidence(h.window(), QStringLiteral("migrate-configuration.png"));
    QWidget* change = MigrationHost::cards(page->List(3))[0];
    auto* ignore = change->findChild<QPushButton*>(QStringLiteral("IgnoreButton"));
    ASSERT_TRUE(ignore && ignore->isVisible());
    QTest::mouseClick(ignore, Qt::LeftButton);
    EXPECT_FALSE(change->findChild<QWidget*>(QStringLiteral("Actions"))->isVisible());
    EXPECT_TRUE(change->findChild<QWidget*>(QStringLiteral("IgnoredNote"))->isVisible());
    EXPECT_EQ(page->ViewModel()->ProgressString(), QStringLiteral("(Keine Vorschläge)"));

    // Step 4: the two unused categories; one is deleted. The close button closes the window.
    const auto categories = h.file.types->ActorCategories().toVector().size();
    QTest::mouseClick(page->StepBody(3)->findChild<QPushButton*>(QStringLiteral("NextStepButton")), Qt::LeftButton);
    ASSERT_TRUE(MigrationHost::waitFor([&] { return page->StepBody(4)->isVisible() && MigrationHost::cards(page->List(4)).size() == 2; }));
    QWidget* unused = MigrationHost::cards(page->List(4))[0];
    QTest::mouseClick(unused->findChild<QPushButton*>(QStringLiteral("ApplyButton")), Qt::LeftButton);
    ASSERT_TRUE(MigrationHost::waitFor([&] { return h.file.types->ActorCategories().toVector().size() == categories - 1; }));
    EXPECT_TRUE(unused->findChild<QWidget*>(QStringLiteral("AppliedNote"))->isVisible());
    QPointer<AuxWindow> window = h.window();
    QTest::mouseClick(page->CloseButton(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!window || !window->isVisible());
}

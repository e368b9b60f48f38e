#include "data/config/ConfigMigrationTestSupport.h"
#include "data/model/Actor.h"
#include "data/model/Sensor.h"
#include "data/repositories/IProjectRepository.h"
#include "data/repositories/MemoryProjectRepository.h"
#include "data/viewmodel/gallery/MigrateConfigurationVM.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

class NoDelay : public IDelay
{
public:
    int calls = 0;
    QCoro::Task<void> delay(std::chrono::milliseconds, std::stop_token) override
    {
        ++calls;
        co_return;
    }
};

struct MigrateConfigurationFixture
{
    QLocale oldLocale;
    ElementFile file;
    std::shared_ptr<FakeConfigurationService> service = std::make_shared<FakeConfigurationService>();
    std::shared_ptr<MemoryProjectRepository> projects = std::make_shared<MemoryProjectRepository>();
    std::shared_ptr<NoDelay> delay = std::make_shared<NoDelay>();
    std::shared_ptr<MigrateConfigurationVM> vm;

    MigrateConfigurationFixture()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        vm = std::make_shared<MigrateConfigurationVM>(service, file.types, file.tags, projects, file.repository, delay);
    }
    ~MigrateConfigurationFixture() { QLocale::setDefault(oldLocale); }

    std::shared_ptr<ActorCategory> category(const QString& name) { return runSync(file.types->InsertCategory(name)); }
    std::vector<QString> renames()
    {
        std::vector<QString> result;
        for (const auto& r : vm->CategoryRenameSuggestions())
            result.push_back(*r->Category()->Name() + u'>' + r->NewName());
        return result;
    }
};

} // namespace

TEST(MigrateConfigurationVMTest, CategoryRenames)
{
    MigrateConfigurationFixture f;
    f.category(QStringLiteral("Rauchschutzdruckanlage"));
    f.category(QStringLiteral("Rauchschutzdruckanlagen"));  // the new name exists: nothing to offer
    f.category(QStringLiteral("Akustische Alarmierung"));
    f.category(QStringLiteral("akustische Alarmierung"));
    f.category(QStringLiteral("Tore"));
    runSync(f.vm->RefreshSuggestions());
    EXPECT_EQ(f.renames(), (std::vector<QString>{QStringLiteral("Akustische Alarmierung>Alarmierungsanlagen"),
                                                 QStringLiteral("akustische Alarmierung>Alarmierungsanlagen"),
                                                 QStringLiteral("Tore>Toranlagen")}));

    f.vm->CategoryRenameSuggestions()[0]->ApplyCommand()->Execute();
    pumpEvents();
    runSync(f.vm->RefreshSuggestions());
    EXPECT_EQ(f.renames(), std::vector<QString>{QStringLiteral("Tore>Toranlagen")});
    auto types = reopenTypes(f.file);
    std::vector<QString> stored;
    for (const auto& c : types->ActorCategories().toVector())
        stored.push_back(*c->Name());
    EXPECT_NE(std::find(stored.begin(), stored.end(), QStringLiteral("Alarmierungsanlagen")), stored.end());
}

TEST(MigrateConfigurationVMTest, DeleteSuggestionsSkipCategoriesInUse)
{
    MigrateConfigurationFixture f;
    auto hiddenUse = f.category(QStringLiteral("Versteckt"));
    auto systemUse = f.category(QStringLiteral("Anlage"));
    auto unused = f.category(QStringLiteral("Leer"));
    f.file.damper->setActorCategory(hiddenUse);
    f.file.damper->setHidden(true);
    runSync(f.file.tags->CreateSystem(QStringLiteral("BMA 1"), systemUse));
    f.vm->RefreshDeleteSuggestions();
    ASSERT_EQ(f.vm->CategoryDeleteSuggestions().Count(), 1);
    EXPECT_EQ(f.vm->CategoryDeleteSuggestions()[0]->Category(), unused);
}

TEST(MigrateConfigurationVMTest, StepsAndCounts)
{
    MigrateConfigurationFixture f;
    EXPECT_EQ(f.vm->CurrentStep(), 1);
    EXPECT_EQ(f.vm->ProgressString(), QStringLiteral("(Keine Vorschläge)"));
    EXPECT_FALSE(f.vm->ApplyAllEasySuggestions()->IsEnabled());

    std::vector<bool> step4Shown;
    ScopedConnection c = f.vm->PropertyChanged.connect([&](const QString& name) {
        if (name == QLatin1String(MigrateConfigurationVM::IsStep4ExpandedProperty))
            step4Shown.push_back(f.vm->IsStep4Expanded());
    });
    f.vm->setIsStep4Expanded(true);
    pumpEvents();
    EXPECT_EQ(f.vm->CurrentStep(), 4);
    f.vm->setIsStep4Expanded(false);  // collapsing keeps the step
    pumpEvents();
    EXPECT_EQ(f.vm->CurrentStep(), 4);
    runSync(f.vm->NextStep());
    EXPECT_EQ(f.vm->CurrentStep(), 1);
    EXPECT_EQ(step4Shown, (std::vector<bool>{true, false}));

    // Two new types and one ignorable change: the counts follow what is still open.
    auto entry = sensorEntryFor(*f.file.smoke, 1);
    entry.Name = QStringLiteral("Rauchwarnmelder");
    ConfigSensorType added;
    added.Identifier = Guid::newGuid();
    added.Name = QStringLiteral("Handmelder");
    f.service->config = catalogue({}, {entry, added});
    f.projects->project->setRegion(QStringLiteral("de-AT"));
    auto& vm = f.vm;
    runSync(vm->RefreshSuggestions());
    EXPECT_EQ(f.service->lastRegion, NText(QStringLiteral("de-AT")));
    EXPECT_EQ(vm->ProgressString(), QStringLiteral("(Aktuell 2 Vorschläge)"));
    vm->Suggestions()[0]->Ignore();
    EXPECT_EQ(vm->ProgressString(), QStringLiteral("(1 Vorschlag)"));
}

TEST(MigrateConfigurationVMTest, ApplyAllTakesOverTheEasySuggestions)
{
    MigrateConfigurationFixture f;
    runSync(f.file.repository->AddElement(std::make_shared<Sensor>(f.file.smoke), true, true));
    runSync(f.file.repository->AddElement(std::make_shared<Actor>(f.file.damper), true, true));
    auto easy = sensorEntryFor(*f.file.smoke, 1);
    easy.InfoText = QStringLiteral("an der Decke");
    auto hard = actorEntryFor(*f.file.damper, 1);  // a used type renamed to another word
    hard.Name = QStringLiteral("Entrauchungsklappe");
    ConfigSensorType added;
    added.Identifier = Guid::newGuid();
    added.Name = QStringLiteral("Handmelder");
    f.service->config = catalogue({hard}, {easy, added});

    runSync(f.vm->RefreshSuggestions());
    ASSERT_EQ(f.vm->Suggestions().Count(), 3);
    ASSERT_EQ(f.vm->EasySuggestions().Count(), 2);
    auto command = f.vm->ApplyAllEasySuggestions();
    EXPECT_TRUE(command->IsEnabled());
    runSync(f.vm->ApplyAllEasySuggestionsInternal());
    EXPECT_EQ(f.delay->calls, 2);
    EXPECT_FALSE(f.vm->ApplyingAllEasySuggestions());
    EXPECT_EQ(f.vm->Suggestions().Count(), 1);  // the hard one stays for the planner
    EXPECT_FALSE(f.vm->HasEasySuggestions());
    EXPECT_FALSE(command->IsEnabled());

    auto types = reopenTypes(f.file);
    EXPECT_EQ(types->GetTypeByIdentifier(easy.Identifier)->InfoText(), easy.InfoText);
    EXPECT_EQ(types->GetTypeByIdentifier(easy.Identifier)->ConfigurationVersion(), 1);
    EXPECT_TRUE(types->GetTypeByIdentifier(added.Identifier));
    EXPECT_EQ(types->GetTypeByIdentifier(hard.Identifier)->Name(), NText(QStringLiteral("Brandschutzklappe")));
}

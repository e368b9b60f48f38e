// Applying sensor and actuator lists to a project file: find by export id, by type and number, or create in the
// drawer; setters; bulk writing; progress.
#include "data/import/ImportValueResolver.h"
#include "data/import/Importer.h"
#include "data/import/PlanElementPropertyExtensions.h"
#include "data/model/VanrikSystem.h"
#include "data/service/EditorFixture.h"
#include "utility/IDelay.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

struct ImportProject
{
    QTemporaryDir dir;
    std::unique_ptr<Editor> editor;
    std::unique_ptr<Importer> importer;

    ImportProject()
    {
        editor = std::make_unique<Editor>(dir.filePath(QStringLiteral("import.vanrik")));
        makeImporter();
    }
    void makeImporter()
    {
        importer = std::make_unique<Importer>(editor->create, editor->model->elements, editor->model->floors,
                                              editor->model->types, editor->model->tags, nullptr, editor->model->db);
    }
    void reopen()
    {
        importer.reset();
        editor->open(false);
        makeImporter();
    }

    // Writes the text as a UTF-8 file and reads it back through the importer.
    std::pair<QStringList, std::vector<ImportCandidate>> read(const QString& text)
    {
        const QString path = dir.filePath(QStringLiteral("list.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        file.close();
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        std::vector<ImportCandidate> rows;
        QStringList headers = importer->ImportFromStream(file, rows, false);
        return {headers, std::move(rows)};
    }

    // Maps the columns to the properties in order (none skips a column) and imports the rows as sensors.
    std::vector<float> importSensors(const QString& text, const std::vector<std::optional<PlanElementProperty>>& targets,
                                     bool sensors = true)
    {
        std::vector<float> progress;
        runSync(importRows(text, targets, sensors, progress));
        return progress;
    }
    QCoro::Task<void> importRows(const QString& text, const std::vector<std::optional<PlanElementProperty>>& targets,
                                 bool sensors, std::vector<float>& progress)
    {
        auto [headers, rows] = read(text);
        std::vector<std::shared_ptr<ImportMapping>> mapping;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (targets[i])
                mapping.push_back(std::make_shared<ImportMapping>(QString(), targets[i], QStringList(), false,
                                                                  headers.value(qsizetype(i))));
        }
        auto recorder = [&progress](float value) { progress.push_back(value); };
        std::exception_ptr failure;
        try {
            if (sensors) {
                auto run = importer->ImportSensors(std::move(rows), mapping, recorder, std::nullopt, std::nullopt);
                co_await std::move(run);
            } else {
                auto run = importer->ImportActuators(std::move(rows), mapping, recorder, std::nullopt, std::nullopt);
                co_await std::move(run);
            }
        } catch (...) {
            failure = std::current_exception();
        }
        ProjectModel::settle();
        if (failure)
            std::rethrow_exception(failure);
    }

    std::shared_ptr<PlanElement> sensorNumbered(const QString& number) const
    {
        for (const auto& e : editor->model->elements->GetList()) {
            if (e->Number() == number)
                return e;
        }
        return nullptr;
    }
};

using P = PlanElementProperty;

} // namespace

TEST(ElementImportTest, ExportIdFindsTheElementWhateverItsNumber)
{
    ImportProject p;
    auto existing = p.editor->place(p.editor->smoke, QVector2D(10, 10));
    existing->setNumber(QStringLiteral("5"));
    const QString id = existing->ExportId().toString();
    p.importSensors(QStringLiteral("ExportId;Name;Typ;Lage\n%1;77;RM;Flur\n").arg(id),
                    {P::ExportId_1, P::Number, P::ElementTyp, P::LocationInRoom});
    ASSERT_EQ(p.editor->model->elements->GetList().size(), 1u);
    EXPECT_EQ(existing->Number(), QStringLiteral("77"));
    EXPECT_EQ(existing->LocationInRoom(), QStringLiteral("Flur"));

    p.reopen();
    const auto stored = p.editor->model->elements->GetList();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->Number(), QStringLiteral("77"));
    EXPECT_EQ(stored[0]->LocationInRoom(), QStringLiteral("Flur"));
}

TEST(ElementImportTest, TypeAndTrimmedNumberFindTheElementOtherwiseANewOneLiesInTheDrawer)
{
    ImportProject p;
    auto seven = p.editor->place(p.editor->smoke, QVector2D(10, 10));
    seven->setNumber(QStringLiteral(" 7"));
    p.importSensors(QStringLiteral("Typ;Nummer;Produkt\nRM; 7 ;Alpha\nRauchmelder;12;Beta\nBSK;9;Gamma\n"),
                    {P::ElementTyp, P::Number, P::ProductName});
    // The damper row names no sensor type: skipped.
    ASSERT_EQ(p.editor->model->elements->GetList().size(), 2u);
    EXPECT_EQ(seven->ProductName(), QStringLiteral("Alpha"));
    auto twelve = p.sensorNumbered(QStringLiteral("12"));
    ASSERT_TRUE(twelve);
    EXPECT_EQ(twelve->ProductName(), QStringLiteral("Beta"));
    const auto drawer = p.editor->model->floors->Drawer();
    EXPECT_EQ(twelve->GetFloors(), QList<std::shared_ptr<Floor>>{drawer});
    EXPECT_EQ(twelve->GetPosition(drawer.get()), drawer->ScreenToStorage(QVector2D(0, 0)));

    p.reopen();
    auto stored = p.sensorNumbered(QStringLiteral("12"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->ProductName(), QStringLiteral("Beta"));
    EXPECT_EQ(stored->GetFloors().value(0)->Id(), drawer->Id());
}

TEST(ElementImportTest, NewElementsAreNumberedAsTheCreationServiceNumbersThem)
{
    ImportProject p;
    p.editor->place(p.editor->smoke, QVector2D(1, 1))->setNumber(QStringLiteral("M40a"));
    // Without a number column every new element takes the next number of its type, counting those made before.
    p.importSensors(QStringLiteral("Typ;Lage\nRM;a\nRM;b\n"), {P::ElementTyp, P::LocationInRoom});
    EXPECT_TRUE(p.sensorNumbered(QStringLiteral("41")));
    EXPECT_TRUE(p.sensorNumbered(QStringLiteral("42")));
    // A number column moves the largest number on for the rows after it.
    p.importSensors(QStringLiteral("Typ;Name\nRM;100\nRM;\n"), {P::ElementTyp, P::Number});
    EXPECT_TRUE(p.sensorNumbered(QStringLiteral("100")));
    EXPECT_EQ(p.editor->create->GenerateNewName(*p.sensorNumbered(QStringLiteral("100"))), QStringLiteral("101"));
}

TEST(ElementImportTest, EmptyCellsClearAndASystemIsMadeOnce)
{
    ImportProject p;
    auto e = p.editor->place(p.editor->smoke, QVector2D(1, 1));
    e->setNumber(QStringLiteral("1"));
    e->setProductName(QStringLiteral("Alt"));
    e->setConnectedByWiringTyp(WiringType::UEW2);
    e->setPositionInRoom(PositionInRoom::InWall);
    e->setConnectedBy(ConnectionType::GA);
    e->setIsOutside(true);
    p.importSensors(QStringLiteral("Typ;Name;Produkt;Ü;Pos;Auf;Außen;Anlage\n"
                                   "RM;1;;;;;;\n"
                                   "RM;2;x;UW1;Wall;BMZ;ja;Lüftung Nord\n"
                                   "RM;3;y;Nicht überwacht;zwischendecke;Koppler;0;Lüftung Nord\n"),
                    {P::ElementTyp, P::Number, P::ProductName, P::ConnectedByWiringTyp, P::PositionInRoom,
                     P::ConnectedBy, P::IsOutside, P::MainSystem});
    EXPECT_EQ(e->ProductName(), QString());
    EXPECT_EQ(e->ConnectedByWiringTyp(), WiringType::NotSpecified);
    EXPECT_EQ(e->PositionInRoom(), PositionInRoom::InRoom);
    EXPECT_EQ(e->ConnectedBy(), ConnectionType::DIRECT);
    EXPECT_FALSE(e->IsOutside());
    EXPECT_FALSE(e->MainSystem());
    auto two = p.sensorNumbered(QStringLiteral("2"));
    auto three = p.sensorNumbered(QStringLiteral("3"));
    ASSERT_TRUE(two && three);
    EXPECT_EQ(two->ConnectedByWiringTyp(), WiringType::UEW1);
    EXPECT_EQ(two->PositionInRoom(), PositionInRoom::InWall);
    EXPECT_EQ(two->ConnectedBy(), ConnectionType::DIRECT);
    EXPECT_TRUE(two->IsOutside());
    EXPECT_EQ(three->ConnectedByWiringTyp(), WiringType::UEW1);
    EXPECT_EQ(three->PositionInRoom(), PositionInRoom::Subceiling);
    EXPECT_EQ(three->ConnectedBy(), ConnectionType::KOPPLER);
    ASSERT_TRUE(two->MainSystem());
    EXPECT_EQ(two->MainSystem(), three->MainSystem());
    int systems = 0;
    for (const auto& tag : p.editor->model->tags->GetTags())
        systems += std::dynamic_pointer_cast<VanrikSystem>(tag) && tag->Name() == QStringLiteral(u"Lüftung Nord");
    EXPECT_EQ(systems, 1);

    p.reopen();
    auto stored = p.sensorNumbered(QStringLiteral("3"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->PositionInRoom(), PositionInRoom::Subceiling);
    ASSERT_TRUE(stored->MainSystem());
    EXPECT_EQ(stored->MainSystem()->Name(), QStringLiteral(u"Lüftung Nord"));
    EXPECT_EQ(p.sensorNumbered(QStringLiteral("1"))->ProductName().value_or(QString()), QString());
}

TEST(ElementImportTest, ProgressRisesToOne)
{
    ImportProject p;
    const auto progress = p.importSensors(QStringLiteral("Typ\nRM\nRM\nRM\nRM\n"), {P::ElementTyp});
    ASSERT_EQ(progress.size(), 4u);
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(p.importSensors(QStringLiteral("Typ\nRM\n"), {P::ElementTyp}), std::vector<float>{1.0f});
    // An actuator list of sensor types imports nothing.
    const auto before = p.editor->model->elements->GetList().size();
    p.importSensors(QStringLiteral("Typ\nRM\n"), {P::ElementTyp}, false);
    EXPECT_EQ(p.editor->model->elements->GetList().size(), before);
}

TEST(ElementImportTest, ResolverTakesLabelsOfBothLanguagesAliasesAndNearTexts)
{
    EXPECT_EQ(ImportValueResolver::ResolvePositionInRoom(u"in der Zwischendecke"_qs), PositionInRoom::Subceiling);
    EXPECT_EQ(ImportValueResolver::ResolvePositionInRoom(u"zwischendecke"_qs), PositionInRoom::Subceiling);
    EXPECT_EQ(ImportValueResolver::ResolvePositionInRoom(u"Hohlwand"_qs), PositionInRoom::InWall);
    EXPECT_EQ(ImportValueResolver::ResolvePositionInRoom(u"Wände"_qs), PositionInRoom::InWall);
    EXPECT_EQ(ImportValueResolver::ResolvePositionInRoom(u"Wall"_qs), PositionInRoom::InWall);
    EXPECT_EQ(ImportValueResolver::ResolvePositionInRoom(u"abc"_qs), PositionInRoom::InRoom);
    EXPECT_EQ(ImportValueResolver::ResolvePositionInRoom(u"Keller"_qs), std::nullopt);
    EXPECT_EQ(ImportValueResolver::ResolveConnectionType(u"BMZ"_qs), ConnectionType::DIRECT);
    EXPECT_EQ(ImportValueResolver::ResolveConnectionType(u"building automation"_qs), ConnectionType::GA);
    EXPECT_EQ(ImportValueResolver::ResolveWiringType(u"uw3"_qs), WiringType::UEW3);
    EXPECT_EQ(ImportValueResolver::ResolveWiringType(u"ÜW2 - überwacht mit Auswirkungen (z.B. Stichleitung)"_qs),
              WiringType::UEW2);
    EXPECT_EQ(ImportValueResolver::ResolveWiringType(u"Ringleitung"_qs), std::nullopt);
}

TEST(ElementImportTest, ImportedTextIsStoredAsTextNeverAsSql)
{
    ImportProject p;
    const QString name = QStringLiteral("1'); DROP TABLE PlanElements; --");
    const QString room = QStringLiteral("\"; DELETE FROM Sensors; --");
    const QString system = QStringLiteral("x'; UPDATE Tags SET Name = 'y");
    p.importSensors(QStringLiteral("Typ;Name;Lage;Anlage\nRM;\"%1\";\"%2\";\"%3\"\nRM;2;b;c\n")
                        .arg(name, QString(room).replace(u'"', QStringLiteral("\"\"")), system),
                    {P::ElementTyp, P::Number, P::LocationInRoom, P::MainSystem});
    p.reopen();
    ASSERT_EQ(p.editor->model->elements->GetList().size(), 2u);
    auto stored = p.sensorNumbered(name);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->LocationInRoom(), room);
    ASSERT_TRUE(stored->MainSystem());
    EXPECT_EQ(stored->MainSystem()->Name(), system);
}

namespace {

// What an import leaves: the elements' numbers, the systems' names, the links, in memory and in the file.
struct ImportedState
{
    QStringList numbers;
    QStringList systems;
    int links = 0;
    bool operator==(const ImportedState&) const = default;
};

ImportedState stateOf(ImportProject& p)
{
    ImportedState s;
    for (const auto& e : p.editor->model->elements->GetList())
        s.numbers.append(e->Number().value_or(QString()) + u'=' + e->ProductName().value_or(QString()));
    for (const auto& tag : p.editor->model->tags->GetTags())
        if (std::dynamic_pointer_cast<VanrikSystem>(tag))
            s.systems.append(tag->Name());
    s.links = p.editor->model->db->ExecuteCountQuery(QStringLiteral("SELECT count(*) FROM Tag_Elements"));
    s.numbers.sort();
    s.systems.sort();
    return s;
}

} // namespace

// A row that cannot be applied is found before anything is written, and the message names it.
TEST(ElementImportTest, ARowThatCannotBeAppliedIsRefusedBeforeAnyWrite)
{
    ImportProject p;
    runSync(p.editor->model->tags->CreateTag(QStringLiteral("Notiz"), QStringLiteral("TEXT")));
    p.editor->place(p.editor->damper, QVector2D(1, 1))->setNumber(QStringLiteral("A-1"));
    ProjectModel::settle();
    const ImportedState before = stateOf(p);
    struct Case
    {
        const char* list;
        const char* message;
    };
    const Case cases[] = {
        {"Typ;Nummer;Anlage\nBSK;S-1;Lüftung\nBSK;S-2;_vanrik_favorite\nBSK;S-3;Heizung\n",
         "Zeile 2: „_vanrik_favorite“ ist ein Name, den das Programm für sich verwendet; er kann keine Anlage benennen. "
         "Es wurde nichts importiert."},
        {"Typ;Nummer;Anlage\nBSK;S-1;Lüftung\nBSK;S-2;Heizung\nBSK;S-3;Notiz\n",
         "Zeile 3: „Notiz“ ist schon der Name eines Merkmals, das keine Anlage ist. Es wurde nichts importiert."},
        {"Typ;Nummer;Anlage;Position\nBSK;S-1;Lüftung;Wand\nBSK;A-1;;Keller\n",
         "Zeile 2: „Keller“ ist kein gültiger Wert der Spalte „Position“. Es wurde nichts importiert."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        std::vector<float> progress;
        try {
            runSync(p.importRows(QString::fromUtf8(c.list), {P::ElementTyp, P::Number, P::MainSystem, P::PositionInRoom},
                                 false, progress));
            ADD_FAILURE() << "imported";
        } catch (const ImportValidationError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
        EXPECT_TRUE(progress.empty());
        EXPECT_EQ(stateOf(p), before);
    }
    p.reopen();
    EXPECT_EQ(stateOf(p), before);
}

// A write that fails midway (a trigger of the file stands in for a full disk) undoes the whole import: in the file
// and in memory, whether it fails on an element or on a link to its system.
TEST(ElementImportTest, AFailedWriteUndoesTheWholeImport)
{
    const char* triggers[] = {
        "CREATE TRIGGER stand_in BEFORE INSERT ON PlanElements WHEN NEW.Name = 'S-3' "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END;",
        "CREATE TRIGGER stand_in BEFORE INSERT ON Tag_Elements "
        "WHEN (SELECT Name FROM PlanElements WHERE Id = NEW.PlanElementID) = 'S-3' "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END;",
    };
    for (const char* trigger : triggers) {
        SCOPED_TRACE(trigger);
        ImportProject p;
        auto existing = p.editor->place(p.editor->damper, QVector2D(1, 1));
        existing->setNumber(QStringLiteral("A-1"));
        existing->setProductName(QStringLiteral("alt"));
        ProjectModel::settle();
        p.editor->model->db->ExecuteQueryRaw(QString::fromLatin1(trigger));
        const ImportedState before = stateOf(p);
        const auto drawer = p.editor->model->floors->Drawer();
        std::vector<float> progress;
        EXPECT_ANY_THROW(runSync(p.importRows(QStringLiteral(u"Typ;Nummer;Anlage;Produkt\nBSK;S-1;Lüftung;neu\n"
                                                             u"BSK;A-1;Lüftung;neu\nBSK;S-2;;neu\nBSK;S-3;Heizung;neu\n"),
                                              {P::ElementTyp, P::Number, P::MainSystem, P::ProductName}, false, progress)));
        EXPECT_EQ(stateOf(p), before);
        EXPECT_EQ(existing->ProductName(), QStringLiteral("alt"));
        EXPECT_FALSE(existing->MainSystem());
        EXPECT_TRUE(p.editor->model->elements->GetElementsOnFloor(drawer.get()).empty());
        // The file is free again for the next writer.
        existing->setProductName(QStringLiteral("danach"));
        ProjectModel::settle();
        p.reopen();
        EXPECT_EQ(p.sensorNumbered(QStringLiteral("A-1"))->ProductName(), QStringLiteral("danach"));
        EXPECT_EQ(p.editor->model->elements->GetList().size(), 1u);
        EXPECT_EQ(stateOf(p).systems, before.systems);
    }
}

namespace {

// The window's turn during an import, once: what the planner does meanwhile in another window.
class EditInAnotherWindowDuringImport final : public IDelay
{
public:
    std::function<void()> edit;
    QCoro::Task<void> delay(std::chrono::milliseconds, std::stop_token) override
    {
        if (auto now = std::exchange(edit, {}))
            now();
        co_return;
    }
};

} // namespace

// An edit made in another window while the import's unit is open is written after the unit, never as a part of it:
// it is in the file whether the import commits or rolls back, and it carries nothing the rolled back import had set.
TEST(ElementImportTest, AnEditMadeWhileTheImportRunsIsKeptWhetherItCommitsOrRollsBack)
{
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "rolled back" : "committed");
        ImportProject p;
        auto found = p.editor->place(p.editor->damper, QVector2D(1, 1));
        found->setNumber(QStringLiteral("A-1"));
        found->setProductName(QStringLiteral("alt"));
        auto untouched = p.editor->place(p.editor->damper, QVector2D(2, 2));
        untouched->setNumber(QStringLiteral("B-1"));
        ProjectModel::settle();
        if (fails)
            p.editor->model->db->ExecuteQueryRaw(QStringLiteral(
                "CREATE TRIGGER stand_in BEFORE INSERT ON PlanElements WHEN NEW.Name = 'S-2' "
                "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
        auto turn = std::make_shared<EditInAnotherWindowDuringImport>();
        bool duringTheUnit = false;
        turn->edit = [&] {
            duringTheUnit = p.editor->model->db->WritesWaitForUnit();
            untouched->setNumber(QStringLiteral("B-2"));
            found->setIdentificationCode(QStringLiteral("K-7"));
            p.editor->eg->SetInternalName(QStringLiteral("Erdgeschoss neu"));
        };
        p.importer = std::make_unique<Importer>(p.editor->create, p.editor->model->elements, p.editor->model->floors,
                                                p.editor->model->types, p.editor->model->tags, turn, p.editor->model->db);
        std::vector<float> progress;
        bool failed = false;
        try {
            runSync(p.importRows(QStringLiteral("Typ;Nummer;Produkt\nBSK;A-1;neu\nBSK;S-2;neu\n"),
                                 {P::ElementTyp, P::Number, P::ProductName}, false, progress));
        } catch (const std::exception&) {
            failed = true;
        }
        EXPECT_EQ(failed, fails);
        EXPECT_TRUE(duringTheUnit);
        runSync(p.editor->model->db->WhenWritten());
        const QString product = fails ? QStringLiteral("alt") : QStringLiteral("neu");
        EXPECT_EQ(found->ProductName(), product);
        p.reopen();
        const auto a1 = p.sensorNumbered(QStringLiteral("A-1"));
        ASSERT_TRUE(a1);
        EXPECT_EQ(a1->ProductName(), product);
        EXPECT_EQ(a1->IdentificationCode(), QStringLiteral("K-7"));
        EXPECT_TRUE(p.sensorNumbered(QStringLiteral("B-2")));
        EXPECT_EQ(p.sensorNumbered(QStringLiteral("S-2")) != nullptr, !fails);
        EXPECT_EQ(p.editor->eg->InternalName(), QStringLiteral("Erdgeschoss neu"));
    }
}

// The import page's state: reading, column cards with preselection and checks, readiness, the connection matrix.
#include "data/import/Importer.h"
#include "data/service/EditorFixture.h"
#include "data/viewmodel/import/ImportViewModel.h"
#include "data/model/CommonStringFormatters.h"
#include "data/strings/Resources.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

using P = PlanElementProperty;

struct ImportPageState
{
    QTemporaryDir dir;
    std::unique_ptr<Editor> editor;
    std::shared_ptr<Importer> importer;
    std::unique_ptr<ImportViewModel> vm;

    ImportPageState()
    {
        editor = std::make_unique<Editor>(dir.filePath(QStringLiteral("vm.vanrik")));
        importer = std::make_shared<Importer>(editor->create, editor->model->elements, editor->model->floors,
                                              editor->model->types, editor->model->tags);
        vm = std::make_unique<ImportViewModel>(editor->model->types, importer, editor->model->elements);
    }

    void read(const QString& text)
    {
        QBuffer buffer;
        buffer.setData(text.toUtf8());
        buffer.open(QIODevice::ReadOnly);
        runSync(vm->ImportFile(buffer));
        vm->ValidateFile();
    }

    std::vector<std::optional<P>> selected() const
    {
        std::vector<std::optional<P>> result;
        for (int i = 0; i < vm->ColumnCards().Count(); ++i) {
            const auto m = vm->ColumnCards()[i]->SelectedMapping();
            result.push_back(m ? m->Property() : std::nullopt);
        }
        return result;
    }

    std::shared_ptr<ImportColumnCardModel> card(int i) { return vm->ColumnCards()[i]; }

    void select(int cardIndex, P property)
    {
        const auto& mappings = card(cardIndex)->Mappings();
        for (std::size_t i = 0; i < mappings.size(); ++i) {
            if (mappings[i]->Property() == property)
                card(cardIndex)->setSelectedIndex(int(i));
        }
    }

    void selectConnections()
    {
        vm->setIsConnectionsSelected(true);
        vm->setIsActuatorsSelected(false);
    }

    // The matrix check as the page runs it when asked.
    ConnectionValidationResult check() { return runSync(vm->ValidateConnections()); }
};

std::set<QString> connectedNumbers(const std::shared_ptr<PlanElement>& element)
{
    std::set<QString> numbers;
    for (const auto& a : std::static_pointer_cast<Sensor>(element)->RelatedElements().toVector())
        numbers.insert(a->Number().value_or(QString()));
    return numbers;
}

} // namespace

TEST(ImportViewModelTest, HeadersArePreselectedByNearestName)
{
    ImportPageState s;
    s.vm->setIsSensorsSelected(true);
    s.vm->setIsActuatorsSelected(false);
    s.read(QStringLiteral("Typ;id;ID;Name;Nummer\nRM;a;b;1;2\n"));
    EXPECT_EQ(s.selected(), (std::vector<std::optional<P>>{P::ElementTyp, P::ExportId_1, std::nullopt, P::Number,
                                                           std::nullopt}));
    EXPECT_EQ(s.card(1)->SelectedMapping()->Name(), QStringLiteral("Export Id1"));
    EXPECT_TRUE(s.vm->ReadyToImport());
}

TEST(ImportViewModelTest, TheListExportIsPreselectedButItsFloor)
{
    ImportPageState s;
    s.read(QStringLiteral(u"Name;Typ;Produkt;Lage;Position im Raum;Geschoss;Besondere Prüfkriterien;Auslösezustand;"
                          u"Lage Koppler;Koppelpunkt;ASP;Steuergruppe;Übertragungsweg;Aufschaltung;Ist im Außenbereich;"
                          u"Koppler Position im Raum;Anlage;Markiert;ExportId\n"
                          u"1;BSK;p;l;Wand;EG;b;a;lk;kp;asp;sg;ÜW1;Zentrale;FALSE;;Lüftung;TRUE;"
                          u"0f8fad5b-d9cb-469f-a165-70867728950e\n"));
    EXPECT_EQ(s.selected(),
              (std::vector<std::optional<P>>{P::Number, P::ElementTyp, P::ProductName, P::LocationInRoom,
                                             P::PositionInRoom, std::nullopt, P::SpecialVerificationProperties,
                                             P::AlarmState, P::LocationKoppler, P::Koppelpunkt, P::KopplerISP,
                                             P::KopplerSteuergruppe, P::ConnectedByWiringTyp, P::ConnectedBy,
                                             P::IsOutside, P::KopplerPositionInRoom, P::MainSystem, P::IsFavorite,
                                             P::ExportId_1}));
    EXPECT_TRUE(s.vm->ReadyToImport());
}

TEST(ImportViewModelTest, CellsAreCheckedWithTheirMessages)
{
    ImportPageState s;
    s.read(QStringLiteral(u"Typ;Position;Aufschaltung;Markiert\n"
                          u"BSK;zwischendecke;BMZ;ja\nBSK;Hohlwand;Koppler;vielleicht\nBSK;Wände;;0\nBSK;Keller;;x\n"));
    EXPECT_EQ(s.selected(), (std::vector<std::optional<P>>{P::ElementTyp, P::PositionInRoom, P::ConnectedBy,
                                                           P::IsFavorite}));
    EXPECT_TRUE(s.card(0)->IsValid());
    EXPECT_FALSE(s.card(1)->IsValid());
    EXPECT_EQ(s.card(1)->ErrorMessage(), QStringLiteral(u"Diese Positionen sind nicht gültig: Keller"));
    EXPECT_EQ(s.card(1)->ErrorTitle(), QStringLiteral(u"Unbekannte Position"));
    EXPECT_TRUE(s.card(2)->IsValid());
    EXPECT_FALSE(s.card(3)->IsValid());
    EXPECT_EQ(s.card(3)->ErrorMessage(), QStringLiteral(u"Diese Wahrheitswerte wurden nicht erkannt: vielleicht"));
    EXPECT_FALSE(s.vm->ReadyToImport());

    // Types are compared exactly: a type in other case and an empty type cell are both named.
    s.read(QStringLiteral(u"Typ\nbsk\n\nBSK\n"));
    s.read(QStringLiteral(u"Typ;Name\nbsk;1\n;2\nBSK;3\n"));
    EXPECT_FALSE(s.card(0)->IsValid());
    EXPECT_EQ(s.card(0)->ErrorMessage(), QStringLiteral(u"Diese Senkentypen (Aktortypen) sind nicht gültig: bsk, "));

    // No type column: every column valid, still not ready.
    s.read(QStringLiteral(u"Name;Lage\n1;Flur\n"));
    EXPECT_TRUE(s.card(0)->IsValid() && s.card(1)->IsValid());
    EXPECT_FALSE(s.vm->ReadyToImport());
}

TEST(ImportViewModelTest, TwoColumnsOnOneTargetAreBothInvalidUntilOneIsIgnored)
{
    ImportPageState s;
    s.read(QStringLiteral(u"Typ;Name;Bezeichnung\nBSK;1;x\n"));
    s.select(2, P::Number);
    EXPECT_FALSE(s.card(1)->IsValid());
    EXPECT_FALSE(s.card(2)->IsValid());
    EXPECT_EQ(s.card(1)->ErrorMessage(),
              QStringLiteral(u"Diese Eigenschaft ist auch folgenden Spalten zugewiesen: Bezeichnung 1"));
    EXPECT_EQ(s.card(2)->ErrorTitle(), QStringLiteral(u"Eigenschaft mehrfach zugewiesen"));
    EXPECT_FALSE(s.vm->ReadyToImport());
    s.card(2)->setSelectedIndex(0);
    EXPECT_TRUE(s.card(1)->IsValid());
    EXPECT_TRUE(s.card(2)->IsValid());
    EXPECT_TRUE(s.vm->ReadyToImport());
}

TEST(ImportViewModelTest, PreviewWrapsAndSwitchingTheKindRebuildsTheCards)
{
    ImportPageState s;
    s.read(QStringLiteral(u"Typ;Name\nRM;1\nRM;2\n"));
    EXPECT_EQ(s.card(1)->SampleValue(), QStringLiteral("1"));
    EXPECT_FALSE(s.vm->ReadyToImport()); // actuators: RM is a sensor type
    s.vm->PreviousPreviewRow();
    EXPECT_EQ(s.vm->PreviewRowIndex(), 1);
    EXPECT_EQ(s.card(1)->SampleValue(), QStringLiteral("2"));
    s.vm->NextPreviewRow();
    EXPECT_EQ(s.vm->PreviewRowIndex(), 0);
    EXPECT_EQ(s.vm->PreviewRowLabel(), QStringLiteral(u"Vorschau Senke (Aktor) 1 / 2"));

    s.vm->setIsSensorsSelected(true);
    s.vm->setIsActuatorsSelected(false);
    EXPECT_EQ(s.card(0)->SelectedMapping()->Name(), QStringLiteral(u"Quellentyp (Sensortyp)"));
    EXPECT_TRUE(s.vm->ReadyToImport());
    EXPECT_EQ(s.vm->ImportingTitleLabel(), QStringLiteral(u"Importiere 2 Quellen (Sensoren):"));
    EXPECT_TRUE(runSync(s.vm->DoImport()));
    EXPECT_EQ(s.vm->ProgressValue(), 1.0);
    EXPECT_FALSE(s.vm->IsLoading());
    EXPECT_EQ(s.editor->model->elements->GetListOfSensors().size(), 2u);
    // Not ready (the flag went down with the start): nothing happens.
    EXPECT_FALSE(runSync(s.vm->DoImport()));
}

namespace {
// Gives one row and then fails, as a file that breaks off.
class BreakingImporter : public Importer
{
public:
    BreakingImporter() : Importer(nullptr, nullptr, nullptr, nullptr, nullptr) {}
    QStringList ImportFromStream(QIODevice&, std::vector<ImportCandidate>& target, bool) override
    {
        target.emplace_back(QStringList{u"BSK"_qs}, QStringList{u"Typ 1"_qs});
        throw FormatError(QStringLiteral("broken"));
    }
};
} // namespace

TEST(ImportViewModelTest, AReadThatFailsHalfwayShowsItsRowsButIsNeverReady)
{
    ImportPageState s;
    s.vm = std::make_unique<ImportViewModel>(s.editor->model->types, std::make_shared<BreakingImporter>(),
                                             s.editor->model->elements);
    s.read(QStringLiteral("x"));
    EXPECT_TRUE(s.vm->ErrorOccurred());
    EXPECT_TRUE(s.vm->FilePreviewVisible());
    EXPECT_EQ(s.vm->PreviewRowCount(), 1);
    EXPECT_FALSE(s.vm->ReadyToImport());

    // An empty file: the error state, no rows.
    ImportPageState empty;
    empty.read(QString());
    EXPECT_TRUE(empty.vm->ErrorOccurred());
    EXPECT_EQ(empty.vm->PreviewRowCount(), 0);
}

namespace {

// A file of the given size whose bytes count as read once asked for.
class LargeFile : public QIODevice
{
public:
    explicit LargeFile(qint64 size) : m_size(size) { open(QIODevice::ReadOnly); }
    qint64 size() const override { return m_size; }
    bool isSequential() const override { return false; }
    qint64 bytesAsked = 0;

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 n = std::min<qint64>(maxSize, m_size - pos());
        bytesAsked += n;
        std::fill(data, data + n, 'a');
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 m_size;
};

QByteArray noise()
{
    QRandomGenerator random(15);
    QByteArray bytes(64 * 1024, Qt::Uninitialized);
    for (char& b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

} // namespace

// A file above the limit is refused before a byte is read; random bytes are no list; both say so.
TEST(ImportViewModelTest, ATooLargeFileOrOneThatIsNoListGetsItsMessage)
{
    ImportPageState s;
    LargeFile large(Importer::kMaxFileSize + 1);
    runSync(s.vm->ImportFile(large));
    EXPECT_EQ(large.bytesAsked, 0);
    EXPECT_TRUE(s.vm->ErrorOccurred());
    EXPECT_EQ(s.vm->ErrorText(), QStringLiteral(u"Die Datei ist größer als 64 MiB und wird nicht gelesen: Eine Liste ist weit kleiner."));

    QByteArray bytes = noise();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    runSync(s.vm->ImportFile(buffer));
    EXPECT_TRUE(s.vm->ErrorOccurred());
    EXPECT_EQ(s.vm->PreviewRowCount(), 0);
    EXPECT_EQ(s.vm->ErrorText(), QStringLiteral(u"Die Datei ist keine Liste: Sie enthält keinen Text, aus dem eine CSV- oder TXT-Liste besteht."));

    // A list read afterwards clears the message.
    s.read(QStringLiteral("Typ;Nummer\nBSK;1\n"));
    EXPECT_FALSE(s.vm->ErrorOccurred());
    EXPECT_FALSE(s.vm->ErrorText());
}

TEST(ImportViewModelTest, AMatrixOfTheConnectionListImportsBack)
{
    ImportPageState s;
    auto& e = *s.editor;
    auto s1 = e.place(e.smoke, QVector2D(1, 1));
    auto s2 = e.place(e.smoke, QVector2D(2, 2));
    auto s3 = e.place(e.smoke, QVector2D(3, 3));
    auto a1 = e.place(e.damper, QVector2D(4, 4));
    auto a2 = e.place(e.damper, QVector2D(5, 5));
    std::static_pointer_cast<Sensor>(s3)->AddRelatedElements({a1});
    s.selectConnections();
    int asked = 0;
    ScopedConnection c = s.vm->NeedToValidateConnections.connect([&asked] { ++asked; });
    s.read(QStringLiteral("S\\A;1;2\r\n1;X;\r\n2;;X\r\n3;;\r\n;X;X\r\n"));
    EXPECT_EQ(asked, 1);
    const auto result = s.check();
    EXPECT_FALSE(result.HasProblems());
    EXPECT_EQ(s.vm->ConnectionSensorCount(), 4);
    EXPECT_EQ(s.vm->ConnectionActuatorCount(), 2);
    EXPECT_EQ(s.vm->ConnectionLinkCount(), 4);
    EXPECT_EQ(s.vm->SkippedEmptyLines(), 1);
    EXPECT_TRUE(s.vm->ReadyToImport());
    EXPECT_TRUE(runSync(s.vm->DoImport()));
    EXPECT_EQ(connectedNumbers(s1), std::set<QString>{u"1"_qs});
    EXPECT_EQ(connectedNumbers(s2), std::set<QString>{u"2"_qs});
    EXPECT_TRUE(connectedNumbers(s3).empty());

    ProjectModel::settle();
    s.vm.reset();
    s.editor->open(false);
    const auto sensors = s.editor->model->elements->GetListOfSensors();
    ASSERT_EQ(sensors.size(), 3u);
    EXPECT_EQ(connectedNumbers(sensors[0]), std::set<QString>{u"1"_qs});
    EXPECT_EQ(connectedNumbers(sensors[1]), std::set<QString>{u"2"_qs});
    EXPECT_TRUE(connectedNumbers(sensors[2]).empty());
}

TEST(ImportViewModelTest, ZeroesAndDashesAreNoMarks)
{
    EXPECT_TRUE(ImportViewModel::CheckConnection(u"X"_qs));
    EXPECT_TRUE(ImportViewModel::CheckConnection(u" ja "_qs));
    EXPECT_TRUE(ImportViewModel::CheckConnection(u"1"_qs));
    for (const QString& cell : {u"0"_qs, u"nein"_qs, u"n"_qs, u"-"_qs, u"n/a"_qs, u"ab/cd"_qs, u""_qs, u"  "_qs})
        EXPECT_FALSE(ImportViewModel::CheckConnection(cell)) << cell.toStdString();
    EXPECT_FALSE(ImportViewModel::CheckConnection(std::nullopt));

    ImportPageState s;
    auto& e = *s.editor;
    auto s1 = e.place(e.smoke, QVector2D(1, 1));
    e.place(e.damper, QVector2D(4, 4));
    e.place(e.damper, QVector2D(5, 5));
    s.selectConnections();
    s.read(QStringLiteral("S\\A,1,2\n1,0,1\n"));
    s.check();
    EXPECT_TRUE(runSync(s.vm->DoImport()));
    EXPECT_EQ(connectedNumbers(s1), std::set<QString>{u"2"_qs});
}

TEST(ImportViewModelTest, ARejectedMatrixChangesNothing)
{
    ImportPageState s;
    auto& e = *s.editor;
    auto s1 = e.place(e.smoke, QVector2D(1, 1));
    auto a1 = e.place(e.damper, QVector2D(4, 4));
    std::static_pointer_cast<Sensor>(s1)->AddRelatedElements({a1});
    e.place(e.damper, QVector2D(5, 5))->setNumber(QStringLiteral("1"));
    s.selectConnections();

    // A trailing delimiter gives an empty actuator name, reported missing; a duplicate actuator number too.
    s.read(QStringLiteral("S\\A;1;\n1;;\n7;X;\n"));
    const auto result = s.check();
    EXPECT_EQ(result.Actuators.Missing, QStringList{QString()});
    EXPECT_EQ(result.Actuators.Duplicates, QStringList{u"1"_qs});
    EXPECT_EQ(result.Sensors.Missing, QStringList{u"7"_qs});
    EXPECT_FALSE(s.vm->ReadyToImport());
    EXPECT_FALSE(runSync(s.vm->DoImport()));
    EXPECT_EQ(connectedNumbers(s1), std::set<QString>{u"1"_qs});
}

TEST(ImportViewModelTest, ExportIdsNameTheElementsOfAMatrix)
{
    ImportPageState s;
    auto& e = *s.editor;
    auto s1 = e.place(e.smoke, QVector2D(1, 1));
    auto a1 = e.place(e.damper, QVector2D(4, 4));
    auto a2 = e.place(e.damper, QVector2D(5, 5));
    s.selectConnections();
    s.read(QStringLiteral("S\\A;%1;%2\n%3;;x\n").arg(a1->ExportId().toString(), a2->ExportId().toString(),
                                                     s1->ExportId().toString()));
    EXPECT_FALSE(s.check().HasProblems());
    EXPECT_TRUE(runSync(s.vm->DoImport()));
    EXPECT_TRUE(s.vm->MatchByExportId());
    EXPECT_EQ(connectedNumbers(s1), std::set<QString>{a2->Number().value_or(QString())});
}

// The check of a file finds each choice's card directly: the cards it looks at grow with the columns, not with their
// square, and every duplicate is still marked.
TEST(ImportViewModelTest, TheCheckOfAWideFileLooksAtEachCardOnce)
{
    ImportPageState s;
    constexpr int kColumns = 150;
    QStringList headers{QStringLiteral("Typ")};
    QStringList cells{QStringLiteral("BSK")};
    for (int i = 1; i < kColumns; ++i) {
        headers.append(QStringLiteral("Name %1").arg(i));
        cells.append(QString::number(i));
    }
    s.read(headers.join(u';') + u'\n' + cells.join(u';') + u'\n');
    ASSERT_EQ(s.vm->ColumnCards().Count(), kColumns);
    for (int i = 1; i < kColumns; ++i)
        s.select(i, P::Number);

    const std::int64_t before = s.vm->CardsLookedAt();
    s.vm->ValidateFile();
    EXPECT_LE(s.vm->CardsLookedAt() - before, kColumns);
    EXPECT_FALSE(s.card(1)->IsValid());
    EXPECT_FALSE(s.card(kColumns - 1)->IsValid());
    EXPECT_FALSE(s.vm->ReadyToImport());
}

namespace {

enum class Kind { Sensors, Actuators, Connections };

// What the page shows for a file that cannot be imported: the reading's reason, why the import cannot start, or the
// message of a column card; empty when nothing says why.
QString whyNot(ImportViewModel& vm)
{
    if (vm.ErrorOccurred())
        return vm.ErrorText().value_or(QStringLiteral("<general notice>"));
    if (vm.NotReadyReason())
        return *vm.NotReadyReason();
    for (int i = 0; i < vm.ColumnCards().Count(); ++i) {
        if (!vm.ColumnCards()[i]->IsValid())
            return vm.ColumnCards()[i]->ErrorMessage();
    }
    return QString();
}

} // namespace

TEST(ImportViewModelTest, EveryListThatCannotBeImportedSaysWhy)
{
    const QString typeColumn = Resources::Text(u"ImportViewModel_NoTypeColumn");
    const struct Case
    {
        const char* name;
        Kind kind;
        QByteArray bytes;
        QString reason; // the start of what the page shows
        qint64 size = 0; // a file of this size instead of the bytes
    } cases[] = {
        {"empty file", Kind::Sensors, "", Resources::Text(u"ImportViewModel_EmptyFile")},
        {"empty file", Kind::Connections, "", Resources::Text(u"ImportViewModel_EmptyFile")},
        {"blank lines", Kind::Actuators, "\r\n\r\n\n", Resources::Text(u"ImportViewModel_EmptyFile")},
        {"byte-order mark only", Kind::Connections, "\xEF\xBB\xBF", Resources::Text(u"ImportViewModel_EmptyFile")},
        {"only a header", Kind::Sensors, "Typ;Nummer\r\n", Resources::Text(u"ImportViewModel_NoRows")},
        {"only a header", Kind::Actuators, "Typ;Nummer", Resources::Text(u"ImportViewModel_NoRows")},
        {"only a header", Kind::Connections, "S\\A;1;2\r\n", Resources::Text(u"ImportViewModel_NoRows")},
        {"rows of delimiters", Kind::Sensors, "Typ;Nummer\r\n;\r\n ; \r\n", Resources::Text(u"ImportViewModel_NoRows")},
        {"rows of delimiters", Kind::Connections, "S\\A;1\r\n;\r\n", Resources::Text(u"ImportViewModel_NoRows")},
        {"wrong delimiter", Kind::Sensors, "Typ|Nummer\r\nRM|1\r\n",
         CommonStringFormatters::FormatComposite(typeColumn, {Resources::Text(u"ImportViewModel_SensorType")})},
        {"wrong delimiter", Kind::Actuators, "Typ|Nummer\r\nBSK|1\r\n",
         CommonStringFormatters::FormatComposite(typeColumn, {Resources::Text(u"ImportViewModel_ActuatorType")})},
        {"wrong delimiter", Kind::Connections, "S\\A|1\r\n1|X\r\n",
         Resources::Text(u"ImportPage_SensorsMissingPrefix") + QStringLiteral(" 1|X")},
        {"no matching columns", Kind::Sensors, "Farbe;Gewicht\r\nrot;3\r\n",
         CommonStringFormatters::FormatComposite(typeColumn, {Resources::Text(u"ImportViewModel_SensorType")})},
        {"no type column", Kind::Actuators, "Name;Lage\r\n1;Flur\r\n",
         CommonStringFormatters::FormatComposite(typeColumn, {Resources::Text(u"ImportViewModel_ActuatorType")})},
        {"no matching names", Kind::Connections, "Farbe;Gewicht\r\nrot;3\r\n",
         Resources::Text(u"ImportPage_SensorsMissingPrefix") + QStringLiteral(" rot\n")
             + Resources::Text(u"ImportPage_ActuatorsMissingPrefix") + QStringLiteral(" Gewicht")},
        {"a name twice in the project", Kind::Connections, "S\\A;1\r\n2;X\r\n",
         Resources::Text(u"ImportPage_SensorsDuplicatePrefix") + QStringLiteral(" 2")},
        {"unknown types", Kind::Sensors, "Typ;Nummer\r\nBSK;1\r\n",
         Resources::Text(u"ImportViewModel_InvalidSensorTypesPrefix") + QStringLiteral("BSK")},
        {"unknown types", Kind::Actuators, "Typ;Nummer\r\nRM;1\r\n",
         Resources::Text(u"ImportViewModel_InvalidActuatorTypesPrefix") + QStringLiteral("RM")},
        {"binary garbage", Kind::Sensors, noise(), Resources::Text(u"ImportViewModel_NotAList")},
        {"binary garbage", Kind::Connections, noise(), Resources::Text(u"ImportViewModel_NotAList")},
        {"too large", Kind::Actuators, {}, Resources::Text(u"ImportViewModel_FileTooLarge"), Importer::kMaxFileSize + 1},
        {"too large", Kind::Connections, {}, Resources::Text(u"ImportViewModel_FileTooLarge"), Importer::kMaxFileSize + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportPageState s;
        auto& e = *s.editor;
        e.place(e.smoke, QVector2D(1, 1));
        e.place(e.smoke, QVector2D(2, 2));
        e.place(e.smoke, QVector2D(3, 3))->setNumber(QStringLiteral("2"));
        e.place(e.damper, QVector2D(4, 4));
        if (c.kind == Kind::Sensors) {
            s.vm->setIsSensorsSelected(true);
            s.vm->setIsActuatorsSelected(false);
        } else if (c.kind == Kind::Connections) {
            s.selectConnections();
        }
        if (c.size > 0) {
            LargeFile large(c.size);
            runSync(s.vm->ImportFile(large));
        } else {
            QByteArray bytes = c.bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            runSync(s.vm->ImportFile(buffer));
            s.vm->ValidateFile();
        }
        if (c.kind == Kind::Connections && s.vm->PreviewRowCount() > 0)
            s.check();
        EXPECT_FALSE(s.vm->ReadyToImport());
        EXPECT_EQ(whyNot(*s.vm), c.reason);
    }
}

// Comments exchange files: written from a real project and opened by openssl and jq, read back, refused when
// they do not fit, and merged into the same project elsewhere.
#include "common/FakePolicies.h"
#include "common/LanguageScope.h"
#include "common/TestSupport.h"
#include "data/model/ElementModelTestSupport.h"
#include "data/service/ImportExportComments.h"
#include "data/service/ProjectModelFixture.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <sqlite3.h>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

const QString kKey = QStringLiteral("0123456789abcdef0123456789abcdef#fedcba9876543210");

// A clock that moves on by a second each time it is read: times taken twice differ.
class TickingClock final : public IClock
{
public:
    mutable qint64 ticks = DateTime(2025, 6, 2, 10, 0, 0, 0, DateTimeKind::Local).ticks();
    DateTime utcNow() const override { return DateTime(ticks += DateTime::TicksPerSecond, DateTimeKind::Utc); }
    DateTime now() const override { return DateTime(ticks += DateTime::TicksPerSecond, DateTimeKind::Local); }
    DateTimeOffset offsetNow() const override { return DateTimeOffset(ticks += DateTime::TicksPerSecond, 0); }
};

// Runs a program over the bytes; its standard output.
QByteArray client(const QString& program, const QStringList& arguments, const QByteArray& input)
{
    QProcess p;
    p.start(program, arguments);
    EXPECT_TRUE(p.waitForStarted(30000)) << program.toStdString() << " missing: scripts/install-deps installs it";
    p.write(input);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

QStringList opensslArguments(bool decrypt)
{
    const QStringList pieces = kKey.split(u'#');
    QStringList a{QStringLiteral("enc"), decrypt ? QStringLiteral("-d") : QStringLiteral("-e"),
                  QStringLiteral("-aes-256-cbc"), QStringLiteral("-K"), QString::fromLatin1(pieces[0].toUtf8().toHex()),
                  QStringLiteral("-iv"), QString::fromLatin1(pieces[1].toUtf8().toHex())};
    return a;
}

// An open project with a floor, a sensor type and the exchange over its real repositories.
struct Exchanged
{
    QTemporaryDir dir;
    ProjectModel model;
    std::shared_ptr<Floor> floor;
    std::shared_ptr<Sensortype> smoke = sensorType();
    NText key = kKey;
    // Runs where the exchange takes its key: in the step that decrypts.
    std::function<void()> onKey;
    std::shared_ptr<IClock> clock = std::make_shared<TickingClock>();
    std::shared_ptr<FakePolicies> policies = std::make_shared<FakePolicies>();

    explicit Exchanged(const QString& name = QStringLiteral("A.vanrik")) : model(dir.filePath(name))
    {
        model.initialize(true);
        floor = model.restore(true);
        runSync(model.types->InsertSensorType(smoke));
    }

    // With unit, the import writes as the program's does: one unit of the project file.
    bool unit = false;
    std::shared_ptr<ImportExportComments> exchange()
    {
        return std::make_shared<ImportExportComments>(model.comments, model.elements, model.project, model.logger,
                                                      [this] {
                                                          if (onKey)
                                                              onKey();
                                                          return key;
                                                      },
                                                      policies, model.analytics, clock,
                                                      unit ? model.db : nullptr, unit ? realDelay() : nullptr);
    }

    QString projectId() const { return model.project->Project()->ProjectID().toString(); }

    std::shared_ptr<Sensor> place(const QString& number)
    {
        auto e = std::make_shared<Sensor>(smoke);
        e->setNumber(number);
        e->SetPosition(floor, QVector2D(10, 10), model.zones.get());
        runSync(model.elements->AddElement(e, true, true));
        return e;
    }

    CommentPtr comment(const QString& text, const std::shared_ptr<PlanElement>& owner)
    {
        auto c = std::make_shared<Comment>(text, *model.clock);
        c->setType(owner ? CommentType::Element : CommentType::General);
        c->setElementId(owner ? *owner->PlanElementId() : 0);
        return runSync(model.comments->AddComment(c));
    }

    QByteArray save()
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        runSync(exchange()->SaveFile(buffer));
        EXPECT_TRUE(buffer.isOpen());
        return bytes;
    }

    ImportResult load(QByteArray bytes, bool preview = false, std::function<void(double)> progress = {})
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        const ImportResult r = runSync(exchange()->LoadFile(buffer, preview, std::move(progress)));
        EXPECT_TRUE(buffer.isOpen());
        ProjectModel::settle();
        return r;
    }

    // The file around a hand-written body.
    QByteArray file(const QByteArray& json, const QByteArray& header = "vanrik-comment;version=0\n")
    {
        return header + exchange()->CreateAES().Encrypt(json);
    }

    QByteArray body(const QByteArray& comments, const QByteArray& elements = "null")
    {
        return "{\"version\":0,\"projectId\":\"" + projectId().toUtf8() + "\",\"comments\":" + comments
               + ",\"elements\":" + elements + "}";
    }

    // What the project file holds of comments and elements, as the sqlite3 client reads it.
    QByteArray rows()
    {
        ProjectModel::settle();
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), model.db->Path(),
                                            QStringLiteral("SELECT * FROM Comments ORDER BY Id; SELECT * FROM PlanElements ORDER BY Id;")});
        EXPECT_TRUE(p.waitForFinished(30000));
        return p.readAllStandardOutput();
    }
};

QByteArray commentJson(const QString& id, int type, qint64 owner, const QByteArray& message = "Hallo",
                       const QByteArray& tokens = "null")
{
    return "{\"id\":\"" + id.toUtf8() + "\",\"type\":" + QByteArray::number(type) + ",\"elementId\":"
           + QByteArray::number(owner) + ",\"isChecked\":false,\"message\":\"" + message
           + "\",\"created\":\"2025-05-01T09:00:00\",\"userMail\":\"a@b.de\",\"tokens\":" + tokens + "}";
}

QByteArray recordJson(qint64 id, const QByteArray& detailsTime, const QByteArray& wiringTime, int wiring = 2,
                      const QByteArray& koppelpunkt = "\"K7\"")
{
    return "{\"elementId\":" + QByteArray::number(id) + ",\"connectedByWiringTyp\":" + QByteArray::number(wiring)
           + ",\"connectedBy\":1,\"locationKoppler\":\"Keller\",\"kopplerPositionInRoom\":3,\"kopplerISP\":null,"
             "\"kopplerSteuergruppe\":null,\"koppelpunkt\":" + koppelpunkt + ",\"connectionDetailsUpdated\":" + detailsTime
           + ",\"connectionDetailsAuthor\":\"fremd@b.de\",\"connectedByWiringTypUpdated\":" + wiringTime
           + ",\"connectedByWiringTypAuthor\":\"fremd@b.de\"}";
}

} // namespace

TEST(ImportExportCommentsTest, TheWrittenFileIsTheHeaderAndAnAesBodyThatOpensslAndJqRead)
{
    Exchanged a;
    auto sensor = a.place(QStringLiteral("1"));
    sensor->setKoppelpunkt(QStringLiteral("K1"));
    auto c = a.comment(QStringLiteral("Melder fehlt"), sensor);
    c->setDeletable(true);
    a.comment(QStringLiteral("Projekt"), nullptr);

    const QByteArray bytes = a.save();
    EXPECT_EQ(bytes.left(25), QByteArray("vanrik-comment;version=0\n"));
    EXPECT_EQ((bytes.size() - 25) % 16, 0);
    EXPECT_FALSE(bytes.contains("Melder")) << "the body is encrypted";
    const QByteArray json = client(QStringLiteral("openssl"), opensslArguments(true), bytes.mid(25));
    EXPECT_FALSE(json.contains('\n')) << "compact JSON";
    EXPECT_EQ(client(QStringLiteral("jq"), {QStringLiteral("-c"), QStringLiteral("keys_unsorted")}, json).trimmed(),
              QByteArray("[\"version\",\"projectId\",\"comments\",\"elements\"]"));
    EXPECT_EQ(client(QStringLiteral("jq"), {QStringLiteral("-r"), QStringLiteral(".projectId")}, json).trimmed(),
              a.projectId().toUtf8());
    EXPECT_EQ(client(QStringLiteral("jq"), {QStringLiteral("-c"), QStringLiteral("[.comments[].message] | sort")}, json).trimmed(),
              QByteArray("[\"Melder fehlt\",\"Projekt\"]"));
    EXPECT_EQ(client(QStringLiteral("jq"), {QStringLiteral("-c"), QStringLiteral(".elements[0] | [.elementId, .koppelpunkt]")}, json)
                  .trimmed(),
              "[" + QByteArray::number(*sensor->PlanElementId()) + ",\"K1\"]");
    // Once exported, no comment is deletable until the project is opened again.
    for (const CommentPtr& comment : runSync(a.model.comments->LoadAllComments()))
        EXPECT_FALSE(comment->Deletable());
    EXPECT_TRUE(a.model.analytics->events.contains(QStringLiteral("ExportComments")));

    // Read back into its own project: everything is known already.
    const QByteArray before = a.rows();
    EXPECT_EQ(a.load(bytes, true), ImportResult{});
    EXPECT_EQ(a.load(bytes), ImportResult{});
    EXPECT_EQ(a.rows(), before);

    // With usage statistics switched off by the administrator, nothing is recorded.
    a.policies->telemetry = false;
    const qsizetype events = a.model.analytics->events.size();
    a.load(a.save());
    EXPECT_EQ(a.model.analytics->events.size(), events);
}

TEST(ImportExportCommentsTest, AFileThatOpensslEncryptedImportsItsCommentAndWiring)
{
    Exchanged a;
    auto sensor = a.place(QStringLiteral("1"));
    const QString id = QStringLiteral("6f1c2a4e-0d3b-4c5a-9e8f-112233445566");
    const qint64 elementId = *sensor->PlanElementId();
    const QByteArray json = a.body("[" + commentJson(id, 0, elementId) + "]",
                                   "[" + recordJson(elementId, "null", "\"2025-05-02T10:00:00\"", 2) + "]");
    const QByteArray bytes = "vanrik-comment;version=0\n" + client(QStringLiteral("openssl"), opensslArguments(false), json);

    EXPECT_EQ(a.load(bytes, true), (ImportResult{false, std::nullopt, 1, 1, 0, {}}));
    EXPECT_EQ(sensor->ConnectedByWiringTyp(), WiringType::NotSpecified) << "a preview changes nothing";
    EXPECT_EQ(a.load(bytes), (ImportResult{false, std::nullopt, 1, 1, 0, {}}));
    ASSERT_TRUE(runSync(a.model.comments->Exists(id)));
    const auto comments = runSync(a.model.comments->LoadComments(elementId, CommentType::Element));
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_TRUE(comments[0]->Imported().has_value());
    EXPECT_EQ(comments[0]->Message(), QStringLiteral("Hallo"));
    EXPECT_EQ(sensor->ConnectedByWiringTyp(), WiringType::UEW2);
    EXPECT_EQ(sensor->ConnectedByWiringTypUpdated()->ticks(), DateTime(2025, 5, 2, 10, 0, 0, 0, DateTimeKind::Unspecified).ticks());
    EXPECT_EQ(sensor->ConnectedByWiringTypAuthor(), QStringLiteral("fremd@b.de"));
    EXPECT_FALSE(sensor->Koppelpunkt().has_value()) << "no details time: the details stay";
    const QStringList events = a.model.analytics->events;
    EXPECT_EQ(events.count(QStringLiteral("ImportCommentsStart")), 2);
    EXPECT_EQ(events.count(QStringLiteral("ImportCommentsSuccess")), 2);

    // Imported again: nothing is new.
    EXPECT_EQ(a.load(bytes), ImportResult{});
}

TEST(ImportExportCommentsTest, FilesThatDoNotFitChangeNothing)
{
    Exchanged a;
    auto sensor = a.place(QStringLiteral("1"));
    const qint64 elementId = *sensor->PlanElementId();
    a.comment(QStringLiteral("vorhanden"), sensor);
    const QByteArray good = a.body("[" + commentJson(QStringLiteral("6f1c2a4e-0d3b-4c5a-9e8f-112233445566"), 0, elementId) + "]");
    const QString invalid = QStringLiteral("Datei ist ungültig.");
    const QString prefix = QStringLiteral("Es ist ein Fehler aufgetreten: ");
    const QString otherKey = QStringLiteral("ffffffffffffffffffffffffffffffff#0000000000000000");

    struct Case
    {
        const char* name;
        std::function<QByteArray(Exchanged&)> file;
        QString message; // the start of the message
        NText key = kKey;
    };
    const std::vector<Case> cases = {
        {"header version=1", [&](Exchanged& p) { return p.file(good, "vanrik-comment;version=1\n"); }, invalid},
        {"header with CR", [&](Exchanged& p) { return p.file(good, "vanrik-comment;version=0\r\n"); }, invalid},
        {"no header", [&](Exchanged& p) { return p.file(good).mid(25); }, invalid},
        {"another project",
         [&](Exchanged& p) {
             QByteArray other = good;
             return p.file(other.replace(p.projectId().toUtf8(), "00000000-0000-4000-8000-000000000001"));
         },
         QStringLiteral("Diese Datei passt nicht zu diesem Projekt.")},
        {"key abc", [&](Exchanged& p) { return p.file(good); }, prefix + QStringLiteral("InvalidOperationError: Comments-Import/Export-Key is not set correctly."),
         QStringLiteral("abc")},
        {"key with a third piece", [&](Exchanged& p) { return p.file(good); },
         prefix + QStringLiteral("InvalidOperationError: Comments-Import/Export-Key is not set correctly."), kKey + QStringLiteral("#x")},
        {"no key", [&](Exchanged& p) { return p.file(good); }, prefix + QStringLiteral("InvalidOperationError: Comments-Import/Export-Key is not set correctly."),
         std::nullopt},
        // A body that does not decrypt or parse is told with the kind and the words of the cipher's or the parser's failure.
        {"wrong key", [&](Exchanged& p) { return p.file(good); }, prefix + QStringLiteral("CryptographicError: Padding is invalid"), otherKey},
        {"truncated ciphertext", [&](Exchanged& p) { return p.file(good).chopped(5); },
         prefix + QStringLiteral("CryptographicError: The input data is not a complete block.")},
        {"cut at a block", [&](Exchanged& p) { return p.file(good).left(25 + 32); }, prefix + QStringLiteral("CryptographicError: Padding is invalid")},
        {"header only", [&](Exchanged& p) { return p.file(good).left(25); }, invalid},
        {"empty body", [&](Exchanged& p) { return p.file(QByteArray()); }, invalid},
        {"non-JSON body", [&](Exchanged& p) { return p.file("Kommentare"); }, prefix + QStringLiteral("FormatError: syntax error")},
        {"null body", [&](Exchanged& p) { return p.file("null"); }, invalid},
        {"version 1 in the body",
         [&](Exchanged& p) { return p.file(QByteArray(good).replace("\"version\":0", "\"version\":1")); }, invalid},
        {"comment id not a GUID",
         [&](Exchanged& p) { return p.file(p.body("[" + commentJson(QStringLiteral("../x"), 0, elementId) + "]")); }, invalid},
        {"comment id blank", [&](Exchanged& p) { return p.file(p.body("[" + commentJson(QStringLiteral("  "), 0, elementId) + "]")); },
         invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = c.file(a);
        a.key = c.key;
        const QByteArray before = a.rows();
        for (bool preview : {true, false}) {
            const ImportResult r = a.load(bytes, preview);
            EXPECT_TRUE(r.ErrorOccurred);
            EXPECT_TRUE(r.ErrorMessage && r.ErrorMessage->startsWith(c.message)) << r.ErrorMessage.value_or(QString()).toStdString();
            EXPECT_EQ(r.NumberOfCommentsLoaded + r.NumberOfConnectedByUpdates + r.NumberOfConnectedByWiringUpdates, 0);
        }
        EXPECT_EQ(a.rows(), before);
        a.key = kKey;
    }
    bool causeLogged = false;
    for (const auto& e : a.model.logger->entries())
        causeLogged = causeLogged || e.error.contains(QStringLiteral("Padding is invalid"));
    EXPECT_TRUE(causeLogged);

    // The data library's texts follow the language.
    {
        LanguageScope english(QLocale::English);
        EXPECT_EQ(a.load(a.file(good, "vanrik-comment;version=1\n")).ErrorMessage, QStringLiteral("File is invalid."));
        EXPECT_EQ(a.load(a.file(good).chopped(5)).ErrorMessage,
                  QStringLiteral("An error occurred: CryptographicError: The input data is not a complete block."));
    }
    // Larger than any comments file: refused unread.
    {
        QByteArray huge(ImportExportComments::kMaxFileSize + 1, 'x');
        huge.replace(0, 25, "vanrik-comment;version=0\n");
        EXPECT_EQ(a.load(huge).ErrorMessage, invalid);
    }
    // Writing with a bad key fails to the caller and writes nothing.
    a.key = QStringLiteral("abc");
    QByteArray written;
    QBuffer buffer(&written);
    buffer.open(QIODevice::WriteOnly);
    try {
        runSync(a.exchange()->SaveFile(buffer));
        ADD_FAILURE() << "no error";
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Comments-Import/Export-Key is not set correctly."));
    }
    EXPECT_TRUE(written.isEmpty());
    for (const QString& piece : kKey.split(u'#'))
        EXPECT_FALSE(a.model.logger->contains(piece)) << "the key is never logged";
}

// A newer installation's numbers: a comment type that names no owner kind, a wiring type beyond the known ones. The
// rest of the file comes in; the values are not taken over and the result names their elements.
TEST(ImportExportCommentsTest, UnknownNumbersAreLeftOutAndTheRestImports)
{
    Exchanged a;
    auto first = a.place(QStringLiteral("1"));
    auto second = a.place(QStringLiteral("2"));
    const qint64 firstId = *first->PlanElementId();
    const qint64 secondId = *second->PlanElementId();
    const QString known = QStringLiteral("11111111-0d3b-4c5a-9e8f-112233445566");
    const QString newer = QStringLiteral("22222222-0d3b-4c5a-9e8f-112233445566");
    const QByteArray time = "\"2025-05-02T10:00:00\"";
    const QByteArray bytes = a.file(a.body(
        "[" + commentJson(known, 0, firstId) + "," + commentJson(newer, 9, firstId) + "]",
        "[" + recordJson(firstId, time, time, 7) + "," + recordJson(secondId, "null", time, 3) + "]"));

    for (bool preview : {true, false}) {
        SCOPED_TRACE(preview ? "preview" : "import");
        const ImportResult r = a.load(bytes, preview);
        EXPECT_FALSE(r.ErrorOccurred) << r.ErrorMessage.value_or(QString()).toStdString();
        EXPECT_EQ(r.NumberOfCommentsLoaded, 1);
        // The first element's details are known values and come in; only its wiring type stays.
        EXPECT_EQ(r.NumberOfConnectedByUpdates, 1);
        EXPECT_EQ(r.NumberOfConnectedByWiringUpdates, 1);
        EXPECT_EQ(r.ElementsWithUnknownValues, QStringList{first->Name()});
    }
    EXPECT_TRUE(runSync(a.model.comments->Exists(known)));
    EXPECT_FALSE(runSync(a.model.comments->Exists(newer)));
    EXPECT_EQ(first->ConnectedByWiringTyp(), WiringType::NotSpecified);
    EXPECT_EQ(first->Koppelpunkt(), NText(QStringLiteral("K7")));
    EXPECT_EQ(second->ConnectedByWiringTyp(), WiringType::UEW3);
}

TEST(ImportExportCommentsTest, CommentsWhoseOwnerIsMissingOrWhoseTokensDoNotFit)
{
    Exchanged a;
    auto sensor = a.place(QStringLiteral("1"));
    const qint64 elementId = *sensor->PlanElementId();
    const QString lost = QStringLiteral("11111111-0d3b-4c5a-9e8f-112233445566");
    const QString tokened = QStringLiteral("22222222-0d3b-4c5a-9e8f-112233445566");
    // "Hallo": a token at 0..2 fits, one at 3..9 runs past the message, one at 1..4 overlaps the first.
    const QByteArray tokens =
        "[{\"id\":\"33333333-0d3b-4c5a-9e8f-112233445566\",\"displayText\":\"Ha\",\"floorId\":1,\"storageCoordinate\":null,\"start\":0,\"end\":2},"
        "{\"id\":\"44444444-0d3b-4c5a-9e8f-112233445566\",\"displayText\":\"x\",\"floorId\":1,\"storageCoordinate\":null,\"start\":3,\"end\":9},"
        "{\"id\":\"55555555-0d3b-4c5a-9e8f-112233445566\",\"displayText\":\"y\",\"floorId\":1,\"storageCoordinate\":null,\"start\":1,\"end\":4}]";
    const QByteArray bytes =
        a.file(a.body("[" + commentJson(lost, 0, elementId + 40) + "," + commentJson(tokened, 0, elementId, "Hallo", tokens) + "]"));

    EXPECT_EQ(a.load(bytes, true).NumberOfCommentsLoaded, 1) << "only the comment whose owner exists";
    EXPECT_EQ(a.load(bytes).NumberOfCommentsLoaded, 1);
    EXPECT_FALSE(runSync(a.model.comments->Exists(lost)));
    const auto stored = runSync(a.model.comments->LoadComments(elementId, CommentType::Element));
    ASSERT_EQ(stored.size(), 1u);
    ASSERT_TRUE(stored[0]->Tokens());
    ASSERT_EQ(stored[0]->Tokens()->size(), 1u);
    EXPECT_EQ(stored[0]->Tokens()->front().DisplayText(), QStringLiteral("Ha"));
}

TEST(ImportExportCommentsTest, MergingIntoTheSameProjectElsewhere)
{
    Exchanged a;
    auto s1 = a.place(QStringLiteral("1"));
    auto s2 = a.place(QStringLiteral("2"));
    auto s3 = a.place(QStringLiteral("3"));
    const qint64 id1 = *s1->PlanElementId(), id2 = *s2->PlanElementId(), id3 = *s3->PlanElementId();
    auto known = a.comment(QStringLiteral("eigener Text"), s1);
    known->setIsChecked(true);
    // s1 was last changed at 09:00: details and wiring.
    const DateTime nine(2025, 5, 2, 9, 0, 0, 0, DateTimeKind::Local);
    for (const auto& s : {s1, s2}) {
        s->setConnectionDetailsUpdated(nine);
        s->setConnectedByWiringTypUpdated(nine);
    }
    const QString n1 = QStringLiteral("aaaaaaaa-0d3b-4c5a-9e8f-112233445566");
    const QString n2 = QStringLiteral("bbbbbbbb-0d3b-4c5a-9e8f-112233445566");
    const QByteArray comments = "[" + commentJson(*known->Id(), 0, id1, "fremder Text") + "," + commentJson(n1, 0, id1)
                                + "," + commentJson(n2, 3, 0) + "," + commentJson(n1, 0, id1) + "]";
    const QByteArray records = "["
                               // s1: the same times: nothing is newer.
                               + recordJson(id1, "\"2025-05-02T09:00:00+02:00\"", "\"2025-05-02T09:00:00\"") + ","
                               // s2: newer details, older wiring.
                               + recordJson(id2, "\"2025-05-02T11:00:00\"", "\"2025-05-01T11:00:00\"") + ","
                               // s3: no details time (whatever its values), a wiring time.
                               + recordJson(id3, "null", "\"2025-05-02T11:00:00\"", 3, "\"nie\"") + ","
                               // No such element.
                               + recordJson(id3 + 100, "\"2025-05-02T11:00:00\"", "\"2025-05-02T11:00:00\"") + "]";
    const QByteArray bytes = a.file(a.body(comments, records));

    EXPECT_EQ(a.load(bytes, true), (ImportResult{false, std::nullopt, 2, 1, 1, {}}));
    EXPECT_EQ(a.load(bytes), (ImportResult{false, std::nullopt, 2, 1, 1, {}}));

    EXPECT_EQ(known->Message(), QStringLiteral("eigener Text"));
    EXPECT_TRUE(known->IsChecked());
    const auto all = runSync(a.model.comments->LoadAllComments());
    std::optional<qint64> importedAt;
    int imported = 0;
    for (const CommentPtr& c : all) {
        if (!c->Imported())
            continue;
        ++imported;
        if (importedAt) {
            EXPECT_EQ(c->Imported()->ticks(), *importedAt) << "one import, one time";
        }
        importedAt = c->Imported()->ticks();
    }
    EXPECT_EQ(imported, 2);

    EXPECT_FALSE(s1->Koppelpunkt().has_value());
    EXPECT_EQ(s1->ConnectedByWiringTyp(), WiringType::NotSpecified);
    EXPECT_EQ(s2->Koppelpunkt(), QStringLiteral("K7"));
    EXPECT_EQ(s2->ConnectedBy(), ConnectionType::KOPPLER);
    EXPECT_EQ(s2->KopplerPositionInRoom(), PositionInRoom::InMachine);
    EXPECT_EQ(s2->ConnectionDetailsAuthor(), QStringLiteral("fremd@b.de"));
    EXPECT_EQ(s2->ConnectionDetailsUpdated()->ticks(), DateTime(2025, 5, 2, 11, 0, 0, 0, DateTimeKind::Unspecified).ticks());
    EXPECT_EQ(s2->ConnectedByWiringTyp(), WiringType::NotSpecified);
    EXPECT_EQ(s2->ConnectedByWiringTypUpdated()->ticks(), nine.ticks());
    EXPECT_FALSE(s3->Koppelpunkt().has_value());
    EXPECT_EQ(s3->ConnectedByWiringTyp(), WiringType::UEW3);

    // What was written through is what the project file holds when it is opened again.
    const QByteArray rows = a.rows();
    EXPECT_TRUE(rows.contains("K7"));
    EXPECT_TRUE(rows.contains(n1.toUtf8()));
    EXPECT_TRUE(rows.contains(n2.toUtf8()));

    // A second import completes nothing more.
    EXPECT_EQ(a.load(bytes), ImportResult{});
    EXPECT_EQ(a.rows(), rows);
}

namespace {

int countCommits(void* commits)
{
    ++*static_cast<int*>(commits);
    return 0;
}

} // namespace

// Thousands of comments and element details go to the file in one commit, with progress on the way; a write that
// fails (a trigger of the file stands in for a full disk) leaves file and project as they were.
TEST(ImportExportCommentsTest, AnImportIsOneCommitAllOrNothing)
{
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing);
        Exchanged a;
        a.unit = true;
        auto sensor = a.place(QStringLiteral("1"));
        const qint64 elementId = *sensor->PlanElementId();
        QByteArray comments = "[";
        const int count = 1500;
        for (int i = 0; i < count; ++i) {
            const QString id = QStringLiteral("6f1c2a4e-0d3b-4c5a-9e8f-%1").arg(i, 12, 10, QLatin1Char('0'));
            comments += (i ? "," : "") + commentJson(id, 0, elementId, "Kommentar " + QByteArray::number(i));
        }
        comments += "]";
        const QByteArray file = a.file(a.body(comments, "[" + recordJson(elementId, "\"2025-05-02T10:00:00\"",
                                                                         "\"2025-05-02T10:00:00\"") + "]"));
        if (failing)
            a.model.db->ExecuteQueryRaw(QStringLiteral("CREATE TRIGGER stand_in BEFORE INSERT ON Comments "
                                                       "WHEN NEW.Message = 'Kommentar 1400' "
                                                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
        const QByteArray before = a.rows();
        const std::size_t commentsBefore = runSync(a.model.comments->LoadAllComments()).size();
        int commits = 0;
        sqlite3_commit_hook(a.model.db->connectionHandle(), &countCommits, &commits);
        std::vector<double> progress;
        const ImportResult r = a.load(file, false, [&](double v) { progress.push_back(v); });
        sqlite3_commit_hook(a.model.db->connectionHandle(), nullptr, nullptr);
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ(progress.front(), 0.0);
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
        if (failing) {
            EXPECT_TRUE(r.ErrorOccurred);
            EXPECT_EQ(commits, 0);
            EXPECT_EQ(a.rows(), before);
            EXPECT_EQ(runSync(a.model.comments->LoadAllComments()).size(), commentsBefore);
            EXPECT_FALSE(sensor->Koppelpunkt().has_value());
            EXPECT_FALSE(sensor->ConnectionDetailsUpdated().has_value());
        } else {
            EXPECT_FALSE(r.ErrorOccurred);
            EXPECT_EQ(r.NumberOfCommentsLoaded, count);
            EXPECT_EQ(r.NumberOfConnectedByUpdates, 1);
            EXPECT_EQ(commits, 1);
            EXPECT_EQ(progress.back(), 1.0);
            EXPECT_EQ(sensor->Koppelpunkt(), QStringLiteral("K7"));
            EXPECT_EQ(runSync(a.model.comments->LoadAllComments()).size(), commentsBefore + std::size_t(count));
        }
        // The file takes the next write.
        sensor->setKoppelpunkt(QStringLiteral("K9"));
        ProjectModel::settle();
        EXPECT_TRUE(a.rows().contains("K9"));
    }
}

// A preview only reads: the project file sees no commit and no change, however much the file would bring. The
// file's body is decrypted on a worker while the caller's thread goes on; the import then writes its one unit.
TEST(ImportExportCommentsTest, APreviewDecryptsOnAWorkerAndWritesNothing)
{
    Exchanged a;
    a.unit = true;
    auto sensor = a.place(QStringLiteral("1"));
    const qint64 elementId = *sensor->PlanElementId();
    a.comment(QStringLiteral("Schon da"), sensor);
    QByteArray comments = "[";
    for (int i = 0; i < 200; ++i)
        comments += (i ? "," : "")
                    + commentJson(QStringLiteral("6f1c2a4e-0d3b-4c5a-9e8f-%1").arg(i, 12, 10, QLatin1Char('0')), 0,
                                  elementId);
    comments += "," + commentJson(QStringLiteral("6f1c2a4e-0d3b-4c5a-9e8f-999999999999"), 0, elementId + 1000) + "]";
    QByteArray bytes = a.file(a.body(comments, "[" + recordJson(elementId, "\"2025-05-02T10:00:00\"", "null") + "]"));
    ProjectModel::settle();

    // The repository reads the stored comments afresh, as after opening a project.
    a.model.comments = std::make_shared<CommentRepository>(
        std::make_shared<CommentDatabaseService>(a.model.db, a.model.logger, a.model.clock), a.model.zones,
        a.model.elements, a.model.tags, a.model.flags, a.model.logger, a.model.telemetry, a.model.analytics);
    QSemaphore entered;
    QSemaphore gate;
    QThread* keyThread = nullptr;
    a.onKey = [&] {
        keyThread = QThread::currentThread();
        entered.release();
        gate.tryAcquire(1, 10000);
    };
    sqlite3* connection = a.model.db->connectionHandle();
    const int changesBefore = sqlite3_total_changes(connection);
    int commits = 0;
    sqlite3_commit_hook(connection, &countCommits, &commits);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    auto exchange = a.exchange();
    auto preview = exchange->LoadFile(buffer, true);
    ASSERT_TRUE(entered.tryAcquire(1, 10000));
    EXPECT_FALSE(preview.isReady()) << "the call waits for its worker";
    gate.release();
    const ImportResult r = runSync(std::move(preview));
    ProjectModel::settle();
    EXPECT_NE(keyThread, nullptr);
    EXPECT_NE(keyThread, QThread::currentThread());
    EXPECT_EQ(r, (ImportResult{false, std::nullopt, 200, 0, 1, {}})) << "the comment of a missing element is left out";
    EXPECT_EQ(commits, 0);
    EXPECT_EQ(sqlite3_total_changes(connection), changesBefore);
    EXPECT_FALSE(sensor->Koppelpunkt().has_value());

    a.onKey = {};
    EXPECT_EQ(a.load(bytes), (ImportResult{false, std::nullopt, 200, 0, 1, {}}));
    sqlite3_commit_hook(connection, nullptr, nullptr);
    EXPECT_EQ(commits, 1) << "the import is one unit";
    EXPECT_EQ(sensor->Koppelpunkt(), QStringLiteral("K7"));
}

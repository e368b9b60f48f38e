// Reading a comments exchange file in preview, as the comments import page does, over an open project with a
// sensor and a comment. An input that starts with the header line is the file itself (header, cipher, padding);
// any other input is a body, which the harness encrypts and puts behind the header, so the mutations reach the
// JSON and the merge planning, not only the cipher. The read must never throw and a preview must change nothing.

#include "FuzzSupport.h"
#include "app/ProjectScopeSupport.h"
#include "data/model/Comment.h"
#include "data/model/PlanElement.h"
#include "data/model/Sensor.h"
#include "data/model/Sensortype.h"
#include "data/service/ImportExportComments.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace vanrik;
using namespace vanrik::fuzz;
using namespace vanrik::test;

namespace {

const QString kKey = QStringLiteral("0123456789abcdef0123456789abcdef#fedcba9876543210");

struct Environment
{
    QTemporaryDir folder;
    std::unique_ptr<TempXdg> xdg;
    std::unique_ptr<ProjectHost> host;
    std::shared_ptr<ServiceScope> scope;
    std::shared_ptr<ImportExportComments> exchange;
    std::shared_ptr<PlanElement> sensor;
    int comments = 0;
};

// What a preview must leave as it was.
QString stateOf(Environment& env)
{
    return QString::number(runSync(get<ICommentRepository>(*env.scope)->LoadAllComments()).size()) + u'|'
           + env.sensor->Koppelpunkt().value_or(QString()) + u'|' + QString::number(int(env.sensor->ConnectedByWiringTyp()));
}

Environment& environment()
{
    static Environment* e = [] {
        auto* made = new Environment;
        made->xdg = std::make_unique<TempXdg>();
        made->host = std::make_unique<ProjectHost>(LogLevel::None);
        made->scope = made->host->root->CreateScope();
        ServiceScope& scope = *made->scope;
        openProject(scope, QDir(made->folder.path()).filePath(QStringLiteral("Fuzz.vanrik")), true);
        // A fixed project id: the seeds written once stay this project's files.
        get<IProjectRepository>(scope)->Project()->setProjectID(Guid::parse(QStringLiteral("5d9a7c3e-1b2f-4e6d-8a9b-0c1d2e3f4a5b")));
        auto type = std::make_shared<Sensortype>(Guid::parse(QStringLiteral("00000000-0000-4000-8000-000000000101")));
        type->setName(QStringLiteral("Rauchmelder"));
        type->setAbbreviation(QStringLiteral("RM"));
        runSync(get<IElementTypeRepository>(scope)->InsertSensorType(type));
        auto sensor = std::make_shared<Sensor>(type);
        sensor->setNumber(QStringLiteral("1"));
        const auto floor = runSync(get<IFloorRepository>(scope)->CreateFloor(QStringLiteral("EG")));
        sensor->SetPosition(floor, QVector2D(10, 10), get<IZoneRepository>(scope).get());
        runSync(get<IElementRepository>(scope)->AddElement(sensor, true, true));
        sensor->setKoppelpunkt(QStringLiteral("K1"));
        auto comment = std::make_shared<Comment>(QStringLiteral("Melder fehlt"));
        comment->setElementId(*sensor->PlanElementId());
        comment->setTokens(TokenList{VanrikTextToken(Guid::newGuid(), QStringLiteral("Melder"), floor->Id().value_or(0), 0, 6,
                                                     QVector2D(120.5f, 80))});
        runSync(get<ICommentRepository>(scope)->AddComment(comment));
        made->sensor = sensor;
        made->exchange = std::make_shared<ImportExportComments>(
            get<ICommentRepository>(scope), get<IElementRepository>(scope), get<IProjectRepository>(scope), nullptr,
            [] { return NText(kKey); });
        return made;
    }();
    return *e;
}

// The file this project writes, and its body alone.
void writeSeeds(const QString& folder)
{
    Environment& env = environment();
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    runSync(env.exchange->SaveFile(buffer));
    writeFile(QDir(folder).filePath(QStringLiteral("project.vanrik-comments")), file);
    QBuffer read(&file);
    read.open(QIODevice::ReadOnly);
    const std::optional<QByteArray> body = runSync(env.exchange->DecryptFromFileAsync(read));
    if (!body)
        fault("the project's own file does not decrypt");
    writeFile(QDir(folder).filePath(QStringLiteral("project-body.json")), *body);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    // VANRIK_FUZZ_WRITE_SEEDS=<folder> writes the seed corpus and ends.
    if (const QByteArray seeds = qgetenv("VANRIK_FUZZ_WRITE_SEEDS"); !seeds.isEmpty()) {
        writeSeeds(QString::fromLocal8Bit(seeds));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Environment& env = environment();
    QByteArray bytes = bytesOf(data, size);
    if (!bytes.startsWith(env.exchange->Header()))
        bytes = env.exchange->Header() + env.exchange->CreateAES().Encrypt(bytes);
    const QString before = stateOf(env);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        const ImportResult result = runSync(env.exchange->LoadFile(buffer, true));
        if (result.ErrorOccurred && !result.ErrorMessage)
            fault("an error without a message");
    } catch (...) {
        fault("LoadFile let an error through");
    }
    if (stateOf(env) != before)
        fault("a preview changed the project");
    return 0;
}

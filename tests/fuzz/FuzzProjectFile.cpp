// Opening a damaged or foreign project file: the bytes become a file that the open service opens read-only, as a
// planner's double click would, and then a copy of it that the service opens for writing, with the repairs and
// migrations of such an open. Each open may refuse the file with a message; it must not crash, no failure may
// escape it, and the read-only open must not write to the file.

#include "FuzzSupport.h"
#include "app/ProjectScopeSupport.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace vanrik;
using namespace vanrik::fuzz;
using namespace vanrik::test;

namespace {

struct Environment
{
    QTemporaryDir folder;
    std::unique_ptr<TempXdg> xdg;
    std::unique_ptr<ProjectHost> host;
};

Environment& environment()
{
    static Environment* e = [] {
        auto* made = new Environment;
        made->xdg = std::make_unique<TempXdg>();
        made->host = std::make_unique<ProjectHost>(LogLevel::None);
        return made;
    }();
    return *e;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    drainEventsAtExit();
    // The catalogue is read from the program's folder; it does not take part here.
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Environment& env = environment();
    const QByteArray bytes = bytesOf(data, size);
    const QString path = QDir(env.folder.path()).filePath(QStringLiteral("Fuzz.vanrik"));
    {
        QFile file(path);
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fault("cannot write the temporary file");
        file.write(bytes);
    }
    auto scope = env.host->root->CreateScope();
    expectNoEscape([&] {
        runSync(get<ProjectOpenService>(*scope)->DirectlyOpenProject(path, true, false, PreferredIcons::None, false,
                                                                      false));
    });
    expectOwnErrorsOnly([&] { ProjectServices::CloseProject(*scope); });
    if (readAll(path) != bytes)
        fault("a read-only open wrote to the project file");
    QFile::remove(ProjectDatabase::LockFilePathFor(path));

    // A folder of its own: the writable open may leave a backup beside the copy.
    QTemporaryDir copyFolder(QDir(env.folder.path()).filePath(QStringLiteral("copy-XXXXXX")));
    const QString copy = QDir(copyFolder.path()).filePath(QStringLiteral("Fuzz.vanrik"));
    writeFile(copy, bytes);
    auto writable = env.host->root->CreateScope();
    expectNoEscape([&] {
        runSync(get<ProjectOpenService>(*writable)->DirectlyOpenProject(copy, false, false, PreferredIcons::None, false,
                                                                         false));
    });
    expectOwnErrorsOnly([&] { ProjectServices::CloseProject(*writable); });
    return 0;
}

// The settings database as the program finds it at its start: damaged, foreign (another program's SQLite file) or
// half written. A file that is corrupt or not a database is moved aside and a new one made (the reset path); any
// other file is read as it stands. Neither may crash, and afterwards the settings are saved and read again.

#include "FuzzSettingsFolder.h"
#include "FuzzSupport.h"
#include "data/settings/AppSettings.h"
#include "data/settings/AppSettingsResetException.h"
#include "data/settings/SettingsDatabase.h"
#include "utility/ManualClock.h"
#include "utility/MemoryLogger.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vanrik;
using namespace vanrik::fuzz;

namespace {

// A settings file as the program writes it: settings, and more recent projects than it keeps.
void writeSeeds(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("settings-dudaza.db"));
    QFile::remove(path);
    SettingsDatabase store(path);
    store.Open();
    store.WriteChanges({{QStringLiteral("Language"), QStringLiteral("de-DE")},
                        {QStringLiteral("ProxyAddress"), QStringLiteral("http://proxy:8080")},
                        {QStringLiteral("ShowGrid"), QStringLiteral("True")}});
    for (int i = 0; i < 7; ++i) {
        const QString project = QStringLiteral("/home/planer/Projekt %1.vanrik").arg(i);
        store.AddRecentProject(project, project, DateTime(2024, 5, 6, 7, 8, i, 0, DateTimeKind::Utc));
    }
    store.SetMostRecentProjectClosed();
    store.Dispose();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // VANRIK_FUZZ_WRITE_SEEDS=<folder> writes the seed corpus and ends.
    if (const QByteArray seeds = qgetenv("VANRIK_FUZZ_WRITE_SEEDS"); !seeds.isEmpty()) {
        writeSeeds(QString::fromLocal8Bit(seeds));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir root;
    // A new folder each time: the reset leaves the damaged file beside the new one.
    QTemporaryDir folder(root.filePath(QStringLiteral("run-XXXXXX")));
    auto environment = std::make_shared<FuzzSettingsFolder>(folder.path());
    const QString path = environment->GetSettingsDatabasePath();
    writeFile(path, bytesOf(data, size));

    bool reset = false;
    AppSettingsOptions options;
    options.logger = std::make_shared<MemoryLogger>();
    options.clock = std::make_shared<ManualClock>();
    options.sleep = [](std::chrono::milliseconds) {};
    {
        AppSettings settings(nullptr, environment, options);
        expectOwnErrorsOnly([&] {
            try {
                settings.InitializationTask().get();
            } catch (const AppSettingsResetException&) {
                reset = true;
            }
        });
        expectOwnErrorsOnly([&] {
            settings.GetRecentProjects();
            settings.GetMostRecentProject();
            settings.AddRecentProject(QStringLiteral("/home/planer/Neu.vanrik"));
            settings.Save();
            settings.ReloadFromStoreIfChanged();
        });
        settings.Dispose();
    }
    // Whatever stands at the path now is read by the store itself; after a reset that is a new, sound file.
    SettingsDatabase store(path);
    if (reset) {
        try {
            store.Open();
            store.ReadAll();
        } catch (const std::exception&) {
            fault("the settings database made by the reset does not open");
        }
    }
    expectOwnErrorsOnly([&] {
        store.Open();
        store.ReadAll();
        store.CountSettings();
        store.GetRecentProjects();
        store.WriteChanges({{QStringLiteral("Language"), QStringLiteral("en-US")}});
        store.RemoveRecentProject(QStringLiteral("/home/planer/Neu.vanrik"));
    });
    store.Dispose();
    return 0;
}

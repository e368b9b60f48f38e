// The one-time import of the legacy settings file into a new settings database.

#include "FuzzSupport.h"
#include "data/settings/IAppSettingsEnvironment.h"
#include "data/settings/LegacySettingsImport.h"
#include "data/settings/SettingsDatabase.h"
#include "utility/MemoryLogger.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vanrik;
using namespace vanrik::fuzz;

namespace {

class LegacyFile final : public IAppSettingsEnvironment
{
public:
    QByteArray bytes;
    QString GetSettingsDatabasePath() override { return {}; }
    QString GetCacheDatabasePath() override { return {}; }
    std::optional<QByteArray> ReadLegacyJson() override { return bytes; }
    void ArchiveImportedLegacyJson() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("settings.db"));
    QFile::remove(path);
    LegacyFile legacy;
    legacy.bytes = bytesOf(data, size);
    MemoryLogger logger;
    SettingsDatabase store(path);
    store.Open();
    expectOwnErrorsOnly([&] {
        LegacySettingsImport::Run(store, legacy, [](std::chrono::milliseconds) {}, logger);
    });
    // What was imported reads back.
    store.ReadAll();
    store.GetRecentProjects();
    store.Dispose();
    return 0;
}

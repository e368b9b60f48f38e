#pragma once

#include "data/settings/IAppSettings.h"
#include "data/settings/IAppSettingsEnvironment.h"
#include "data/settings/SettingsDatabase.h"
#include "platform/FileIdentity.h"
#include "platform/ISecretStorage.h"
#include "utility/IClock.h"
#include "utility/ILogger.h"
#include "utility/SerialWriter.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace vanrik {

struct AppSettingsOptions
{
    std::shared_ptr<ILogger> logger;
    std::shared_ptr<IClock> clock;
    // How the legacy import waits between read retries (tests count instead of sleeping).
    std::function<void(std::chrono::milliseconds)> sleep;
};

// The settings service. The constructor starts the load of the settings database on a worker; every call waits
// for it. One lock guards the caches and the changed keys, another the store. Saves are written by a worker of
// their own, one after another: the thread that saves never waits for the file, and a key whose save has not
// reached the file yet keeps its value against reloads. Changes that a reload or a reopened file brings while a
// save is written are announced by the next save or reload, on its caller's thread.
//
// Loading: a file that is corrupt or not a database is moved aside (".broken-<time>", with its journal
// companions) and a new one is made; the load then fails with AppSettingsResetException and the settings start
// empty. Resets are serialised between processes by a lock file beside the database, and a file that another
// process put in place meanwhile is read, not reset. A file that is busy or cannot be read is left alone: settings
// are kept in memory, a warning is logged once, and every save tries to open the file again and write them.
// A save that finds the file held by another program past the store's wait keeps its changes for the next one.
class AppSettings final : public IAppSettings
{
public:
    AppSettings(std::shared_ptr<ISecretStorage> secretStorage, std::shared_ptr<IAppSettingsEnvironment> environment,
                AppSettingsOptions options = {});
    ~AppSettings() override;

    void Save() override;
    void WaitForWrites() override;
    bool ReloadFromStoreIfChanged() override;
    void ResetTeachingSettings() override;

    std::vector<RecentProjectEntry> GetRecentProjects() override;
    std::optional<RecentProjectEntry> GetMostRecentProject() override;
    void AddRecentProject(const QString& path) override;
    void RemoveRecentProject(const QString& path) override;
    void SetMostRecentProjectClosed() override;

    QString ProxyPassword() override;
    void SetProxyPassword(const NText& password) override;
    QString HelpPassword() override;
    void SetHelpPassword(const NText& password) override;

    Signal<const QString&>& PropertyChanged() override { return m_propertyChanged; }
    std::shared_future<void> InitializationTask() const override { return m_initialization; }

    // Closes the store; later calls work on the caches only.
    void Dispose();

    // A file URI or path made absolute and clean, trailing '/' removed. Letter case is kept: paths are
    // case-sensitive here.
    static QString NormalizePath(const QString& path);

    static const QString ResetMessage;

protected:
    std::any GetValue(const QString& key, const SettingType& type, std::any defaultValue) override;
    void SetValue(const QString& key, const SettingType& type, std::any value) override;

private:
    struct CachedValue
    {
        std::any value;
        const SettingType* type;
    };

    void load();
    void readStore(const QString& path);
    void resetDamaged(const QString& path, FileIdentity failing, std::exception_ptr failure);
    void waitLoaded() const;
    using Changes = std::vector<std::pair<QString, NText>>;
    // The worker's part of a save: the batch's changes into the file.
    void writeBatch(const Changes& changes, quint64 batch);
    QStringList reopenStore();
    // The announcements the worker left for the callers' thread.
    QStringList takeUnannounced();
    // Takes over stored texts of keys not changed here; the keys whose value changed.
    QStringList adoptRows(const QMap<QString, QString>& rows);
    void notifyChanged(const QStringList& keys);
    void noteKeptInMemory(const std::exception* failure);
    QString readPassword(const QString& key);
    void writePassword(const QString& key, const QString& password);

    std::shared_ptr<ISecretStorage> m_secretStorage;
    std::shared_ptr<IAppSettingsEnvironment> m_environment;
    std::shared_ptr<ILogger> m_logger;
    std::shared_ptr<IClock> m_clock;
    std::function<void(std::chrono::milliseconds)> m_sleep;

    mutable std::mutex m_mutex;
    QHash<QString, QString> m_texts;
    QHash<QString, CachedValue> m_values;
    QStringList m_changedOrder;
    QSet<QString> m_changed;
    // Keys handed to the writer, with the batch that carries their latest value.
    QHash<QString, quint64> m_pending;
    quint64 m_lastBatch = 0;
    QStringList m_unannounced;
    std::thread::id m_ownerThread = std::this_thread::get_id();
    // Taken before m_mutex where both are held.
    mutable std::mutex m_storeMutex;
    std::unique_ptr<SettingsDatabase> m_store;
    qint64 m_lastDataVersion = 0;
    bool m_disposed = false;
    // The file could not be opened at the load: the next save tries again.
    bool m_reopenOnSave = false;
    // Changes are held back from the file, and the log said so.
    bool m_keptInMemoryLogged = false;

    Signal<const QString&> m_propertyChanged;
    std::shared_future<void> m_initialization;
    // Last: it goes first, and its jobs still find the members above.
    SerialWriter m_writer;
};

} // namespace vanrik

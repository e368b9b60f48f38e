#include "data/settings/AppSettings.h"

#include "data/settings/AppSettingsResetException.h"
#include "data/settings/LegacySettingsImport.h"
#include "data/settings/SecretSettings.h"
#include "data/settings/SqliteStoreException.h"
#include "platform/FileLock.h"
#include "sqlite/BusyRetry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <thread>
#include <utility>

namespace vanrik {

const QString AppSettings::ResetMessage = QStringLiteral("The settings database could not be opened and was reset.");

namespace {
// SQLite's primary result codes for a file that is damaged or not a database.
constexpr int kCorrupt = 11;
constexpr int kNotADatabase = 26;

bool isCorruptFile(int resultCode)
{
    return resultCode == kCorrupt || resultCode == kNotADatabase;
}

QString aliasOf(const QString& key)
{
    if (key == QStringLiteral("CompanyLogoBase64String"))
        return QStringLiteral("CompanyLogo");
    if (key == QStringLiteral("ProxyPasswordEncrypted"))
        return QStringLiteral("ProxyPassword");
    if (key == QStringLiteral("HelpPasswordEncrypted"))
        return QStringLiteral("HelpPassword");
    return QString();
}

qint64 dataVersion(SettingsDatabase& store)
{
    try {
        return store.ExecuteScalarLong(QStringLiteral("PRAGMA data_version;"));
    } catch (const std::exception&) {
        return 0;
    }
}
} // namespace

AppSettings::AppSettings(std::shared_ptr<ISecretStorage> secretStorage,
                         std::shared_ptr<IAppSettingsEnvironment> environment, AppSettingsOptions options)
    : m_secretStorage(std::move(secretStorage)), m_environment(std::move(environment)),
      m_logger(options.logger ? std::move(options.logger) : nullLogger()),
      m_clock(options.clock ? std::move(options.clock) : systemClock()),
      m_sleep(options.sleep ? std::move(options.sleep) : [](std::chrono::milliseconds d) { std::this_thread::sleep_for(d); })
{
    if (m_environment && !m_environment->GetSettingsDatabasePath().isEmpty()) {
        m_initialization = std::async(std::launch::async, [this] { load(); }).share();
    } else {
        std::promise<void> done;
        done.set_value();
        m_initialization = done.get_future().share();
    }
}

AppSettings::~AppSettings()
{
    waitLoaded();
    m_writer.Drain();
}

void AppSettings::waitLoaded() const
{
    if (m_initialization.valid())
        m_initialization.wait();
}

void AppSettings::load()
{
    std::scoped_lock lock(m_storeMutex, m_mutex);
    const QString path = m_environment->GetSettingsDatabasePath();
    const FileIdentity failing = FileIdentity::Of(path);
    try {
        readStore(path);
    } catch (const SqliteStoreException& e) {
        if (!isCorruptFile(e.ResultCode()))
            throw;
        resetDamaged(path, failing, std::current_exception());
    }
}

void AppSettings::readStore(const QString& path)
{
    auto store = std::make_unique<SettingsDatabase>(path);
    try {
        store->Open();
    } catch (const SqliteStoreException& e) {
        if (isCorruptFile(e.ResultCode()))
            throw;
        // Busy, locked, unreadable or read-only: the file stays as it is; settings are kept in memory, and the
        // next save opens it again and writes them.
        m_logger->LogWarning(QStringLiteral("The settings database {Path} could not be opened; settings are kept "
                                            "in memory until it can be."),
                             {path}, &e);
        m_reopenOnSave = true;
        m_keptInMemoryLogged = true;
        return;
    }
    try {
        if (store->CountSettings() == 0 && LegacySettingsImport::Run(*store, *m_environment, m_sleep, *m_logger))
            m_environment->ArchiveImportedLegacyJson();
        auto rows = store->ReadAll();
        m_texts.clear();
        for (auto it = rows.cbegin(); it != rows.cend(); ++it)
            m_texts.insert(it.key(), it.value());
        m_lastDataVersion = dataVersion(*store);
        m_store = std::move(store);
    } catch (const SqliteStoreException& e) {
        // A damaged file is reset by the caller; any other failure keeps the open store.
        if (!isCorruptFile(e.ResultCode()))
            m_store = std::move(store);
        throw;
    } catch (...) {
        m_store = std::move(store);
        throw;
    }
}

void AppSettings::resetDamaged(const QString& path, FileIdentity failing, std::exception_ptr failure)
{
    // One process resets at a time; the others wait and then find the new file.
    std::optional<FileLock> resetLock;
    try {
        resetLock.emplace(path + QStringLiteral(".lock"));
    } catch (const std::exception& e) {
        m_logger->LogWarning(QStringLiteral("The damaged settings database {Path} could not be reset; settings are "
                                            "kept in memory for this run."),
                             {path}, &e);
        return;
    }
    const QString stamp = m_clock->now().toQDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));

    // Another process may have reset the file since it failed here: a different file at the path is read as
    // it is and is reset only when it is damaged too.
    const FileIdentity current = FileIdentity::Of(path);
    if (current != failing) {
        try {
            readStore(path);
            return;
        } catch (const SqliteStoreException& e) {
            if (!isCorruptFile(e.ResultCode()))
                throw;
            failure = std::current_exception();
        }
    }

    QString aside = path + QStringLiteral(".broken-") + stamp;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".broken-") + stamp + u'-' + QString::number(n);

    if (QFileInfo::exists(path) && !QFile::rename(path, aside)) {
        m_logger->LogWarning(QStringLiteral("The damaged settings database {Path} could not be moved aside; settings "
                                            "are kept in memory for this run."),
                             {path});
        return;
    }
    // The journal companions belong to the old file; left in place they would be applied to the new one.
    bool companionsMoved = true;
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const QString companion = path + QLatin1String(suffix);
        if (QFileInfo::exists(companion) && !QFile::rename(companion, aside + QLatin1String(suffix)))
            companionsMoved = false;
    }
    m_logger->LogWarning(QStringLiteral("The settings database {Path} was damaged and was moved to {Aside}."),
                         {path, aside});
    if (companionsMoved) {
        try {
            auto fresh = std::make_unique<SettingsDatabase>(path);
            fresh->Open();
            m_texts.clear();
            m_lastDataVersion = dataVersion(*fresh);
            m_store = std::move(fresh);
        } catch (const std::exception& e) {
            m_logger->LogWarning(QStringLiteral("A new settings database could not be made; settings are kept in "
                                                "memory for this run."),
                                 {}, &e);
        }
    }
    throw AppSettingsResetException(ResetMessage, failure);
}

std::any AppSettings::GetValue(const QString& key, const SettingType& type, std::any defaultValue)
{
    waitLoaded();
    std::lock_guard lock(m_mutex);
    const auto readAs = [&](const QString& text) -> std::any {
        try {
            return type.deserialize(text);
        } catch (const std::exception& e) {
            m_logger->LogWarning(QStringLiteral("The stored setting {Key} could not be read; the default is used."),
                                 {key}, &e);
            return defaultValue;
        }
    };

    const auto cached = m_values.constFind(key);
    if (cached != m_values.cend()) {
        if (cached->type->type == type.type)
            return cached->type->hasValue(cached->value) ? cached->value : defaultValue;
        // Asked as another type than it is held: through the text form.
        if (!cached->type->hasValue(cached->value))
            return defaultValue;
        std::any converted = readAs(cached->type->serialize(cached->value));
        return type.hasValue(converted) ? converted : defaultValue;
    }
    const auto text = m_texts.constFind(key);
    if (text != m_texts.cend()) {
        const NText plain = SecretSettings::IsSecret(key) ? SecretSettings::Unprotect(m_secretStorage.get(), key, *text)
                                                          : NText(*text);
        std::any value = plain ? readAs(*plain) : defaultValue;
        m_values.insert(key, {value, &type});
        return type.hasValue(value) ? value : defaultValue;
    }
    m_values.insert(key, {defaultValue, &type});
    return defaultValue;
}

void AppSettings::SetValue(const QString& key, const SettingType& type, std::any value)
{
    waitLoaded();
    {
        std::lock_guard lock(m_mutex);
        m_values.insert(key, {std::move(value), &type});
        if (!m_changed.contains(key)) {
            m_changed.insert(key);
            m_changedOrder.append(key);
        }
    }
    m_propertyChanged.emit(key);
}

void AppSettings::Save()
{
    waitLoaded();
    Changes changes;
    quint64 batch = 0;
    QStringList noted;
    {
        std::lock_guard lock(m_mutex);
        noted = std::exchange(m_unannounced, {});
        if (!m_changed.isEmpty()) {
            batch = ++m_lastBatch;
            for (const QString& key : m_changedOrder) {
                const auto it = m_values.constFind(key);
                NText text;
                if (it != m_values.cend() && it->type->hasValue(it->value))
                    text = it->type->serialize(it->value);
                if (text && SecretSettings::IsSecret(key))
                    text = SecretSettings::Protect(m_secretStorage.get(), key, *text);
                changes.emplace_back(key, text);
                m_pending.insert(key, batch);
            }
            m_changed.clear();
            m_changedOrder.clear();
        }
    }
    notifyChanged(noted);
    if (batch == 0)
        return;
    m_writer.Post([this, changes = std::move(changes), batch] { writeBatch(changes, batch); });
}

void AppSettings::WaitForWrites()
{
    m_writer.Drain();
    // Announcements belong to the thread the settings were made on.
    if (std::this_thread::get_id() == m_ownerThread)
        notifyChanged(takeUnannounced());
}

QStringList AppSettings::takeUnannounced()
{
    std::lock_guard lock(m_mutex);
    return std::exchange(m_unannounced, {});
}

void AppSettings::writeBatch(const Changes& changes, quint64 batch)
{
    bool written = false;
    bool keep = false;
    std::lock_guard store(m_storeMutex);
    QStringList noted;
    if (!m_store && m_reopenOnSave && !m_disposed)
        noted = reopenStore();
    if (!m_store) {
        // Without a file to reach (no environment, disposed) the changes have nowhere to go; a file that could not
        // be opened yet keeps them for the next save.
        keep = m_reopenOnSave && !m_disposed;
    } else {
        // A file that another program holds past the wait is no failure of the save: the next save writes the
        // same keys. Any other failure is logged and keeps them as well.
        try {
            m_store->WriteChanges(changes);
            written = true;
        } catch (const std::exception& e) {
            const auto* storeFailure = dynamic_cast<const SqliteStoreException*>(&e);
            if (storeFailure && isBusyResult(storeFailure->ResultCode()))
                noteKeptInMemory(&e);
            else
                m_logger->LogError(QStringLiteral("The settings could not be written to the settings database."), {}, &e);
        }
        keep = !written;
        if (written && std::exchange(m_keptInMemoryLogged, false))
            m_logger->LogInformation(QStringLiteral("The settings kept in memory were written to the settings database."));
    }
    std::lock_guard lock(m_mutex);
    for (const auto& [key, text] : changes) {
        if (written) {
            if (text)
                m_texts.insert(key, *text);
            else
                m_texts.remove(key);
        }
        // A key saved again meanwhile belongs to the later batch.
        const auto pending = m_pending.find(key);
        if (pending == m_pending.end() || *pending != batch)
            continue;
        m_pending.erase(pending);
        if (keep && !m_changed.contains(key)) {
            m_changed.insert(key);
            m_changedOrder.append(key);
        }
    }
    m_unannounced += noted;
}

void AppSettings::noteKeptInMemory(const std::exception* failure)
{
    if (std::exchange(m_keptInMemoryLogged, true))
        return;
    m_logger->LogWarning(QStringLiteral("The settings database {Path} is in use; the changed settings are kept in "
                                        "memory and written by the next save."),
                         {m_environment ? m_environment->GetSettingsDatabasePath() : QString()}, failure);
}

QStringList AppSettings::reopenStore()
{
    auto store = std::make_unique<SettingsDatabase>(m_environment->GetSettingsDatabasePath());
    QMap<QString, QString> rows;
    qint64 version = 0;
    try {
        store->Open();
        rows = store->ReadAll();
        version = dataVersion(*store);
    } catch (const std::exception& e) {
        noteKeptInMemory(&e);
        return {};
    }
    m_store = std::move(store);
    m_reopenOnSave = false;
    m_lastDataVersion = version;
    // What other processes stored meanwhile, except where this process has changes of its own.
    std::lock_guard lock(m_mutex);
    return adoptRows(rows);
}

QStringList AppSettings::adoptRows(const QMap<QString, QString>& rows)
{
    QStringList noted;
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        if (m_changed.contains(it.key()) || m_pending.contains(it.key()))
            continue;
        const auto known = m_texts.constFind(it.key());
        if (known != m_texts.cend() && ordinalEquals(*known, it.value()))
            continue;
        m_texts.insert(it.key(), it.value());
        m_values.remove(it.key());
        noted << it.key();
    }
    for (const QString& key : m_texts.keys()) {
        if (m_changed.contains(key) || m_pending.contains(key) || rows.contains(key))
            continue;
        m_texts.remove(key);
        m_values.remove(key);
        noted << key;
    }
    return noted;
}

void AppSettings::notifyChanged(const QStringList& keys)
{
    for (const QString& key : keys) {
        m_propertyChanged.emit(key);
        const QString alias = aliasOf(key);
        if (!alias.isEmpty())
            m_propertyChanged.emit(alias);
    }
}

bool AppSettings::ReloadFromStoreIfChanged()
{
    waitLoaded();
    QStringList noted = takeUnannounced();
    const auto announce = [&] {
        notifyChanged(noted);
        return !noted.isEmpty();
    };
    // While a save is being written the file is left to it; the next reload reads what others stored.
    std::unique_lock store(m_storeMutex, std::try_to_lock);
    if (!store.owns_lock() || !m_store)
        return announce();
    QMap<QString, QString> rows;
    try {
        const qint64 version = m_store->ExecuteScalarLong(QStringLiteral("PRAGMA data_version;"));
        if (version == m_lastDataVersion)
            return announce();
        rows = m_store->ReadAll();
        m_lastDataVersion = version;
    } catch (const std::exception& e) {
        m_logger->LogWarning(QStringLiteral("The settings could not be reloaded."), {}, &e);
        return announce();
    }
    {
        std::lock_guard lock(m_mutex);
        noted += adoptRows(rows);
    }
    store.unlock();
    return announce();
}

void AppSettings::ResetTeachingSettings()
{
    for (const char* key : {"ShowedFloorReorderTeachTip", "SavingTeachingHidden", "NewProjectGuideDisabled",
                            "ShowedFlagDraggableTip"})
        Set(QString::fromLatin1(key), false);
    Save();
}

std::vector<RecentProjectEntry> AppSettings::GetRecentProjects()
{
    waitLoaded();
    std::lock_guard lock(m_storeMutex);
    return m_store ? m_store->GetRecentProjects() : std::vector<RecentProjectEntry>();
}

std::optional<RecentProjectEntry> AppSettings::GetMostRecentProject()
{
    auto entries = GetRecentProjects();
    if (entries.empty())
        return std::nullopt;
    return entries.front();
}

void AppSettings::AddRecentProject(const QString& path)
{
    waitLoaded();
    std::lock_guard lock(m_storeMutex);
    if (m_store)
        m_store->AddRecentProject(NormalizePath(path), path, m_clock->utcNow());
}

void AppSettings::RemoveRecentProject(const QString& path)
{
    waitLoaded();
    std::lock_guard lock(m_storeMutex);
    if (m_store)
        m_store->RemoveRecentProject(NormalizePath(path));
}

void AppSettings::SetMostRecentProjectClosed()
{
    waitLoaded();
    std::lock_guard lock(m_storeMutex);
    if (m_store)
        m_store->SetMostRecentProjectClosed();
}

// The password keys hold the password's UTF-8 bytes in memory; they are protected on the way to the file.
QString AppSettings::readPassword(const QString& key)
{
    const auto bytes = Get(key, std::optional<QByteArray>());
    if (!bytes || !m_secretStorage)
        return QString();
    return QString::fromUtf8(*bytes);
}

void AppSettings::writePassword(const QString& key, const QString& password)
{
    if (!m_secretStorage) {
        Set(key, std::optional<QByteArray>());
        return;
    }
    Set(key, std::optional<QByteArray>(password.toUtf8()));
}

QString AppSettings::ProxyPassword()
{
    return readPassword(QStringLiteral("ProxyPasswordEncrypted"));
}

void AppSettings::SetProxyPassword(const NText& password)
{
    writePassword(QStringLiteral("ProxyPasswordEncrypted"), password.value_or(QString()));
}

QString AppSettings::HelpPassword()
{
    return readPassword(QStringLiteral("HelpPasswordEncrypted"));
}

void AppSettings::SetHelpPassword(const NText& password)
{
    writePassword(QStringLiteral("HelpPasswordEncrypted"), password.value_or(QString()));
}

void AppSettings::Dispose()
{
    waitLoaded();
    m_writer.Drain();
    std::lock_guard lock(m_storeMutex);
    if (m_disposed)
        return;
    m_disposed = true;
    if (m_store) {
        m_store->Dispose();
        m_store.reset();
    }
}

QString AppSettings::NormalizePath(const QString& path)
{
    QString local = path;
    if (path.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive)) {
        const QUrl url(path);
        if (url.isLocalFile())
            local = url.toLocalFile();
    }
    QString full = QDir::cleanPath(QFileInfo(local).absoluteFilePath());
    while (full.size() > 1 && full.endsWith(u'/'))
        full.chop(1);
    return full;
}

} // namespace vanrik

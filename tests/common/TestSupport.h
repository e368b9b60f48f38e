#pragma once

#include "common/SourcePaths.h"

#include <QCoroTask>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QByteArray>
#include <exception>
#include <linux/magic.h>
#include <optional>
#include <sys/vfs.h>

namespace vanrik::test {

namespace detail {
template <typename T>
QCoro::Task<void> captureOutcome(QCoro::Task<T> task, std::optional<T>& result, std::exception_ptr& error)
{
    try {
        result.emplace(co_await std::move(task));
    } catch (...) {
        error = std::current_exception();
    }
}

inline QCoro::Task<void> captureOutcome(QCoro::Task<void> task, std::exception_ptr& error)
{
    try {
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
}
} // namespace detail

// Runs a coroutine to completion on the calling thread's event loop. A failure of the coroutine is
// rethrown here (waiting on a failed task directly would never leave the loop).
template <typename T>
T runSync(QCoro::Task<T>&& task)
{
    std::exception_ptr error;
    if constexpr (std::is_void_v<T>) {
        QCoro::waitFor(detail::captureOutcome(std::move(task), error));
        if (error)
            std::rethrow_exception(error);
    } else {
        std::optional<T> result;
        QCoro::waitFor(detail::captureOutcome(std::move(task), result, error));
        if (error)
            std::rethrow_exception(error);
        return std::move(*result);
    }
}

// True when the folder lies on a file system held in memory, where locks and syncs are far quicker than on a disk.
inline bool isMemoryFileSystem(const QString& folder)
{
    struct statfs info = {};
    if (::statfs(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    return info.f_type == TMPFS_MAGIC || info.f_type == RAMFS_MAGIC;
}

// The parent folder for tests whose files two processes lock or sync: they must meet the timing of a disk, also
// when TMPDIR is a memory file system. VANRIK_DISK_TMPDIR names it; otherwise TMPDIR when it is on a disk, else
// /var/tmp.
inline QString diskTempFolder()
{
    const QString configured = qEnvironmentVariable("VANRIK_DISK_TMPDIR");
    if (!configured.isEmpty())
        return configured;
    return isMemoryFileSystem(QDir::tempPath()) ? QStringLiteral("/var/tmp") : QDir::tempPath();
}

// A temporary folder that also stands in for the XDG folders while it lives; under parent when one is given.
class TempXdg
{
public:
    explicit TempXdg(const QString& parent = QString())
        : m_dir((parent.isEmpty() ? QDir::tempPath() : parent) + QStringLiteral("/vanrik-test-XXXXXX"))
    {
        m_oldData = qgetenv("XDG_DATA_HOME");
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        m_oldCache = qgetenv("XDG_CACHE_HOME");
        QDir(m_dir.path()).mkpath(QStringLiteral("data"));
        QDir(m_dir.path()).mkpath(QStringLiteral("config"));
        QDir(m_dir.path()).mkpath(QStringLiteral("cache"));
        qputenv("XDG_DATA_HOME", (m_dir.path() + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + QStringLiteral("/config")).toUtf8());
        qputenv("XDG_CACHE_HOME", (m_dir.path() + QStringLiteral("/cache")).toUtf8());
    }
    ~TempXdg()
    {
        qputenv("XDG_DATA_HOME", m_oldData);
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
        qputenv("XDG_CACHE_HOME", m_oldCache);
    }
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldData;
    QByteArray m_oldConfig;
    QByteArray m_oldCache;
};

} // namespace vanrik::test

#pragma once

#include <QCoroTask>
#include <QDir>
#include <QTemporaryDir>
#include <QByteArray>

namespace vanrik::test {

// Runs a coroutine to completion on the calling thread's event loop.
template <typename T>
decltype(auto) runSync(QCoro::Task<T>&& task)
{
    return QCoro::waitFor(std::move(task));
}

// A temporary folder that also stands in for the XDG folders while it lives.
class TempXdg
{
public:
    TempXdg()
    {
        m_oldData = qgetenv("XDG_DATA_HOME");
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        QDir(m_dir.path()).mkpath(QStringLiteral("data"));
        QDir(m_dir.path()).mkpath(QStringLiteral("config"));
        qputenv("XDG_DATA_HOME", (m_dir.path() + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + QStringLiteral("/config")).toUtf8());
    }
    ~TempXdg()
    {
        qputenv("XDG_DATA_HOME", m_oldData);
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldData;
    QByteArray m_oldConfig;
};

} // namespace vanrik::test

#include "platform/ViewStateStore.h"

#include "platform/TypedIniFile.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <utility>
#include <vector>

namespace vanrik {

ViewStateStore& ViewStateStore::Instance()
{
    static ViewStateStore store;
    return store;
}

ViewStateStore::~ViewStateStore()
{
    WaitForWrites();
    m_alive.reset();
}

void ViewStateStore::Save(const QString& path, const QString& name, const std::optional<TypedIniValue>& value)
{
    {
        std::lock_guard lock(m_mutex);
        Entry& entry = m_unwritten[path][name];
        entry.value = value;
        entry.generation = ++m_generation;
        if (std::exchange(m_flushPending, true))
            return;
    }
    // A window that closes saves its values one by one: they go to the file together once the saving thread's
    // event loop turns again. A thread without one hands them over at once.
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) {
        QMetaObject::invokeMethod(
            app,
            [this, alive = std::weak_ptr<bool>(m_alive)] {
                if (alive.lock())
                    postFlush();
            },
            Qt::QueuedConnection);
    } else {
        postFlush();
    }
}

std::optional<std::optional<TypedIniValue>> ViewStateStore::Unwritten(const QString& path, const QString& name) const
{
    std::lock_guard lock(m_mutex);
    const auto file = m_unwritten.find(path);
    if (file == m_unwritten.end())
        return std::nullopt;
    const auto entry = file->second.find(name);
    if (entry == file->second.end())
        return std::nullopt;
    return entry->second.value;
}

void ViewStateStore::WaitForWrites()
{
    bool waiting = false;
    {
        std::lock_guard lock(m_mutex);
        waiting = !m_unwritten.empty();
    }
    // What waits for the event loop is written now; the write queued there later finds nothing left.
    if (waiting)
        postFlush();
    m_writer.Drain();
}

unsigned long long ViewStateStore::FileWrites() const
{
    std::lock_guard lock(m_mutex);
    return m_fileWrites;
}

void ViewStateStore::postFlush()
{
    m_writer.Post([this] { flush(); });
}

void ViewStateStore::flush()
{
    std::map<QString, std::map<QString, Entry>> taken;
    {
        std::lock_guard lock(m_mutex);
        m_flushPending = false;
        taken = m_unwritten;
    }
    for (const auto& [path, names] : taken) {
        std::vector<std::pair<QString, std::optional<TypedIniValue>>> values;
        for (const auto& [name, entry] : names)
            values.emplace_back(name, entry.value);
        try {
            TypedIniFile::WriteValues(path, values);
        } catch (const std::exception&) {
            // A store that cannot be written keeps the views' state of this run only.
        }
    }
    std::lock_guard lock(m_mutex);
    m_fileWrites += taken.size();
    for (const auto& [path, names] : taken) {
        const auto file = m_unwritten.find(path);
        if (file == m_unwritten.end())
            continue;
        for (const auto& [name, written] : names) {
            const auto entry = file->second.find(name);
            // A value saved again meanwhile waits for the next write.
            if (entry != file->second.end() && entry->second.generation == written.generation)
                file->second.erase(entry);
        }
        if (file->second.empty())
            m_unwritten.erase(file);
    }
}

} // namespace vanrik

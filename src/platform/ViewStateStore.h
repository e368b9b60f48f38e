#pragma once

#include "platform/TypedIniValue.h"
#include "utility/SerialWriter.h"

#include <QString>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace vanrik {

// The writes of the view-state files, away from the thread that saves: the values saved in one turn of that
// thread's event loop reach each file in one write, and the writes follow each other in the order of the turns.
// A value saved and not yet written is what a read gets. What is saved is written before the process ends
// (WaitForWrites, at the latest when the store goes at the end of the process).
class ViewStateStore
{
public:
    // The one store of the process.
    static ViewStateStore& Instance();

    ViewStateStore() = default;
    ~ViewStateStore();

    // None deletes the value.
    void Save(const QString& path, const QString& name, const std::optional<TypedIniValue>& value);
    // The value saved for the name and not yet written: absent when nothing waits; a waiting deletion is a present
    // none.
    std::optional<std::optional<TypedIniValue>> Unwritten(const QString& path, const QString& name) const;
    // Writes what waits and returns once it is in the files.
    void WaitForWrites();
    // How many times a file was written so far.
    unsigned long long FileWrites() const;

private:
    struct Entry
    {
        std::optional<TypedIniValue> value;
        unsigned long long generation = 0;
    };

    void postFlush();
    void flush();

    // Calls queued to the event loop do nothing once the store is gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    mutable std::mutex m_mutex;
    // File, then value name.
    std::map<QString, std::map<QString, Entry>> m_unwritten;
    unsigned long long m_generation = 0;
    unsigned long long m_fileWrites = 0;
    // A write is on its way and takes every value saved before it starts.
    bool m_flushPending = false;
    // Last: it goes first, and its jobs still find the members above.
    SerialWriter m_writer;
};

} // namespace vanrik

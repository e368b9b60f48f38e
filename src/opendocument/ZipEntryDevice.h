#pragma once

#include <QByteArray>
#include <QIODevice>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace vanrik::opendocument {

// A write-only device over the open entry of a zip archive. Writes are gathered into large blocks, which a
// helper thread compresses into the archive while the writer goes on producing the next ones; `Flush` hands over
// the rest and waits for it. A failed block makes every later write fail.
class ZipEntryDevice final : public QIODevice
{
public:
    explicit ZipEntryDevice(void* zip);
    ~ZipEntryDevice() override;

    // Waits until every block is in the archive; false when the archive refused one.
    bool Flush();
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    static constexpr qsizetype kBlock = 256 * 1024;
    // Blocks waiting for the helper; the writer waits when it is this far ahead.
    static constexpr std::size_t kMaxQueued = 8;

    void Hand(QByteArray block);
    void Compress();

    void* m_zip;
    QByteArray m_buffer;
    qsizetype m_used = 0;
    std::thread m_helper;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QByteArray> m_queue;
    bool m_closing = false;
    std::atomic<bool> m_failed = false;
};

} // namespace vanrik::opendocument

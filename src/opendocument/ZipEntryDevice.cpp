#include "opendocument/ZipEntryDevice.h"

#include <minizip/zip.h>

#include <algorithm>
#include <cstring>

namespace vanrik::opendocument {

ZipEntryDevice::ZipEntryDevice(void* zip) : m_zip(zip)
{
    open(QIODevice::WriteOnly);
}

ZipEntryDevice::~ZipEntryDevice()
{
    Flush();
}

void ZipEntryDevice::Compress()
{
    for (;;) {
        QByteArray block;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return !m_queue.empty() || m_closing; });
            if (m_queue.empty())
                return;
            block = std::move(m_queue.front());
            m_queue.pop_front();
            m_changed.notify_all();
        }
        const bool ok = zipWriteInFileInZip(static_cast<zipFile>(m_zip), block.constData(), unsigned(block.size()))
                        == ZIP_OK;
        if (!ok) {
            std::lock_guard lock(m_mutex);
            m_failed = true;
            m_queue.clear();
            m_changed.notify_all();
            return;
        }
    }
}

void ZipEntryDevice::Hand(QByteArray block)
{
    if (!m_helper.joinable())
        m_helper = std::thread([this] { Compress(); });
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_queue.size() < kMaxQueued || m_failed; });
    if (!m_failed)
        m_queue.push_back(std::move(block));
    m_changed.notify_all();
}

bool ZipEntryDevice::Flush()
{
    if (m_used > 0) {
        m_buffer.truncate(m_used);
        if (m_helper.joinable()) {
            Hand(std::move(m_buffer));
        } else if (zipWriteInFileInZip(static_cast<zipFile>(m_zip), m_buffer.constData(), unsigned(m_buffer.size()))
                   != ZIP_OK) {
            // Small entries are written directly, without a helper.
            m_failed = true;
        }
        m_buffer = QByteArray();
        m_used = 0;
    }
    if (m_helper.joinable()) {
        {
            std::lock_guard lock(m_mutex);
            m_closing = true;
            m_changed.notify_all();
        }
        m_helper.join();
    }
    return !m_failed;
}

qint64 ZipEntryDevice::writeData(const char* data, qint64 size)
{
    if (m_failed.load(std::memory_order_relaxed))
        return -1;
    // The block is filled by copying; QByteArray::append costs more than the copy for the many small writes.
    qint64 left = size;
    while (left > 0) {
        if (m_buffer.size() != kBlock) {
            m_buffer.resize(kBlock);
            m_used = 0;
        }
        const qint64 n = std::min<qint64>(left, kBlock - m_used);
        std::memcpy(m_buffer.data() + m_used, data, std::size_t(n));
        m_used += qsizetype(n);
        data += n;
        left -= n;
        if (m_used == kBlock) {
            Hand(std::move(m_buffer));
            m_buffer = QByteArray();
            m_used = 0;
        }
    }
    return size;
}

} // namespace vanrik::opendocument

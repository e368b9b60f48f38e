#include "opendocument/ZipEntryDevice.h"

#include <minizip/zip.h>

namespace vanrik::opendocument {

ZipEntryDevice::ZipEntryDevice(void* zip) : m_zip(zip)
{
    m_buffer.reserve(kBlock);
    open(QIODevice::WriteOnly);
}

ZipEntryDevice::~ZipEntryDevice() = default;

bool ZipEntryDevice::Flush()
{
    if (m_failed)
        return false;
    if (!m_buffer.isEmpty()) {
        if (zipWriteInFileInZip(static_cast<zipFile>(m_zip), m_buffer.constData(), unsigned(m_buffer.size())) != ZIP_OK)
            m_failed = true;
        m_buffer.resize(0);
    }
    return !m_failed;
}

qint64 ZipEntryDevice::writeData(const char* data, qint64 size)
{
    if (m_failed)
        return -1;
    if (m_buffer.size() + size > kBlock) {
        if (!Flush())
            return -1;
        if (size >= kBlock) {
            if (zipWriteInFileInZip(static_cast<zipFile>(m_zip), data, unsigned(size)) != ZIP_OK) {
                m_failed = true;
                return -1;
            }
            return size;
        }
    }
    m_buffer.append(data, qsizetype(size));
    return size;
}

} // namespace vanrik::opendocument

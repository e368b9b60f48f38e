#pragma once

#include <QByteArray>
#include <QIODevice>

namespace vanrik::opendocument {

// A write-only device over the open entry of a zip archive. Small writes are gathered and handed to the
// archive in large blocks; `Flush` hands over the rest. A failed write is reported as a failed write.
class ZipEntryDevice final : public QIODevice
{
public:
    explicit ZipEntryDevice(void* zip);
    ~ZipEntryDevice() override;

    // False when the archive refused a block.
    bool Flush();
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    static constexpr qsizetype kBlock = 256 * 1024;
    void* m_zip;
    QByteArray m_buffer;
    bool m_failed = false;
};

} // namespace vanrik::opendocument

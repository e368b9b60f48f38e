#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QTemporaryFile>
#include <functional>
#include <memory>

namespace vanrik::opendocument {

// A write-only device that keeps what is written aside, deflated into a temporary file, to be read back in the
// order written: large parts of a file that must come later than what is still to be built take disk, not
// memory. Writing may go on after a read-back; the next read-back gives everything from the start. A failed write
// or read raises IOError.
class CompressedSpool final : public QIODevice
{
public:
    CompressedSpool();
    ~CompressedSpool() override;

    // Hands every byte written so far to `take`, in blocks.
    void ReadBack(const std::function<void(const QByteArray&)>& take);
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    static constexpr qsizetype kBlock = 256 * 1024;

    // Deflates the gathered bytes into the file; `flush` makes everything so far readable.
    void Deflate(bool flush);

    QTemporaryFile m_file;
    struct Stream;
    std::unique_ptr<Stream> m_stream;
    QByteArray m_buffer;
    QByteArray m_out;
    qsizetype m_used = 0;
};

} // namespace vanrik::opendocument

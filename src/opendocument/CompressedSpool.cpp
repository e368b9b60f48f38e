#include "opendocument/CompressedSpool.h"

#include "utility/Errors.h"

#include <QDir>
#include <QScopeGuard>
#include <zlib.h>

#include <cstring>

namespace vanrik::opendocument {

struct CompressedSpool::Stream
{
    z_stream z{};
};

CompressedSpool::CompressedSpool()
    : m_file(QDir::tempPath() + QStringLiteral("/vanrik-spool-XXXXXX")), m_stream(std::make_unique<Stream>())
{
    if (!m_file.open())
        throw IOError(QStringLiteral("Could not open a temporary file: %1").arg(m_file.errorString()));
    // The fastest level: the bytes are deflated again when they go into the package.
    if (deflateInit2(&m_stream->z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw IOError(QStringLiteral("Could not start compressing."));
    m_buffer.resize(kBlock);
    m_out.resize(kBlock);
    QIODevice::open(QIODevice::WriteOnly);
}

CompressedSpool::~CompressedSpool()
{
    deflateEnd(&m_stream->z);
}

qint64 CompressedSpool::writeData(const char* data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const qsizetype n = qsizetype(std::min<qint64>(size - done, kBlock - m_used));
        std::memcpy(m_buffer.data() + m_used, data + done, std::size_t(n));
        m_used += n;
        done += n;
        if (m_used == kBlock)
            Deflate(false);
    }
    return size;
}

void CompressedSpool::Deflate(bool flush)
{
    z_stream& z = m_stream->z;
    z.next_in = reinterpret_cast<Bytef*>(m_buffer.data());
    z.avail_in = uInt(m_used);
    char* out = m_out.data();
    do {
        z.next_out = reinterpret_cast<Bytef*>(out);
        z.avail_out = uInt(m_out.size());
        if (deflate(&z, flush ? Z_SYNC_FLUSH : Z_NO_FLUSH) == Z_STREAM_ERROR)
            throw IOError(QStringLiteral("Could not compress."));
        const qint64 produced = qint64(m_out.size()) - z.avail_out;
        if (produced > 0 && m_file.write(out, produced) != produced)
            throw IOError(QStringLiteral("Could not write a temporary file: %1").arg(m_file.errorString()));
    } while (z.avail_in > 0 || z.avail_out == 0);
    m_used = 0;
}

void CompressedSpool::ReadBack(const std::function<void(const QByteArray&)>& take)
{
    Deflate(true);
    if (!m_file.flush())
        throw IOError(QStringLiteral("Could not write a temporary file: %1").arg(m_file.errorString()));
    const qint64 end = m_file.pos();
    QFile in(m_file.fileName());
    if (!in.open(QIODevice::ReadOnly))
        throw IOError(QStringLiteral("Could not read a temporary file: %1").arg(in.errorString()));
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        throw IOError(QStringLiteral("Could not start decompressing."));
    const auto cleanup = qScopeGuard([&] { inflateEnd(&z); });
    QByteArray input(kBlock, Qt::Uninitialized);
    QByteArray output(kBlock, Qt::Uninitialized);
    qint64 left = end;
    while (left > 0) {
        const qint64 n = in.read(input.data(), std::min<qint64>(left, kBlock));
        if (n <= 0)
            throw IOError(QStringLiteral("Could not read a temporary file: %1").arg(in.errorString()));
        left -= n;
        z.next_in = reinterpret_cast<Bytef*>(input.data());
        z.avail_in = uInt(n);
        do {
            z.next_out = reinterpret_cast<Bytef*>(output.data());
            z.avail_out = uInt(output.size());
            const int result = inflate(&z, Z_NO_FLUSH);
            if (result != Z_OK && result != Z_BUF_ERROR)
                throw IOError(QStringLiteral("A temporary file was damaged."));
            const qsizetype produced = output.size() - qsizetype(z.avail_out);
            if (produced > 0)
                take(produced == output.size() ? output : output.left(produced));
        } while (z.avail_in > 0 || z.avail_out == 0);
    }
}

} // namespace vanrik::opendocument

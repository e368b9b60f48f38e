#include "data/model/FloorTiles.h"

#include "data/model/JpegDecoder.h"
#include "data/model/PngDecoder.h"
#include "data/model/TileEncoder.h"
#include "utility/Errors.h"
#include "utility/LargeBuffer.h"
#include "utility/NamedThreadPool.h"
#include "utility/WorkerPriority.h"

#include <QBuffer>
#include <QImageReader>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <exception>
#include <memory>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vanrik {

QThreadPool& FloorTiles::Pool(TileUrgency urgency)
{
    static NamedThreadPool shown(QStringLiteral("FloorTiles"));
    static NamedThreadPool ahead(QStringLiteral("FloorTilesAhead"));
    return urgency == TileUrgency::Shown ? shown : ahead;
}

int FloorTiles::Niceness(TileUrgency urgency)
{
    return urgency == TileUrgency::Shown ? WorkerPriority::kWorkerNiceness : WorkerPriority::kBackgroundNiceness;
}

namespace {

FormatError rasterError(const QString& reason)
{
    return FormatError(QStringLiteral("The plan image cannot be decoded: %1").arg(reason));
}

// A raster beyond what the image reader allocates at once, read in bands of rows into one image of our own. The
// reader's limit is process-wide and guards every other picture, so it stays as it is.
QImage decodeInBands(const QByteArray& encoded, const QSize& size, qint64 readerLimit)
{
    const qint64 rowBytes = qint64(size.width()) * 4;
    // Half the limit a band: the reader may hold a row or two beside it.
    const int bandRows = int(std::clamp<qint64>(readerLimit / 2 / rowBytes, 1, size.height()));
    QImage whole;
    for (int top = 0; top < size.height(); top += bandRows) {
        QBuffer buffer;
        buffer.setData(encoded);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        reader.setAutoTransform(false);
        const int rows = std::min(bandRows, size.height() - top);
        reader.setClipRect(QRect(0, top, size.width(), rows));
        const QImage band = reader.read();
        if (band.isNull() || band.width() != size.width() || band.height() != rows)
            throw rasterError(reader.errorString());
        if (whole.isNull()) {
            const size_t bytes = size_t(band.bytesPerLine()) * size_t(size.height());
            void* pixels = LargeBuffer::Allocate(bytes);
            if (!pixels)
                throw rasterError(QStringLiteral("out of memory"));
            whole = QImage(static_cast<uchar*>(pixels), size.width(), size.height(), band.bytesPerLine(),
                           band.format(), LargeBuffer::Free, pixels);
            if (whole.isNull()) {
                LargeBuffer::Free(pixels);
                throw rasterError(QStringLiteral("out of memory"));
            }
            whole.setColorTable(band.colorTable());
        }
        if (band.format() != whole.format() || band.bytesPerLine() != whole.bytesPerLine())
            throw rasterError(QStringLiteral("the bands differ"));
        std::memcpy(whole.scanLine(top), band.constBits(), size_t(band.bytesPerLine()) * size_t(rows));
    }
    return whole;
}

// Luminance weight times the channel value for every byte value, so the per-pixel sum adds the
// same single-precision products as a step-by-step computation would.
struct LuminanceTables
{
    std::array<float, 256> red {};
    std::array<float, 256> green {};
    std::array<float, 256> blue {};
    LuminanceTables()
    {
        for (int i = 0; i < 256; ++i) {
            const float v = float(i) / 255.0f;
            red[i] = 0.2126f * v;
            green[i] = 0.7152f * v;
            blue[i] = 0.0722f * v;
        }
    }
};

const LuminanceTables& luminanceTables()
{
    static const LuminanceTables tables;
    return tables;
}

bool isPlainBgra(QImage::Format format)
{
    // RGB32 is 0xffRRGGBB: the same bytes as ARGB32 with an opaque alpha.
    return format == QImage::Format_ARGB32 || format == QImage::Format_RGB32;
}

// Grey of n BGRA pixels from in to out (they may be the same buffer). Plans are long runs of one colour, so the
// last pixel's result is reused while the input repeats, four pixels at a time. Returns whether any pixel changed.
bool greyPixels(const uchar* in, uchar* out, qsizetype n)
{
    const LuminanceTables& t = luminanceTables();
    bool changed = false;
    quint32 lastIn = 0;
    quint32 lastOut = 0;
    qsizetype i = 0;
    while (i < n) {
        quint32 pixel;
        std::memcpy(&pixel, in + i * 4, 4);
        if (i == 0 || pixel != lastIn) {
            const uchar* p = in + i * 4;
            const float luminance = t.red[p[2]] + t.green[p[1]] + t.blue[p[0]];
            const float scaled = luminance * 255.0f + 0.5f;
            const uchar v = scaled >= 255.0f ? uchar(255) : uchar(scaled);
            const uchar grey[4] = {v, v, v, p[3]};
            lastIn = pixel;
            std::memcpy(&lastOut, grey, 4);
            changed = changed || lastOut != lastIn;
        }
        std::memcpy(out + i * 4, &lastOut, 4);
        ++i;
#ifdef __SSE2__
        const __m128i runIn = _mm_set1_epi32(int(lastIn));
        const __m128i runOut = _mm_set1_epi32(int(lastOut));
        for (; i + 4 <= n; i += 4) {
            const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i * 4));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(four, runIn)) != 0xFFFF)
                break;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i * 4), runOut);
        }
#endif
    }
    return changed;
}

// The blob around an LZ4 block of `length` bytes of a width x height cell.
QByteArray blobOf(int width, int height, const char* block, int length)
{
    // Exactly as long as the blob: the worst-case bound is far larger than a typical plan tile.
    QByteArray blob(FloorTiles::kHeaderSize + length, Qt::Uninitialized);
    char* out = blob.data();
    qToLittleEndian<qint32>(width, out);
    qToLittleEndian<qint32>(height, out + 4);
    qToLittleEndian<qint32>(width * height * 4, out + 8);
    std::memcpy(out + FloorTiles::kHeaderSize, block, size_t(length));
    return blob;
}

} // namespace

std::vector<TileCell> FloorTiles::Layout(int width, int height)
{
    std::vector<TileCell> cells;
    if (width <= 0 || height <= 0)
        return cells;
    int row = 0;
    for (int y = 0; y < height;) {
        const int h = std::min(height - y, kTileEdge);
        int column = 0;
        for (int x = 0; x < width;) {
            const int w = std::min(width - x, kTileEdge);
            cells.push_back(TileCell {row, column, x, y, w, h});
            x += w;
            ++column;
        }
        y += h;
        ++row;
    }
    return cells;
}

QByteArray FloorTiles::CompressPixels(int width, int height, const char* bgra)
{
    const qint64 rawLength = qint64(width) * height * 4;
    std::vector<char> buffer(size_t(std::max(TileEncoder::Bound(rawLength), 0)));
    const auto lengths = TileEncoder::Encode(reinterpret_cast<const uchar*>(bgra), qsizetype(width) * 4, width, height,
                                             buffer.data());
    return blobOf(width, height, buffer.data(), lengths.Colour);
}

QByteArray FloorTiles::CreateCompressedTile(const QImage& tile)
{
    const QImage bgra = isPlainBgra(tile.format()) ? tile : tile.convertToFormat(QImage::Format_ARGB32);
    std::vector<char> buffer(size_t(std::max(TileEncoder::Bound(qint64(bgra.width()) * bgra.height() * 4), 0)));
    const auto lengths = TileEncoder::Encode(bgra.constBits(), bgra.bytesPerLine(), bgra.width(), bgra.height(),
                                             buffer.data());
    return blobOf(bgra.width(), bgra.height(), buffer.data(), lengths.Colour);
}

void FloorTiles::ConvertToGrayscale(uchar* bgra, qsizetype pixelCount)
{
    greyPixels(bgra, bgra, pixelCount);
}

QImage FloorTiles::DecodeRaster(const QByteArray& encoded, bool refuseDamaged)
{
    if (PngDecoder::IsPng(encoded))
        return PngDecoder::Decode(encoded, kRasterAllocationLimitBytes);
    if (JpegDecoder::IsJpeg(encoded))
        return JpegDecoder::Decode(encoded, kRasterAllocationLimitBytes, refuseDamaged);
    QBuffer buffer;
    buffer.setData(encoded);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (size.isValid() && !FitsAllocationLimit(size.width(), size.height()))
        throw rasterError(QStringLiteral("it has %1 x %2 pixels, more than a plan may have")
                              .arg(size.width())
                              .arg(size.height()));
    const qint64 readerLimit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    if (size.isValid() && readerLimit > 0 && qint64(size.width()) * size.height() * 4 > readerLimit) {
        if (!reader.supportsOption(QImageIOHandler::ClipRect))
            throw rasterError(QStringLiteral("a %1 picture of %2 x %3 pixels is too large to be read")
                                  .arg(QString::fromLatin1(reader.format()))
                                  .arg(size.width())
                                  .arg(size.height()));
        return decodeInBands(encoded, size, readerLimit);
    }
    QImage image = reader.read();
    if (image.isNull())
        throw rasterError(reader.errorString());
    return image;
}

namespace {

// Both blobs of every cell in [begin, end) of cells, whose pixels lie at first + (Y - top) * stride + X * 4, on as
// many threads as the urgency's pool has (this one included). Each slot is written by exactly one worker; the pixels
// are only read.
void encodeCells(const uchar* first, qsizetype stride, int top, const std::vector<TileCell>& cells, size_t begin,
                 size_t end, TileUrgency urgency, std::vector<QByteArray>& colour, std::vector<QByteArray>& grey)
{
    QThreadPool& pool = FloorTiles::Pool(urgency);
    int workers = pool.maxThreadCount();
    std::vector<std::exception_ptr> failures(end - begin);
    size_t largestCell = 0;
    for (size_t i = begin; i < end; ++i)
        largestCell = std::max(largestCell, size_t(cells[i].Width) * size_t(cells[i].Height) * 4);
    workers = std::clamp(workers, 1, int(end - begin));
    std::vector<std::exception_ptr> workerFailures(static_cast<size_t>(workers));
    std::atomic<size_t> next {begin};
    const auto work = [&](int worker) {
        WorkerPriority::LowerCurrentThread(FloorTiles::Niceness(urgency));
        try {
            // Reused from tile to tile, so a grid allocates its buffers once per worker. Each cell is read once,
            // where it lies in the raster: both blocks are written in the same pass. A plan's blocks fill a small
            // part of the worst-case bound, so the buffers get ordinary pages: only those written are faulted in.
            const size_t bound = size_t(TileEncoder::Bound(qint64(largestCell)));
            const auto colourBlock = std::make_unique_for_overwrite<char[]>(bound);
            const auto greyBlock = std::make_unique_for_overwrite<char[]>(bound);
            for (size_t index = next++; index < end; index = next++) {
                const TileCell& c = cells[index];
                try {
                    const uchar* at = first + qsizetype(c.Y - top) * stride + qsizetype(c.X) * 4;
                    const auto lengths = TileEncoder::Encode(at, stride, c.Width, c.Height, colourBlock.get(),
                                                             greyBlock.get(), greyPixels);
                    colour[index] = blobOf(c.Width, c.Height, colourBlock.get(), lengths.Colour);
                    // A tile that is grey already has the same blob in both grids.
                    grey[index] = lengths.GreyDiffers ? blobOf(c.Width, c.Height, greyBlock.get(), lengths.Grey)
                                                      : colour[index];
                } catch (...) {
                    failures[index - begin] = std::current_exception();
                }
            }
        } catch (...) {
            // No memory for the buffers.
            workerFailures[size_t(worker)] = std::current_exception();
        }
    };
    std::vector<QFuture<void>> running;
    for (int i = 1; i < workers; ++i)
        running.push_back(QtConcurrent::run(&pool, work, i));
    work(0);
    for (auto& f : running)
        f.waitForFinished();
    failures.insert(failures.end(), workerFailures.begin(), workerFailures.end());
    for (const auto& failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
}

TileGrids gridsOf(const std::vector<TileCell>& cells, std::vector<QByteArray>& colour, std::vector<QByteArray>& grey)
{
    TileGrids grids;
    if (cells.empty())
        return grids;
    const int rows = cells.back().Row + 1;
    const int columns = cells.back().Column + 1;
    grids.Tiles.reserve(rows);
    grids.OptimizedTiles.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QList<QByteArray> colourRow;
        QList<QByteArray> greyRow;
        colourRow.reserve(columns);
        greyRow.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            colourRow.append(std::move(colour[size_t(r) * columns + c]));
            greyRow.append(std::move(grey[size_t(r) * columns + c]));
        }
        grids.Tiles.append(std::move(colourRow));
        grids.OptimizedTiles.append(std::move(greyRow));
    }
    return grids;
}

// A PNG decoded one row of cells at a time, each band cut by every worker before the next is decoded: the whole
// raster is never in memory, and a plain file's bands lie in the memory of its inflated rows.
TileGrids calculateBanded(PngDecoder::RowReader& reader, TileUrgency urgency)
{
    const int width = reader.Width();
    const int height = reader.Height();
    const std::vector<TileCell> cells = FloorTiles::Layout(width, height);
    if (cells.empty())
        return {};
    const int columns = cells.back().Column + 1;
    const int bandRows = std::min(height, FloorTiles::kTileEdge);
    const qsizetype stride = qsizetype(width) * 4;
    std::vector<QByteArray> colour(cells.size());
    std::vector<QByteArray> grey(cells.size());
    for (int top = 0, row = 0; top < height; top += bandRows, ++row) {
        const int rows = std::min(bandRows, height - top);
        const uchar* band = reader.ReadBand(rows);
        const size_t begin = size_t(row) * size_t(columns);
        encodeCells(band, stride, top, cells, begin, begin + size_t(columns), urgency, colour, grey);
    }
    return gridsOf(cells, colour, grey);
}

} // namespace

TileGrids FloorTiles::CalculateFromImage(const QImage& image, TileUrgency urgency)
{
    const std::vector<TileCell> cells = Layout(image.width(), image.height());
    if (cells.empty())
        return {};
    // Converted once for the whole raster, not per tile.
    const QImage raster = isPlainBgra(image.format()) ? image : image.convertToFormat(QImage::Format_ARGB32);
    std::vector<QByteArray> colour(cells.size());
    std::vector<QByteArray> grey(cells.size());
    encodeCells(raster.constBits(), raster.bytesPerLine(), 0, cells, 0, cells.size(), urgency, colour, grey);
    return gridsOf(cells, colour, grey);
}

TileGrids FloorTiles::Calculate(const QByteArray& encoded, TileUrgency urgency)
{
    if (encoded.isEmpty())
        return {};
    if (PngDecoder::IsPng(encoded)) {
        PngDecoder::RowReader reader(encoded, kRasterAllocationLimitBytes, kTileEdge);
        if (!reader.Interlaced())
            return calculateBanded(reader, urgency);
    }
    return CalculateFromImage(DecodeRaster(encoded), urgency);
}

} // namespace vanrik

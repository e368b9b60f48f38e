// Tiles of a large floor plan against LZ4 alone on the same pixel bytes.
#include "data/model/FloorTiles.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QThreadPool>
#include <benchmark/benchmark.h>
#include <lz4.h>
#include <png.h>

#include <cstring>
#include <memory>

using namespace vanrik;

namespace {

constexpr int kWidth = 10000;
constexpr int kHeight = 7000;

// A plan-like raster: white paper, a wall grid and scattered thin lines.
const QImage& plan()
{
    static const QImage image = [] {
        QImage img(kWidth, kHeight, QImage::Format_ARGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setPen(QPen(Qt::black, 6));
        for (int x = 0; x < kWidth; x += 700)
            p.drawLine(x, 0, x, kHeight);
        for (int y = 0; y < kHeight; y += 500)
            p.drawLine(0, y, kWidth, y);
        QRandomGenerator rng(42);
        p.setPen(QPen(QColor(200, 30, 30), 2));
        for (int i = 0; i < 20000; ++i) {
            const int x = rng.bounded(kWidth);
            const int y = rng.bounded(kHeight);
            p.drawLine(x, y, x + rng.bounded(-80, 80), y + rng.bounded(-80, 80));
        }
        return img;
    }();
    return image;
}

const QByteArray& encodedPlan()
{
    static const QByteArray bytes = [] {
        QByteArray b;
        QBuffer buffer(&b);
        buffer.open(QIODevice::WriteOnly);
        plan().save(&buffer, "PNG");
        return b;
    }();
    return bytes;
}

qint64 rawBytes()
{
    return qint64(kWidth) * kHeight * 4;
}

void BM_TilesFromEncodedPlan(benchmark::State& state)
{
    const QByteArray& png = encodedPlan();
    for (auto _ : state) {
        TileGrids grids = FloorTiles::Calculate(png);
        benchmark::DoNotOptimize(grids);
    }
    state.SetBytesProcessed(state.iterations() * rawBytes());
    state.SetLabel("peer=BM_Lz4AloneSameBytes");
}

void BM_TilesFromDecodedPlan(benchmark::State& state)
{
    const QImage& image = plan();
    qint64 compressed = 0;
    for (auto _ : state) {
        TileGrids grids = FloorTiles::CalculateFromImage(image);
        compressed = 0;
        for (const auto& row : grids.Tiles)
            for (const auto& tile : row)
                compressed += tile.size();
        benchmark::DoNotOptimize(grids);
    }
    state.SetBytesProcessed(state.iterations() * rawBytes());
    state.counters["colour_MB"] = double(compressed) / 1e6;
    state.SetLabel("peer=BM_Lz4AloneSameBytes");
}

// The same tiles with the pool held to one thread, beside the bare loop doing the same work on one thread: on the
// pool the CPU time also grows with the parallel run (the threads share the memory bandwidth), so the work
// itself is compared here.
void BM_TilesOnOneThread(benchmark::State& state)
{
    const QImage& image = plan();
    QThreadPool* pool = &FloorTiles::Pool();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    for (auto _ : state) {
        TileGrids grids = FloorTiles::CalculateFromImage(image);
        benchmark::DoNotOptimize(grids);
    }
    pool->setMaxThreadCount(threads);
    state.SetBytesProcessed(state.iterations() * rawBytes());
    state.SetLabel("peer=BM_BareCutGreyAndTwoLz4Passes");
}

// LZ4 alone, one thread, over the same cells' pixel bytes (copied out once, before timing).
void BM_Lz4AloneSameBytes(benchmark::State& state)
{
    const QImage& image = plan();
    std::vector<QByteArray> cells;
    for (const TileCell& c : FloorTiles::Layout(kWidth, kHeight)) {
        QByteArray raw(qsizetype(c.Width) * c.Height * 4, Qt::Uninitialized);
        for (int y = 0; y < c.Height; ++y)
            std::memcpy(raw.data() + qsizetype(y) * c.Width * 4, image.constScanLine(c.Y + y) + qsizetype(c.X) * 4,
                        size_t(c.Width) * 4);
        cells.push_back(std::move(raw));
    }
    std::vector<char> out(size_t(LZ4_compressBound(FloorTiles::kTileEdge * FloorTiles::kTileEdge * 4)));
    qint64 compressed = 0;
    for (auto _ : state) {
        compressed = 0;
        for (const QByteArray& raw : cells)
            compressed += LZ4_compress_default(raw.constData(), out.data(), int(raw.size()), int(out.size()));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * rawBytes());
    state.counters["colour_MB"] = double(compressed) / 1e6;
}


// The same work as the tiles without the machinery, on one thread: each cell cut out of the raster, LZ4 over it,
// its grey, LZ4 over that. What the LZ4 pass alone would have to add to give both grids.
void BM_BareCutGreyAndTwoLz4Passes(benchmark::State& state)
{
    const QImage& image = plan();
    const std::vector<TileCell> cells = FloorTiles::Layout(kWidth, kHeight);
    std::vector<char> raw(size_t(FloorTiles::kTileEdge) * FloorTiles::kTileEdge * 4);
    std::vector<char> out(size_t(LZ4_compressBound(int(raw.size()))));
    qint64 compressed = 0;
    for (auto _ : state) {
        compressed = 0;
        for (const TileCell& c : cells) {
            const size_t rowBytes = size_t(c.Width) * 4;
            for (int y = 0; y < c.Height; ++y)
                std::memcpy(raw.data() + y * rowBytes, image.constScanLine(c.Y + y) + qsizetype(c.X) * 4, rowBytes);
            const int length = int(rowBytes) * c.Height;
            compressed += LZ4_compress_default(raw.data(), out.data(), length, int(out.size()));
            FloorTiles::ConvertToGrayscale(reinterpret_cast<uchar*>(raw.data()), qsizetype(c.Width) * c.Height);
            LZ4_compress_default(raw.data(), out.data(), length, int(out.size()));
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * rawBytes());
    state.counters["colour_MB"] = double(compressed) / 1e6;
}


// The plan's PNG decoded into 32-bit BGRA, as tiles and thumbnails read it.
void BM_DecodePlanPng(benchmark::State& state)
{
    const QByteArray& png = encodedPlan();
    for (auto _ : state) {
        QImage image = FloorTiles::DecodeRaster(png);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetBytesProcessed(state.iterations() * rawBytes());
    state.SetLabel("peer=BM_LibpngDecode");
}

// The C library alone: one decode of the same bytes into BGRA, with a buffer it does not have to zero.
void BM_LibpngDecode(benchmark::State& state)
{
    const QByteArray& png = encodedPlan();
    for (auto _ : state) {
        png_image image {};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&image, png.constData(), size_t(png.size()))) {
            state.SkipWithError(image.message);
            break;
        }
        image.format = PNG_FORMAT_BGRA;
        std::unique_ptr<png_byte[]> pixels(new png_byte[PNG_IMAGE_SIZE(image)]);
        if (!png_image_finish_read(&image, nullptr, pixels.get(), 0, nullptr)) {
            state.SkipWithError(image.message);
            break;
        }
        benchmark::DoNotOptimize(pixels.get());
    }
    state.SetBytesProcessed(state.iterations() * rawBytes());
}

} // namespace

// Tiles run on the worker pool: CPU time is the whole process's.
BENCHMARK(BM_TilesFromEncodedPlan)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_TilesFromDecodedPlan)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_TilesOnOneThread)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_Lz4AloneSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_BareCutGreyAndTwoLz4Passes)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_DecodePlanPng)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_LibpngDecode)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

BENCHMARK_MAIN();

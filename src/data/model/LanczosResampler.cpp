#include "data/model/LanczosResampler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vanrik {

namespace {

constexpr double kLanczosRadius = 3.0;
constexpr double kBicubicRadius = 2.0;

double sinc(double x)
{
    if (x == 0.0)
        return 1.0;
    x *= M_PI;
    return std::sin(x) / x;
}

double lanczos3(double x)
{
    x = std::fabs(x);
    return x < kLanczosRadius ? sinc(x) * sinc(x / kLanczosRadius) : 0.0;
}

// Cubic convolution with a = -0.5 (Catmull-Rom): keeps edges sharper than a B-spline and rings less than Lanczos.
double bicubic(double x)
{
    constexpr double a = -0.5;
    x = std::fabs(x);
    if (x <= 1.0)
        return ((a + 2.0) * x - (a + 3.0)) * x * x + 1.0;
    if (x < 2.0)
        return ((a * x - 5.0 * a) * x + 8.0 * a) * x - 4.0 * a;
    return 0.0;
}

struct Kernel
{
    double (*weight)(double);
    double radius;
};

struct Taps
{
    int first = 0;
    std::vector<float> weights;
};

std::vector<Taps> tapsFor(int source, int target, const Kernel& kernel)
{
    const double scale = double(target) / double(source);
    const double filterScale = std::min(scale, 1.0);
    const double support = kernel.radius / filterScale;
    std::vector<Taps> result(static_cast<std::size_t>(target));
    for (int i = 0; i < target; ++i) {
        const double center = (i + 0.5) / scale;
        const int left = std::max(0, int(std::floor(center - support)));
        const int right = std::min(source - 1, int(std::ceil(center + support)));
        Taps& taps = result[std::size_t(i)];
        taps.first = left;
        double sum = 0.0;
        for (int j = left; j <= right; ++j) {
            const double w = kernel.weight((j + 0.5 - center) * filterScale);
            taps.weights.push_back(float(w));
            sum += w;
        }
        if (sum != 0.0)
            for (float& w : taps.weights)
                w = float(w / sum);
    }
    return result;
}

void store(uchar* pixel, const float (&acc)[4])
{
    const float alpha = std::clamp(acc[3], 0.0f, 255.0f);
    for (int c = 0; c < 3; ++c)
        pixel[c] = uchar(std::lround(std::clamp(acc[c], 0.0f, alpha)));
    pixel[3] = uchar(std::lround(alpha));
}

Kernel kernelOf(LanczosResampler::Kernel kernel)
{
    return kernel == LanczosResampler::Kernel::Bicubic ? Kernel {bicubic, kBicubicRadius}
                                                       : Kernel {lanczos3, kLanczosRadius};
}

// For each source row, the target rows whose taps take it: rows arrive top to bottom, so each target row adds its
// taps in their own order, as a pass over the whole picture would.
std::vector<std::vector<int>> readersOf(const std::vector<Taps>& rows, int sourceHeight)
{
    std::vector<std::vector<int>> readers(static_cast<std::size_t>(sourceHeight));
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t k = 0; k < rows[y].weights.size(); ++k)
            readers[std::size_t(rows[y].first) + k].push_back(int(y));
    return readers;
}

} // namespace

struct LanczosResampler::Rows::State
{
    int sourceWidth = 0;
    int sourceHeight = 0;
    int width = 0;
    int height = 0;
    std::vector<Taps> columns;
    std::vector<Taps> rows;
    std::vector<std::vector<int>> readers;
    // A picture far taller than wide (or the other way round) would need a huge buffer between the passes in
    // the horizontal-first order: then the vertical pass goes first.
    bool verticalFirst = false;
    // Vertical first: the source width for every target row. Horizontal first: the target rows being summed.
    std::vector<float> sums;
    std::vector<float> line; // one source row after the horizontal pass
    int next = 0;
};

LanczosResampler::Rows::Rows(int sourceWidth, int sourceHeight, int width, int height, Kernel kernel)
    : m_state(std::make_unique<State>())
{
    State& s = *m_state;
    s.sourceWidth = sourceWidth;
    s.sourceHeight = sourceHeight;
    s.width = width;
    s.height = height;
    s.columns = tapsFor(sourceWidth, width, kernelOf(kernel));
    s.rows = tapsFor(sourceHeight, height, kernelOf(kernel));
    s.readers = readersOf(s.rows, sourceHeight);
    s.verticalFirst = qint64(width) * sourceHeight > qint64(sourceWidth) * height;
    const std::size_t across = std::size_t(s.verticalFirst ? sourceWidth : width);
    s.sums.assign(across * std::size_t(height) * 4u, 0.0f);
    if (!s.verticalFirst)
        s.line.assign(std::size_t(width) * 4u, 0.0f);
}

LanczosResampler::Rows::~Rows() = default;

void LanczosResampler::Rows::Add(const uchar* first, qsizetype stride, int count)
{
    State& s = *m_state;
    for (int i = 0; i < count && s.next < s.sourceHeight; ++i, ++s.next) {
        const uchar* source = first + qsizetype(i) * stride;
        const std::vector<int>& readers = s.readers[std::size_t(s.next)];
        if (s.verticalFirst) {
            const int sw = s.sourceWidth;
            for (const int y : readers) {
                const Taps& taps = s.rows[std::size_t(y)];
                const float weight = taps.weights[std::size_t(s.next - taps.first)];
                float* out = &s.sums[std::size_t(y) * std::size_t(sw) * 4u];
                for (int x = 0; x < sw * 4; ++x)
                    out[x] += weight * float(source[x]);
            }
            continue;
        }
        if (readers.empty())
            continue;
        for (int x = 0; x < s.width; ++x) {
            const Taps& taps = s.columns[std::size_t(x)];
            float acc[4] = {0, 0, 0, 0};
            for (std::size_t k = 0; k < taps.weights.size(); ++k) {
                const uchar* px = source + (taps.first + int(k)) * 4;
                for (int c = 0; c < 4; ++c)
                    acc[c] += taps.weights[k] * float(px[c]);
            }
            std::copy(acc, acc + 4, &s.line[std::size_t(x) * 4u]);
        }
        for (const int y : readers) {
            const Taps& taps = s.rows[std::size_t(y)];
            const float weight = taps.weights[std::size_t(s.next - taps.first)];
            float* out = &s.sums[std::size_t(y) * std::size_t(s.width) * 4u];
            for (int x = 0; x < s.width * 4; ++x)
                out[x] += weight * s.line[std::size_t(x)];
        }
    }
}

QImage LanczosResampler::Rows::Result() const
{
    const State& s = *m_state;
    QImage result(s.width, s.height, QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < s.height; ++y) {
        uchar* target = result.scanLine(y);
        if (!s.verticalFirst) {
            const float* sums = &s.sums[std::size_t(y) * std::size_t(s.width) * 4u];
            for (int x = 0; x < s.width; ++x) {
                const float acc[4] = {sums[x * 4], sums[x * 4 + 1], sums[x * 4 + 2], sums[x * 4 + 3]};
                store(target + x * 4, acc);
            }
            continue;
        }
        const float* line = &s.sums[std::size_t(y) * std::size_t(s.sourceWidth) * 4u];
        for (int x = 0; x < s.width; ++x) {
            const Taps& taps = s.columns[std::size_t(x)];
            float acc[4] = {0, 0, 0, 0};
            for (std::size_t k = 0; k < taps.weights.size(); ++k)
                for (int c = 0; c < 4; ++c)
                    acc[c] += taps.weights[k] * line[(taps.first + int(k)) * 4 + c];
            store(target + x * 4, acc);
        }
    }
    return result;
}

namespace {

QImage resample(const QImage& source, int width, int height, LanczosResampler::Kernel kernel)
{
    LanczosResampler::Rows rows(source.width(), source.height(), width, height, kernel);
    if (source.format() == QImage::Format_RGBA8888_Premultiplied) {
        rows.Add(source.constBits(), source.bytesPerLine(), source.height());
        return rows.Result();
    }
    // Converted a band at a time: a large picture is not copied whole.
    constexpr int kBandRows = 256;
    for (int top = 0; top < source.height(); top += kBandRows) {
        const int count = std::min(kBandRows, source.height() - top);
        const QImage band = source.copy(0, top, source.width(), count)
                                .convertToFormat(QImage::Format_RGBA8888_Premultiplied);
        rows.Add(band.constBits(), band.bytesPerLine(), count);
    }
    return rows.Result();
}

} // namespace

QImage LanczosResampler::Resize(const QImage& source, int width, int height)
{
    return resample(source, width, height, Kernel::Lanczos3);
}

QImage LanczosResampler::ResizeBicubic(const QImage& source, int width, int height)
{
    return resample(source, width, height, Kernel::Bicubic);
}

} // namespace vanrik

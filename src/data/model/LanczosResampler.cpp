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

QImage resizeVerticalFirst(const QImage& input, int width, int height, const std::vector<Taps>& columns,
                           const std::vector<Taps>& rows)
{
    const int sw = input.width();
    std::vector<float> middle(std::size_t(sw) * std::size_t(height) * 4u);
    for (int y = 0; y < height; ++y) {
        const Taps& taps = rows[std::size_t(y)];
        float* out = &middle[std::size_t(y) * std::size_t(sw) * 4u];
        for (std::size_t k = 0; k < taps.weights.size(); ++k) {
            const uchar* line = input.constScanLine(taps.first + int(k));
            for (int x = 0; x < sw * 4; ++x)
                out[x] += taps.weights[k] * float(line[x]);
        }
    }
    QImage result(width, height, QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < height; ++y) {
        const float* line = &middle[std::size_t(y) * std::size_t(sw) * 4u];
        uchar* target = result.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const Taps& taps = columns[std::size_t(x)];
            float acc[4] = {0, 0, 0, 0};
            for (std::size_t k = 0; k < taps.weights.size(); ++k)
                for (int c = 0; c < 4; ++c)
                    acc[c] += taps.weights[k] * line[(taps.first + int(k)) * 4 + c];
            store(target + x * 4, acc);
        }
    }
    return result;
}

QImage resample(const QImage& source, int width, int height, const Kernel& kernel)
{
    const QImage input = source.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    const int sw = input.width();
    const int sh = input.height();
    const auto columns = tapsFor(sw, width, kernel);
    const auto rows = tapsFor(sh, height, kernel);

    // A picture far taller than wide (or the other way round) would need a huge buffer between the passes in this
    // order: then the vertical pass goes first.
    if (qint64(width) * sh > qint64(sw) * height)
        return resizeVerticalFirst(input, width, height, columns, rows);

    // Horizontal pass into floats, then the vertical pass into the result.
    std::vector<float> middle(std::size_t(width) * std::size_t(sh) * 4u);
    for (int y = 0; y < sh; ++y) {
        const uchar* line = input.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            const Taps& taps = columns[std::size_t(x)];
            float acc[4] = {0, 0, 0, 0};
            for (std::size_t k = 0; k < taps.weights.size(); ++k) {
                const uchar* px = line + (taps.first + int(k)) * 4;
                for (int c = 0; c < 4; ++c)
                    acc[c] += taps.weights[k] * float(px[c]);
            }
            float* out = &middle[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4u];
            std::copy(acc, acc + 4, out);
        }
    }
    QImage result(width, height, QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < height; ++y) {
        const Taps& taps = rows[std::size_t(y)];
        uchar* line = result.scanLine(y);
        for (int x = 0; x < width; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (std::size_t k = 0; k < taps.weights.size(); ++k) {
                const float* px = &middle[(std::size_t(taps.first + int(k)) * std::size_t(width) + std::size_t(x)) * 4u];
                for (int c = 0; c < 4; ++c)
                    acc[c] += taps.weights[k] * px[c];
            }
            store(line + x * 4, acc);
        }
    }
    return result;
}

} // namespace

QImage LanczosResampler::Resize(const QImage& source, int width, int height)
{
    return resample(source, width, height, Kernel{lanczos3, kLanczosRadius});
}

QImage LanczosResampler::ResizeBicubic(const QImage& source, int width, int height)
{
    return resample(source, width, height, Kernel{bicubic, kBicubicRadius});
}

} // namespace vanrik

#pragma once

#include <QImage>

#include <memory>

namespace vanrik {

// Resamples a picture with the Lanczos filter of radius 3, separably, on the stored (premultiplied) channel
// values; the filter widens with the reduction so small icons do not alias.
class LanczosResampler
{
public:
    static QImage Resize(const QImage& source, int width, int height);
    // The same separable passes with the bicubic (Catmull-Rom) kernel of radius 2.
    static QImage ResizeBicubic(const QImage& source, int width, int height);

    enum class Kernel { Lanczos3, Bicubic };

    // The same resampling fed a band of source rows at a time, top to bottom, so a large picture never has to be
    // in memory whole; the result is the same, bit for bit.
    class Rows
    {
    public:
        Rows(int sourceWidth, int sourceHeight, int width, int height, Kernel kernel);
        ~Rows();
        Rows(const Rows&) = delete;
        Rows& operator=(const Rows&) = delete;

        // The next `count` source rows, `stride` bytes apart, as 8-bit RGBA with premultiplied alpha.
        void Add(const uchar* first, qsizetype stride, int count);
        // Once every source row was added: the picture (QImage::Format_RGBA8888_Premultiplied).
        QImage Result() const;

    private:
        struct State;
        std::unique_ptr<State> m_state;
    };
};

} // namespace vanrik

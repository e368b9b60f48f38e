#pragma once

#include <QByteArray>
#include <QImage>

namespace vanrik {

// Decodes PNG straight into 32-bit BGRA rows (QImage::Format_ARGB32, alpha not premultiplied) with libpng:
// the plan rasters are large, and this skips the per-row conversions of the generic image reader while giving
// the same pixels (palette and grey expanded, transparency to alpha, 16-bit samples rounded to 8 bits).
class PngDecoder
{
public:
    // True when the bytes start with the PNG signature.
    static bool IsPng(const QByteArray& encoded);

    // Throws FormatError when the bytes are no readable PNG or the image would exceed maxBytes of pixels.
    static QImage Decode(const QByteArray& encoded, qint64 maxBytes);

    // The same pixels a band of rows at a time, top to bottom, so a large raster never has to be in memory whole.
    // An interlaced image (its rows come in passes) is read in one Read of all its rows.
    class RowReader
    {
    public:
        // Reads the header; throws FormatError as Decode does. The bytes must outlive the reader.
        RowReader(const QByteArray& encoded, qint64 maxBytes);
        ~RowReader();
        RowReader(const RowReader&) = delete;
        RowReader& operator=(const RowReader&) = delete;

        int Width() const { return m_width; }
        int Height() const { return m_height; }
        bool Interlaced() const { return m_interlaced; }
        // The next `rows` rows into `first`, rows `stride` bytes apart (at least Width() * 4); FormatError when
        // the data is damaged.
        void Read(uchar* first, qsizetype stride, int rows);

    private:
        struct State;
        State* m_state;
        int m_width = 0;
        int m_height = 0;
        int m_next = 0;
        bool m_interlaced = false;
    };
};

} // namespace vanrik

#pragma once

#include "utility/LargeBuffer.h"

#include <QByteArray>
#include <QImage>

#include <memory>

namespace vanrik {

// Decodes PNG straight into 32-bit BGRA rows (QImage::Format_ARGB32, alpha not premultiplied): the plan rasters
// are large, and this skips the per-row conversions of the generic image reader while giving the same pixels as
// libpng (palette and grey expanded, transparency to alpha, 16-bit samples rounded to 8 bits). A plain file is
// inflated whole by libdeflate and its rows unfiltered and converted here; an interlaced, damaged or unusual file,
// or one whose inflated rows would take too much memory, is read by libpng row by row.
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
        // Reads the header; throws FormatError as Decode does. The bytes must outlive the reader. bandRows: the most
        // rows ReadBand is asked for (0: it is not used).
        RowReader(const QByteArray& encoded, qint64 maxBytes, int bandRows = 0);
        ~RowReader();
        RowReader(const RowReader&) = delete;
        RowReader& operator=(const RowReader&) = delete;

        int Width() const { return m_width; }
        int Height() const { return m_height; }
        bool Interlaced() const { return m_interlaced; }
        // The next `rows` rows into `first`, rows `stride` bytes apart (at least Width() * 4); FormatError when
        // the data is damaged.
        void Read(uchar* first, qsizetype stride, int rows);
        // The next `rows` rows (at most the constructor's bandRows), Width() * 4 bytes apart, in memory of the
        // reader's own that is valid until the next read: a plain file's rows are converted over the inflated rows
        // read before, so a band needs no memory of its own. FormatError as Read.
        const uchar* ReadBand(int rows);
        // Whether libpng reads this file (it is not one the own path takes).
        bool ReadsWithLibpng() const noexcept;

    private:
        struct LibpngState;
        struct InflatedState;
        void openWithLibpng(const QByteArray& encoded, qint64 maxBytes);
        void convertRows(uchar* first, qsizetype stride, int rows);
        // The own path's buffer, which holds the bands read last; the reader reads nothing more.
        LargeBuffer::Ptr releaseBuffer();
        friend class PngDecoder;

        std::unique_ptr<LibpngState> m_libpng;
        std::unique_ptr<InflatedState> m_inflated;
        int m_bandRows = 0;
        LargeBuffer::Ptr m_band;
        int m_width = 0;
        int m_height = 0;
        int m_next = 0;
        bool m_interlaced = false;
    };
};

} // namespace vanrik

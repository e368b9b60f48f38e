#pragma once

#include <QtGlobal>

namespace vanrik {

// Writes the LZ4 block of a cell of 32-bit pixels in one pass over the raster, reading each pixel where it lies (no
// copy of the cell first). Plans are long runs of one colour and rows that repeat the row above, so the block is
// made of matches one pixel back or one row up: each row is compared once, in one wide pass, into bits that say
// which pixels repeat the one before and the one above, and the search counts those bits; the rows ahead are
// prefetched as it goes. The rest are matches found through a hash of the colour, and literals.
//
// The same pass can write the block of the cell's grey: every match copies whole pixels, so the grey block has the
// same matches and only its literals differ, converted as they are written. Both are plain LZ4 blocks that any
// LZ4 decoder reads.
class TileEncoder
{
public:
    // Converts n pixels from in to out; returns whether any pixel changed.
    using PixelConversion = bool (*)(const uchar* in, uchar* out, qsizetype n);

    struct Lengths
    {
        int Colour = 0;
        int Grey = 0;
        // Whether the grey block differs from the colour block (some literal pixel changed in the conversion).
        bool GreyDiffers = false;
    };

    // Room for the block of rawLength bytes: LZ4's own bound.
    static int Bound(qint64 rawLength);

    // The block of width x height pixels, the first at `first`, rows `stride` bytes apart, into colour (at least
    // Bound bytes); with grey and convert, the block of the converted pixels into grey (as large) at the same time.
    static Lengths Encode(const uchar* first, qsizetype stride, int width, int height, char* colour,
                          char* grey = nullptr, PixelConversion convert = nullptr);
};

} // namespace vanrik

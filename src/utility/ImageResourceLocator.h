#pragma once

#include "utility/NText.h"

#include <QString>

namespace vanrik {

// Finds the program's own pictures (the element-type pictograms and other artwork) by name in the
// "Images" folder beside the executable. A name is a relative path inside that folder; a name that
// is blank, absolute or climbs out of the folder names no picture.
class ImageResourceLocator
{
public:
    static QString ImagesFolder();

    // The file a name stands for inside `imagesFolder`, or null when the name may not be read.
    static NText FilePath(const NText& name, const QString& imagesFolder = ImagesFolder());

    // The named picture is a readable file; its content is not decoded.
    static bool Exists(const NText& name, const QString& imagesFolder = ImagesFolder());
};

} // namespace vanrik

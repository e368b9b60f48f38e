#pragma once

#include "data/model/VanrikImage.h"

#include <QVector2D>

namespace vanrik {

// A small picture of one PDF page and its paper size in millimetres (as the page stands, not turned by the user).
struct PdfPagePreview
{
    VanrikImagePtr Preview;
    QVector2D SizeInMM;

    friend bool operator==(const PdfPagePreview&, const PdfPagePreview&) = default;
};

} // namespace vanrik

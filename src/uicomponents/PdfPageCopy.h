#pragma once

#include <QByteArray>

namespace vanrik {

// The one page of a PDF as a PDF of its own (turn added, document information kept); empty when it cannot be read.
// Kept apart from the rendering code: the PDF library's headers need C++17 under clang.
class PdfPageCopy
{
public:
    static QByteArray Extract(const QByteArray& pdf, int pageIndex, int rotation);
};

} // namespace vanrik

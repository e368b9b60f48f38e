#pragma once

#include <QString>

namespace vanrik {

// The information entries every PDF of the program carries.
struct PdfDocumentInfo
{
    QString Author;
    QString Subject;
    QString Creator;
    QString Producer;
};

} // namespace vanrik

#pragma once

#include <QString>

namespace vanrik::opendocument {

// Who wrote a document: the writer and the creator text the document was made with.
class OpenDocumentMetaData
{
public:
    QString Generator = QStringLiteral("vanrik.OpenDocumentCreator");
    QString Creator;
};

} // namespace vanrik::opendocument

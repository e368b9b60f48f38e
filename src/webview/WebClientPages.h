#pragma once

#include "data/export/ExportType.h"

#include <QString>
#include <QStringList>

namespace vanrik {

// The pages of the web client: one per export kind, and the hosted pages.
class WebClientPages
{
public:
    // "MATRIX" ... "MINIMALINSPECTIONPLAN"; NotImplementedError for a number without page.
    static QString ForExportType(ExportType type);
    static const QStringList& ExportPageNames();
    // "release-notes", "scanner".
    static const QStringList& HostedPageNames();
};

} // namespace vanrik

#include "webview/WebClientPages.h"

#include "utility/NotImplementedError.h"

namespace vanrik {

const QStringList& WebClientPages::ExportPageNames()
{
    // In the order of the export kinds' numbers.
    static const QStringList kNames = {
        QStringLiteral("MATRIX"),           QStringLiteral("MINIMALMATRIX"),  QStringLiteral("OVERVIEWMATRIX"),
        QStringLiteral("ZONEMATRIX"),       QStringLiteral("INSPECTIONBOOK"), QStringLiteral("INSPECTIONPLAN"),
        QStringLiteral("SENSORLIST"),       QStringLiteral("ACTUATORLIST"),   QStringLiteral("FAVORITELIST"),
        QStringLiteral("ZONELIST"),         QStringLiteral("RESTRICTEDMATRIX"),
        QStringLiteral("AGGREGATEDINSPECTIONBOOK"), QStringLiteral("MINIMALINSPECTIONPLAN"),
    };
    return kNames;
}

const QStringList& WebClientPages::HostedPageNames()
{
    static const QStringList kNames = {QStringLiteral("release-notes"), QStringLiteral("scanner")};
    return kNames;
}

QString WebClientPages::ForExportType(ExportType type)
{
    const int index = static_cast<int>(type);
    if (index < 0 || index >= ExportPageNames().size())
        throw NotImplementedError(QStringLiteral("No web page for the export type %1.").arg(index));
    return ExportPageNames().at(index);
}

} // namespace vanrik

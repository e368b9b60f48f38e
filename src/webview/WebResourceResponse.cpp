#include "webview/WebResourceResponse.h"

#include <QStringList>

namespace vanrik {

QByteArray WebResourceResponse::ContentType() const
{
    static const QString kName = QStringLiteral("Content-Type:");
    for (const QString& line : Headers.split(QStringLiteral("\r\n")))
        if (line.startsWith(kName, Qt::CaseInsensitive))
            return line.mid(kName.size()).trimmed().toUtf8();
    return {};
}

} // namespace vanrik

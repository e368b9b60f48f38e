#include "uicomponents/AsTyped.h"

#include <QTextDocument>

namespace vanrik {

QString AsTyped::ToolTip(const QString& text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpacePre) : text;
}

QString AsTyped::Caption(const QString& text)
{
    QString caption = text;
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace vanrik

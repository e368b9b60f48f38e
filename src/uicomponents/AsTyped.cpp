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

QString AsTyped::WindowTitle(const QString& text)
{
    // Qt shows a doubled mark as one.
    QString title = text;
    return title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

QString AsTyped::FromWindowTitle(const QString& title)
{
    QString text = title;
    return text.replace(QStringLiteral("[*][*]"), QStringLiteral("[*]"));
}

} // namespace vanrik

#include "app/converters/SidebarReadouts.h"

#include "utility/DotNetFormat.h"

namespace vanrik {

namespace {

// An invariant number text in the culture's decimal point and minus sign.
QString localized(QString invariant, const QLocale& locale)
{
    QString out;
    out.reserve(invariant.size());
    for (const QChar c : invariant) {
        if (c == u'.')
            out += locale.decimalPoint();
        else if (c == u'-')
            out += locale.negativeSign();
        else
            out += c;
    }
    return out;
}

} // namespace

QString SidebarReadouts::PresentVector2(const QVector2D& value, const QLocale& locale)
{
    return QStringLiteral("<") + localized(DotNetFormat::formatSingleOptionalDecimals(value.x(), 2), locale)
           + QStringLiteral("x") + localized(DotNetFormat::formatSingleOptionalDecimals(value.y(), 2), locale)
           + QStringLiteral(">");
}

QString SidebarReadouts::ShortestNumber(float value, const QLocale& locale)
{
    return localized(DotNetFormat::formatSingle(value), locale);
}

QString SidebarReadouts::ReasonName(DISPLAY_CHANGE_REASON reason)
{
    switch (reason) {
    case DISPLAY_CHANGE_REASON::NONE: return QStringLiteral("NONE");
    case DISPLAY_CHANGE_REASON::BUTTON: return QStringLiteral("BUTTON");
    case DISPLAY_CHANGE_REASON::KEYBOARD: return QStringLiteral("KEYBOARD");
    case DISPLAY_CHANGE_REASON::MOUSE: return QStringLiteral("MOUSE");
    case DISPLAY_CHANGE_REASON::MOUSE_ZOOM: return QStringLiteral("MOUSE_ZOOM");
    case DISPLAY_CHANGE_REASON::CHANGE_FOCUS: return QStringLiteral("CHANGE_FOCUS");
    }
    return QString::number(int(reason));
}

QString SidebarReadouts::TruthValue(bool value) { return DotNetFormat::formatBoolean(value); }

} // namespace vanrik

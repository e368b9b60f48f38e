#include "data/model/PlanElementFormatters.h"

#include "data/model/PlanElement.h"
#include "data/model/PositionInRoomExtensions.h"
#include "data/strings/Resources.h"

#include <QStringList>

namespace vanrik {

namespace {

// Fills "{0}", "{1}", ... of a composite format; "{{" and "}}" stand for braces.
QString formatComposite(const QString& format, const QStringList& args)
{
    QString out;
    out.reserve(format.size() + 32);
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if ((c == u'{' || c == u'}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == u'{') {
            const auto close = format.indexOf(u'}', i + 1);
            bool ok = false;
            const int index = close > i ? QStringView(format).mid(i + 1, close - i - 1).toInt(&ok) : -1;
            if (ok && index >= 0 && index < args.size()) {
                out += args[index];
                i = close;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// The composite formats are taken once, in the language of their first use.
const QString& couplerLocationFormat()
{
    static const QString format = Resources::Text(u"PlanElementFormatters_CouplerLocation");
    return format;
}

const QString& couplerLocationWithPositionFormat()
{
    static const QString format = Resources::Text(u"PlanElementFormatters_CouplerLocationWithPosition");
    return format;
}

const QString& connectionDetailsFormat()
{
    static const QString format = Resources::Text(u"PlanElementFormatters_ConnectionDetails");
    return format;
}

} // namespace

QString PlanElementFormatters::GetLocationDescription(const PlanElement& element)
{
    const QString label = PositionInRoomExtensions::Labels().value(element.PositionInRoom());
    if (label.isEmpty())
        return element.LocationInRoom().value_or(QString());
    return formatComposite(QStringLiteral("{0} ({1})"),
                           {element.LocationInRoom().value_or(QString()).trimmed(), label});
}

QString PlanElementFormatters::GetConnectionDetailsDescription(const PlanElement& element)
{
    QString text;
    switch (element.ConnectedBy()) {
    case ConnectionType::DIRECT:
        return QStringLiteral("-");
    case ConnectionType::KOPPLER: {
        const QString position = PositionInRoomExtensions::Labels().value(element.KopplerPositionInRoom());
        const QString location = element.LocationKoppler().value_or(QString());
        text = position.isEmpty() ? formatComposite(couplerLocationFormat(), {location})
                                  : formatComposite(couplerLocationWithPositionFormat(), {location, position});
        break;
    }
    case ConnectionType::GA:
        break;
    }
    text += formatComposite(connectionDetailsFormat(),
                            {element.KopplerISP().value_or(QString()), element.KopplerSteuergruppe().value_or(QString()),
                             element.Koppelpunkt().value_or(QString())});
    return text;
}

} // namespace vanrik

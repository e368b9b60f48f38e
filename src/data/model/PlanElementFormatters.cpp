#include "data/model/PlanElementFormatters.h"

#include "data/model/PlanElement.h"
#include "data/model/PositionInRoomExtensions.h"
#include "data/strings/Resources.h"

#include <initializer_list>

namespace vanrik {

namespace {

// Fills "{0}", "{1}", ... of a composite format ("{{" and "}}" are braces); a value is inserted as it is.
QString formatComposite(const QString& format, std::initializer_list<QString> args)
{
    const QList<QString> values(args);
    QString out;
    out.reserve(format.size() + 32);
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if ((c == u'{' || c == u'}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
        } else if (c == u'{') {
            const qsizetype close = format.indexOf(u'}', i);
            bool ok = false;
            const int index = close < 0 ? -1 : format.mid(i + 1, close - i - 1).toInt(&ok);
            if (ok && index >= 0 && index < values.size()) {
                out += values[index];
                i = close;
            } else {
                out += c;
            }
        } else {
            out += c;
        }
    }
    return out;
}

const QString& couplerLocationFormat()
{
    static const QString f = Resources::Text(u"PlanElementFormatters_CouplerLocation");
    return f;
}

const QString& couplerLocationWithPositionFormat()
{
    static const QString f = Resources::Text(u"PlanElementFormatters_CouplerLocationWithPosition");
    return f;
}

const QString& connectionDetailsFormat()
{
    static const QString f = Resources::Text(u"PlanElementFormatters_ConnectionDetails");
    return f;
}

QString textOf(const NText& t) { return t.value_or(QString()); }

} // namespace

QString PlanElementFormatters::GetLocationDescription(const PlanElement& e)
{
    const QString position = PositionInRoomExtensions::Labels().value(e.PositionInRoom());
    if (position.isEmpty())
        return textOf(e.LocationInRoom());
    return formatComposite(QStringLiteral("{0} ({1})"), {textOf(e.LocationInRoom()).trimmed(), position});
}

QString PlanElementFormatters::GetConnectionDetailsDescription(const PlanElement& e)
{
    const auto details = [&e] {
        return formatComposite(connectionDetailsFormat(),
                               {textOf(e.KopplerISP()), textOf(e.KopplerSteuergruppe()), textOf(e.Koppelpunkt())});
    };
    switch (e.ConnectedBy()) {
    case ConnectionType::DIRECT:
        return QStringLiteral("-");
    case ConnectionType::KOPPLER: {
        const QString position = PositionInRoomExtensions::Labels().value(e.KopplerPositionInRoom());
        const QString location = position.isEmpty()
            ? formatComposite(couplerLocationFormat(), {textOf(e.LocationKoppler())})
            : formatComposite(couplerLocationWithPositionFormat(), {textOf(e.LocationKoppler()), position});
        return location + details();
    }
    case ConnectionType::GA:
        return details();
    }
    return QString();
}

} // namespace vanrik

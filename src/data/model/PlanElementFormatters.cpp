#include "data/model/PlanElementFormatters.h"

#include "data/model/CommonStringFormatters.h"
#include "data/model/PlanElement.h"
#include "data/model/PositionInRoomExtensions.h"
#include "data/strings/Resources.h"

#include <QStringList>

namespace vanrik {

namespace {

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
    return CommonStringFormatters::FormatComposite(QStringLiteral("{0} ({1})"),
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
        text = position.isEmpty() ? CommonStringFormatters::FormatComposite(couplerLocationFormat(), {location})
                                  : CommonStringFormatters::FormatComposite(couplerLocationWithPositionFormat(), {location, position});
        break;
    }
    case ConnectionType::GA:
        break;
    }
    text += CommonStringFormatters::FormatComposite(connectionDetailsFormat(),
                            {element.KopplerISP().value_or(QString()), element.KopplerSteuergruppe().value_or(QString()),
                             element.Koppelpunkt().value_or(QString())});
    return text;
}

} // namespace vanrik

#include "data/model/WiringTypeExtensions.h"

#include "data/strings/Resources.h"

namespace vanrik {

namespace {

QMap<WiringType, QString> wiringTypeTexts(const QString& prefix)
{
    return {
        {WiringType::NotSpecified, QString()},
        {WiringType::UEW1, Resources::Text(prefix + QLatin1String("UEW1"))},
        {WiringType::UEW2, Resources::Text(prefix + QLatin1String("UEW2"))},
        {WiringType::UEW3, Resources::Text(prefix + QLatin1String("UEW3"))},
    };
}

} // namespace

QList<WiringType> WiringTypeExtensions::GetAllWiringTypes()
{
    return {WiringType::NotSpecified, WiringType::UEW1, WiringType::UEW2, WiringType::UEW3};
}

const QMap<WiringType, QString>& WiringTypeExtensions::Labels()
{
    static const auto map = wiringTypeTexts(QStringLiteral("WiringType_"));
    return map;
}

const QMap<WiringType, QString>& WiringTypeExtensions::ShortLabels()
{
    static const auto map = wiringTypeTexts(QStringLiteral("WiringTypeShort_"));
    return map;
}

const QMap<WiringType, QString>& WiringTypeExtensions::Descriptions()
{
    static const auto map = wiringTypeTexts(QStringLiteral("WiringTypeDescription_"));
    return map;
}

const QMap<QString, QStringList>& WiringTypeExtensions::ValueAliases()
{
    static const QMap<QString, QStringList> map{
        {QString(), {}},
        {QStringLiteral(u"ÜW1"), {QStringLiteral(u"Nicht überwacht"), QStringLiteral(u"ÜW1 - Nicht überwacht")}},
        {QStringLiteral(u"ÜW2"),
         {QStringLiteral(u"überwacht mit Auswirkungen (z.B. Stichleitung)"),
          QStringLiteral(u"ÜW2 - überwacht mit Auswirkungen (z.B. Stichleitung)")}},
        {QStringLiteral(u"ÜW3"),
         {QStringLiteral(u"überwacht ohne Auswirkungen (z.B. Ringleitung)"),
          QStringLiteral(u"ÜW3 - überwacht ohne Auswirkungen (z.B. Ringleitung)")}},
    };
    return map;
}

} // namespace vanrik

#include "data/model/DetectorTypesExtensions.h"

#include "data/strings/Resources.h"

namespace vanrik {

namespace {

QMap<DetectorType, QString> fromResources(const QString& prefix)
{
    static const std::pair<DetectorType, const char*> kNames[] = {
        {DetectorType::AM, "AM"},   {DetectorType::NAM, "NAM"}, {DetectorType::RAS, "RAS"},
        {DetectorType::BMA, "BMA"}, {DetectorType::GA, "GA"},   {DetectorType::Anlage, "Anlage"},
    };
    QMap<DetectorType, QString> map;
    for (const auto& [type, name] : kNames)
        map.insert(type, Resources::Text(prefix + QLatin1String(name)));
    return map;
}

} // namespace

QList<DetectorType> DetectorTypesExtensions::GetAllDetectorTypes()
{
    return {DetectorType::AM, DetectorType::Anlage, DetectorType::BMA,
            DetectorType::GA, DetectorType::NAM,    DetectorType::RAS};
}

const QMap<DetectorType, QString>& DetectorTypesExtensions::Labels()
{
    static const auto map = fromResources(QStringLiteral("DetectorType_"));
    return map;
}

const QMap<DetectorType, QString>& DetectorTypesExtensions::Descriptions()
{
    static const auto map = fromResources(QStringLiteral("DetectorTypeDescription_"));
    return map;
}

const QMap<DetectorType, QString>& DetectorTypesExtensions::ShortLabels()
{
    static const QMap<DetectorType, QString> map{
        {DetectorType::AM, QStringLiteral("AM")},   {DetectorType::NAM, QStringLiteral("NAM")},
        {DetectorType::RAS, QStringLiteral("RAS")}, {DetectorType::BMA, QStringLiteral("BMA")},
        {DetectorType::GA, QStringLiteral("GA")},   {DetectorType::Anlage, QStringLiteral("AUT")},
    };
    return map;
}

} // namespace vanrik

#include "data/checker/CheckerTargets.h"

#include "data/model/Actor.h"
#include "data/model/ISelectable.h"
#include "data/model/Sensor.h"
#include "data/model/Zone.h"

namespace vanrik {

std::shared_ptr<PlanElement> CheckerTargets::PlanElementOf(const IProjectError& error)
{
    return std::dynamic_pointer_cast<PlanElement>(error.Element());
}

std::shared_ptr<Actor> CheckerTargets::ActorOf(const IProjectError& error)
{
    return std::dynamic_pointer_cast<Actor>(error.Element());
}

std::shared_ptr<Sensor> CheckerTargets::SensorOf(const IProjectError& error)
{
    return std::dynamic_pointer_cast<Sensor>(error.Element());
}

std::shared_ptr<Zone> CheckerTargets::ZoneOf(const IProjectError& error)
{
    return std::dynamic_pointer_cast<Zone>(error.Element());
}

QString CheckerTargets::Fill(const QString& format, const QString& value)
{
    QString text = format;
    return text.replace(QStringLiteral("{0}"), value);
}

} // namespace vanrik

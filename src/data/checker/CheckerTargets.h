#pragma once

#include "data/checker/IProjectError.h"

#include <memory>

namespace vanrik {

class Actor;
class PlanElement;
class Sensor;
class Zone;

// The target of a finding as the entity a repair changes; none when the finding is about something else.
class CheckerTargets
{
public:
    static std::shared_ptr<PlanElement> PlanElementOf(const IProjectError& error);
    static std::shared_ptr<Actor> ActorOf(const IProjectError& error);
    static std::shared_ptr<Sensor> SensorOf(const IProjectError& error);
    static std::shared_ptr<Zone> ZoneOf(const IProjectError& error);
    // The text with "{0}" replaced by the value.
    static QString Fill(const QString& format, const QString& value);
};

} // namespace vanrik

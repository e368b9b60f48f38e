#pragma once

#include "data/config/ConfigPlanElementType.h"

#include <memory>

namespace vanrik {

class Actortype;

class ConfigActorType : public ConfigPlanElementType
{
public:
    // Name of the actuator category; the repository finds or creates it.
    NText Category;

    bool operator==(const ConfigActorType& other) const;
    QString toString() const;
    // The category is not set here: the caller hands `Category` to the repository.
    std::shared_ptr<Actortype> ToActorType() const;
};

} // namespace vanrik

#include "data/config/ConfigActorType.h"

#include "data/model/Actortype.h"

namespace vanrik {

bool ConfigActorType::operator==(const ConfigActorType& o) const
{
    return ConfigPlanElementType::operator==(o) && ordinalEquals(Category, o.Category);
}

QString ConfigActorType::toString() const
{
    return QStringLiteral("ConfigActorType { %1, Category = %2 }").arg(memberText(), Category.value_or(QString()));
}

std::shared_ptr<Actortype> ConfigActorType::ToActorType() const
{
    auto a = std::make_shared<Actortype>(Identifier);
    fillBase(*a);
    fillAvailability(*a);
    return a;
}

} // namespace vanrik

#include "data/json/ActortypeContract.h"

#include "data/json/PlanElementTypeContract.h"

namespace vanrik {

void ActortypeContract::write(JsonWriter& writer, const Actortype& value)
{
    static const JsonKey kCategoryId(u"CategoryId");
    writer.writeStartObject();
    if (const auto id = value.CategoryId()) {
        writer.writePropertyName(kCategoryId);
        writer.writeNumber(std::int64_t(*id));
    }
    PlanElementTypeContract::writeMembers(writer, value);
    writer.writeEndObject();
}

std::shared_ptr<Actortype> ActortypeContract::read(const JsonElement& element)
{
    if (element.isNull())
        return nullptr;
    if (element.kind() != JsonKind::Object)
        element.failConvert(u"Actortype");
    auto type = std::make_shared<Actortype>();
    for (const auto& m : element.membersOf(u"Actortype"))
        PlanElementTypeContract::readMember(m, *type);
    return type;
}

} // namespace vanrik

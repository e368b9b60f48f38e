#include "data/json/ActorCategoryContract.h"

namespace vanrik {

void ActorCategoryContract::write(JsonWriter& writer, const ActorCategory& value)
{
    static const JsonKey kId(u"ActorCategoryId");
    static const JsonKey kName(u"Name");
    static const JsonKey kSortIndex(u"SortIndex");
    static const JsonKey kHidden(u"Hidden");
    writer.writeStartObject();
    if (const auto id = value.ActorCategoryId()) {
        writer.writePropertyName(kId);
        writer.writeNumber(std::int64_t(*id));
    }
    writer.writePropertyName(kName);
    writer.writeString(value.Name());
    writer.writePropertyName(kSortIndex);
    writer.writeNumber(std::int32_t(value.SortIndex()));
    writer.writePropertyName(kHidden);
    writer.writeBool(value.Hidden());
    writer.writeEndObject();
}

} // namespace vanrik

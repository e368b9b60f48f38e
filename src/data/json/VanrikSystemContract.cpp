#include "data/json/VanrikSystemContract.h"

namespace vanrik {

namespace {

struct SystemKeys
{
    JsonKey systemId{u"SystemId"};
    JsonKey categoryId{u"CategoryId"};
    JsonKey isSubSystem{u"IsSubSystem"};
    JsonKey nameWithoutFirstSuperSystem{u"NameWithoutFirstSuperSystem"};
    JsonKey nameOfSuperSystem{u"NameOfSuperSystem"};
    JsonKey beautifulName{u"BeautifulName"};
    JsonKey name{u"Name"};
};

const SystemKeys& systemKeys()
{
    static const SystemKeys k;
    return k;
}

} // namespace

void VanrikSystemContract::Write(JsonWriter& w, const VanrikSystem* v)
{
    if (!v) {
        w.writeNull();
        return;
    }
    const SystemKeys& k = systemKeys();
    w.writeStartObject();
    w.writePropertyName(k.systemId);
    w.writeNumber(v->SystemId());
    if (const auto categoryId = v->CategoryId()) {
        w.writePropertyName(k.categoryId);
        w.writeNumber(*categoryId);
    }
    w.writePropertyName(k.isSubSystem);
    w.writeBool(v->IsSubSystem());
    const QString withoutSuper = v->NameWithoutFirstSuperSystem();
    if (!withoutSuper.isNull()) {
        w.writePropertyName(k.nameWithoutFirstSuperSystem);
        w.writeString(withoutSuper);
    }
    w.writePropertyName(k.nameOfSuperSystem);
    w.writeString(v->NameOfSuperSystem());
    w.writePropertyName(k.beautifulName);
    w.writeString(v->BeautifulName());
    if (!v->Name().isNull()) {
        w.writePropertyName(k.name);
        w.writeString(v->Name());
    }
    w.writeEndObject();
}

std::shared_ptr<VanrikSystem> VanrikSystemContract::Read(const JsonElement& e)
{
    if (e.isNull())
        return nullptr;
    auto system = std::make_shared<VanrikSystem>(QString());
    for (const auto& m : e.membersOf(u"VanrikSystem"))
        if (m.is(u"Name")) {
            const NText name = m.value().getNText();
            system->setName(name.value_or(QString()));
        }
    return system;
}

} // namespace vanrik

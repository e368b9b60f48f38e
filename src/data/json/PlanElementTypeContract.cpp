#include "data/json/PlanElementTypeContract.h"

namespace vanrik {

namespace {

struct PlanElementTypeKeys
{
    JsonKey AddedToProject{u"AddedToProject"};
    JsonKey Hidden{u"Hidden"};
    JsonKey IconPath{u"IconPath"};
    JsonKey Global{u"Global"};
    JsonKey DefaultAlarmState{u"DefaultAlarmState"};
    JsonKey Identifier{u"Identifier"};
    JsonKey InfoText{u"InfoText"};
    JsonKey Abbreviation{u"Abbreviation"};
    JsonKey Name{u"Name"};
    JsonKey DefaultConnectedByWiringType{u"DefaultConnectedByWiringType"};
};

const PlanElementTypeKeys& planElementTypeKeys()
{
    static const PlanElementTypeKeys k;
    return k;
}

void writeUnlessNull(JsonWriter& w, const JsonKey& key, const NText& value)
{
    if (!value)
        return;
    w.writePropertyName(key);
    w.writeString(*value);
}

} // namespace

void PlanElementTypeContract::write(JsonWriter& writer, const PlanElementType& value)
{
    writer.writeStartObject();
    writeMembers(writer, value);
    writer.writeEndObject();
}

void PlanElementTypeContract::writeMembers(JsonWriter& w, const PlanElementType& v)
{
    const PlanElementTypeKeys& k = planElementTypeKeys();
    w.writePropertyName(k.AddedToProject);
    w.writeBool(v.AddedToProject());
    w.writePropertyName(k.Hidden);
    w.writeBool(v.Hidden());
    writeUnlessNull(w, k.IconPath, v.IconPath());
    w.writePropertyName(k.Global);
    w.writeBool(v.Global());
    writeUnlessNull(w, k.DefaultAlarmState, v.DefaultAlarmState());
    w.writePropertyName(k.Identifier);
    w.writeGuid(v.Identifier());
    writeUnlessNull(w, k.InfoText, v.InfoText());
    writeUnlessNull(w, k.Abbreviation, v.Abbreviation());
    writeUnlessNull(w, k.Name, v.Name());
    w.writePropertyName(k.DefaultConnectedByWiringType);
    w.writeNumber(std::int32_t(v.DefaultConnectedByWiringType()));
}

bool PlanElementTypeContract::readMember(const JsonElement::Member& m, PlanElementType& t)
{
    const JsonElement& e = m.value();
    if (m.is(u"AddedToProject"))
        t.setAddedToProject(e.getBool());
    else if (m.is(u"Hidden"))
        t.setHidden(e.getBool());
    else if (m.is(u"IconPath"))
        t.setIconPath(e.getNText());
    else if (m.is(u"Global"))
        t.setGlobal(e.getBool());
    else if (m.is(u"DefaultAlarmState"))
        t.setDefaultAlarmState(e.getNText());
    else if (m.is(u"Identifier"))
        t.setIdentifier(e.getGuid());
    else if (m.is(u"InfoText"))
        t.setInfoText(e.getNText());
    else if (m.is(u"Abbreviation"))
        t.setAbbreviation(e.getNText());
    else if (m.is(u"Name"))
        t.setName(e.getNText());
    else if (m.is(u"DefaultConnectedByWiringType"))
        t.setDefaultConnectedByWiringType(e.getEnumNumber<WiringType>());
    else
        return false;
    return true;
}

} // namespace vanrik

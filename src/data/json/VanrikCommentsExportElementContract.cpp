#include "data/json/VanrikCommentsExportElementContract.h"

namespace vanrik {

namespace {

struct CommentsExportElementKeys
{
    JsonKey ElementId{u"elementId"};
    JsonKey ConnectedByWiringTyp{u"connectedByWiringTyp"};
    JsonKey ConnectedBy{u"connectedBy"};
    JsonKey LocationKoppler{u"locationKoppler"};
    JsonKey KopplerPositionInRoom{u"kopplerPositionInRoom"};
    JsonKey KopplerISP{u"kopplerISP"};
    JsonKey KopplerSteuergruppe{u"kopplerSteuergruppe"};
    JsonKey Koppelpunkt{u"koppelpunkt"};
    JsonKey ConnectionDetailsUpdated{u"connectionDetailsUpdated"};
    JsonKey ConnectionDetailsAuthor{u"connectionDetailsAuthor"};
    JsonKey ConnectedByWiringTypUpdated{u"connectedByWiringTypUpdated"};
    JsonKey ConnectedByWiringTypAuthor{u"connectedByWiringTypAuthor"};
};

const CommentsExportElementKeys& commentsExportElementKeys()
{
    static const CommentsExportElementKeys k;
    return k;
}

constexpr QStringView kCommentsExportElementTypeName = u"VanrikCommentsExportElement";

// The number of a non-null enumeration member as it stands: the importer decides what an unknown one means.
std::int32_t readEnumNumber(const JsonElement::Member& m)
{
    return m.nonNull(kCommentsExportElementTypeName).getInt32();
}

std::optional<DateTime> readOptionalDateTime(const JsonElement& e)
{
    return e.getNullable([](const JsonElement& x) { return x.getDateTime(); });
}

} // namespace

void VanrikCommentsExportElementContract::write(JsonWriter& w, const VanrikCommentsExportElement& v)
{
    const CommentsExportElementKeys& k = commentsExportElementKeys();
    w.writeStartObject();
    w.writePropertyName(k.ElementId);
    w.writeNumber(v.ElementId);
    w.writePropertyName(k.ConnectedByWiringTyp);
    w.writeNumber(int(v.ConnectedByWiringTyp));
    w.writePropertyName(k.ConnectedBy);
    w.writeNumber(int(v.ConnectedBy));
    w.writePropertyName(k.LocationKoppler);
    w.writeString(v.LocationKoppler);
    w.writePropertyName(k.KopplerPositionInRoom);
    w.writeNumber(int(v.KopplerPositionInRoom));
    w.writePropertyName(k.KopplerISP);
    w.writeString(v.KopplerISP);
    w.writePropertyName(k.KopplerSteuergruppe);
    w.writeString(v.KopplerSteuergruppe);
    w.writePropertyName(k.Koppelpunkt);
    w.writeString(v.Koppelpunkt);
    w.writePropertyName(k.ConnectionDetailsUpdated);
    w.writeOptional(v.ConnectionDetailsUpdated);
    w.writePropertyName(k.ConnectionDetailsAuthor);
    w.writeString(v.ConnectionDetailsAuthor);
    w.writePropertyName(k.ConnectedByWiringTypUpdated);
    w.writeOptional(v.ConnectedByWiringTypUpdated);
    w.writePropertyName(k.ConnectedByWiringTypAuthor);
    w.writeString(v.ConnectedByWiringTypAuthor);
    w.writeEndObject();
}

void VanrikCommentsExportElementContract::writeNullable(JsonWriter& w,
                                                        const std::optional<VanrikCommentsExportElement>& value)
{
    if (value)
        write(w, *value);
    else
        w.writeNull();
}

VanrikCommentsExportElement VanrikCommentsExportElementContract::read(const JsonElement& element)
{
    if (element.kind() != JsonKind::Object)
        element.failConvert(kCommentsExportElementTypeName);
    VanrikCommentsExportElement v;
    for (const auto& m : element.membersOf(kCommentsExportElementTypeName)) {
        const JsonElement& e = m.value();
        if (m.is(u"elementId"))
            v.ElementId = m.nonNull(kCommentsExportElementTypeName).getInt64();
        else if (m.is(u"connectedByWiringTyp"))
            v.ConnectedByWiringTyp = WiringType(readEnumNumber(m));
        else if (m.is(u"connectedBy"))
            v.ConnectedBy = ConnectionType(readEnumNumber(m));
        else if (m.is(u"locationKoppler"))
            v.LocationKoppler = e.getNText();
        else if (m.is(u"kopplerPositionInRoom"))
            v.KopplerPositionInRoom = PositionInRoom(readEnumNumber(m));
        else if (m.is(u"kopplerISP"))
            v.KopplerISP = e.getNText();
        else if (m.is(u"kopplerSteuergruppe"))
            v.KopplerSteuergruppe = e.getNText();
        else if (m.is(u"koppelpunkt"))
            v.Koppelpunkt = e.getNText();
        else if (m.is(u"connectionDetailsUpdated"))
            v.ConnectionDetailsUpdated = readOptionalDateTime(e);
        else if (m.is(u"connectionDetailsAuthor"))
            v.ConnectionDetailsAuthor = e.getNText();
        else if (m.is(u"connectedByWiringTypUpdated"))
            v.ConnectedByWiringTypUpdated = readOptionalDateTime(e);
        else if (m.is(u"connectedByWiringTypAuthor"))
            v.ConnectedByWiringTypAuthor = e.getNText();
    }
    return v;
}

std::optional<VanrikCommentsExportElement> VanrikCommentsExportElementContract::readNullable(const JsonElement& element)
{
    if (element.isNull())
        return std::nullopt;
    return read(element);
}

} // namespace vanrik

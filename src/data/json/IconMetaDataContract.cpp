#include "data/json/IconMetaDataContract.h"

#include "data/json/VanrikColorContract.h"
#include "data/json/VanrikImageContract.h"

namespace vanrik {

namespace {

struct IconMetaDataKeys
{
    JsonKey LogoText{u"LogoText"};
    JsonKey ReColorImage{u"ReColorImage"};
    JsonKey InvertColor{u"InvertColor"};
    JsonKey Threshold{u"Threshold"};
    JsonKey RemoveBackground{u"RemoveBackground"};
    JsonKey ShowText{u"ShowText"};
    JsonKey ShowPictogram{u"ShowPictogramm"};  // spelt with a double m in every stored file
    JsonKey IsBorderLessImageEnabled{u"IsBorderLessImageEnabled"};
    JsonKey BorderColor{u"BorderColor"};
    JsonKey BackgroundColor{u"BackgroundColor"};
    JsonKey ForegroundColor{u"ForegroundColor"};
    JsonKey OriginalPictogram{u"OriginalPictogram"};
};

const IconMetaDataKeys& iconMetaDataKeys()
{
    static const IconMetaDataKeys k;
    return k;
}

constexpr QStringView kIconMetaDataTypeName = u"IconMetaData";

} // namespace

void IconMetaDataContract::write(JsonWriter& w, const IconMetaData& v)
{
    const IconMetaDataKeys& k = iconMetaDataKeys();
    w.writeStartObject();
    w.writePropertyName(k.LogoText);
    w.writeString(v.LogoText);
    w.writePropertyName(k.ReColorImage);
    w.writeBool(v.ReColorImage);
    w.writePropertyName(k.InvertColor);
    w.writeBool(v.InvertColor);
    w.writePropertyName(k.Threshold);
    w.writeNumber(std::int32_t(v.Threshold));
    w.writePropertyName(k.RemoveBackground);
    w.writeBool(v.RemoveBackground);
    w.writePropertyName(k.ShowText);
    w.writeOptional(v.ShowText);
    w.writePropertyName(k.ShowPictogram);
    w.writeBool(v.ShowPictogram);
    w.writePropertyName(k.IsBorderLessImageEnabled);
    w.writeBool(v.IsBorderLessImageEnabled);
    w.writePropertyName(k.BorderColor);
    VanrikColorContract::writeNullable(w, v.BorderColor);
    w.writePropertyName(k.BackgroundColor);
    VanrikColorContract::writeNullable(w, v.BackgroundColor);
    w.writePropertyName(k.ForegroundColor);
    VanrikColorContract::writeNullable(w, v.ForegroundColor);
    w.writePropertyName(k.OriginalPictogram);
    VanrikImageContract::write(w, v.OriginalPictogram);
    w.writeEndObject();
}

void IconMetaDataContract::writeNullable(JsonWriter& writer, const std::optional<IconMetaData>& value)
{
    if (value)
        write(writer, *value);
    else
        writer.writeNull();
}

IconMetaData IconMetaDataContract::read(const JsonElement& element)
{
    if (element.kind() != JsonKind::Object)
        element.failConvert(kIconMetaDataTypeName);
    IconMetaData v;
    for (const auto& m : element.membersOf(kIconMetaDataTypeName)) {
        const JsonElement& e = m.value();
        if (m.is(u"LogoText"))
            v.LogoText = e.getNText();
        else if (m.is(u"ReColorImage"))
            v.ReColorImage = e.getBool();
        else if (m.is(u"InvertColor"))
            v.InvertColor = e.getBool();
        else if (m.is(u"Threshold"))
            v.Threshold = e.getInt32();
        else if (m.is(u"RemoveBackground"))
            v.RemoveBackground = e.getBool();
        else if (m.is(u"ShowText"))
            v.ShowText = e.getNullable([](const JsonElement& x) { return x.getBool(); });
        else if (m.is(u"ShowPictogramm"))
            v.ShowPictogram = e.getBool();
        else if (m.is(u"IsBorderLessImageEnabled"))
            v.IsBorderLessImageEnabled = e.getBool();
        else if (m.is(u"BorderColor"))
            v.BorderColor = VanrikColorContract::readNullable(e);
        else if (m.is(u"BackgroundColor"))
            v.BackgroundColor = VanrikColorContract::readNullable(e);
        else if (m.is(u"ForegroundColor"))
            v.ForegroundColor = VanrikColorContract::readNullable(e);
        else if (m.is(u"OriginalPictogram"))
            v.OriginalPictogram = VanrikImageContract::read(e);
    }
    return v;
}

std::optional<IconMetaData> IconMetaDataContract::readNullable(const JsonElement& element)
{
    if (element.isNull())
        return std::nullopt;
    return read(element);
}

} // namespace vanrik

#pragma once

#include "opendocument/OpenDocumentWritable.h"
#include "utility/NText.h"

#include <optional>
#include <vector>

namespace vanrik::opendocument {

// Properties of a drawing frame's style; a new set writes no fill, no stroke and a stroke width of 0mm.
class GraphicProperties : public OpenDocumentWritable
{
public:
    std::optional<opendocument::FillValue> Fill = FillValue::None;
    std::optional<opendocument::Color> FillColor;
    NText Opacity;
    opendocument::StrokeValue Stroke = StrokeValue::None;
    std::optional<Measurement> StrokeWidth = Measurement(Decimal(0), Unit::MM);
    std::optional<opendocument::Color> StrokeColor;
    NText StrokeOpacity;
    NText StrokeLineJoin;
    NText StrokeLineCap;
    NText TextareaHorizontalAlign;
    NText TextareaVerticalAlign;
    NText AutoGrowHeight;
    NText Mirror;
    NText ImageOpacity;
    NText Clip;
    NText Red;
    NText Green;
    NText Blue;
    NText Gamma;
    NText Luminance;
    NText Contrast;
    NText ColorMode;
    NText WrapOption;
    std::optional<Measurement> PaddingRight;
    std::optional<Measurement> PaddingLeft;
    std::optional<Measurement> PaddingTop;
    std::optional<Measurement> PaddingBottom;

    QString OpenDocumentElementName() const override { return QStringLiteral("graphic-properties"); }
    QString NamespaceName() const override { return QStringLiteral("style"); }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers()
    {
        static const SerializedMembers kMembers{
            Attribute<&GraphicProperties::Fill>(u"draw", u"fill"),
            Attribute<&GraphicProperties::FillColor>(u"draw", u"fill-color"),
            Attribute<&GraphicProperties::Opacity>(u"draw", u"opacity"),
            Attribute<&GraphicProperties::Stroke>(u"draw", u"stroke"),
            Attribute<&GraphicProperties::StrokeWidth>(u"svg", u"stroke-width"),
            Attribute<&GraphicProperties::StrokeColor>(u"svg", u"stroke-color"),
            Attribute<&GraphicProperties::StrokeOpacity>(u"svg", u"stroke-opacity"),
            Attribute<&GraphicProperties::StrokeLineJoin>(u"draw", u"stroke-linejoin"),
            Attribute<&GraphicProperties::StrokeLineCap>(u"svg", u"stroke-linecap"),
            Attribute<&GraphicProperties::TextareaHorizontalAlign>(u"draw", u"textarea-horizontal-align"),
            Attribute<&GraphicProperties::TextareaVerticalAlign>(u"draw", u"textarea-vertical-align"),
            Attribute<&GraphicProperties::AutoGrowHeight>(u"draw", u"auto-grow-height"),
            Attribute<&GraphicProperties::Mirror>(u"style", u"mirror"),
            Attribute<&GraphicProperties::ImageOpacity>(u"draw", u"image-opacity"),
            Attribute<&GraphicProperties::Clip>(u"fo", u"clip"),
            Attribute<&GraphicProperties::Red>(u"draw", u"red"),
            Attribute<&GraphicProperties::Green>(u"draw", u"green"),
            Attribute<&GraphicProperties::Blue>(u"draw", u"blue"),
            Attribute<&GraphicProperties::Gamma>(u"draw", u"gamma"),
            Attribute<&GraphicProperties::Luminance>(u"draw", u"luminance"),
            Attribute<&GraphicProperties::Contrast>(u"draw", u"contrast"),
            Attribute<&GraphicProperties::ColorMode>(u"draw", u"color-mode"),
            Attribute<&GraphicProperties::WrapOption>(u"fo", u"wrap-option"),
            Attribute<&GraphicProperties::PaddingRight>(u"fo", u"padding-right"),
            Attribute<&GraphicProperties::PaddingLeft>(u"fo", u"padding-left"),
            Attribute<&GraphicProperties::PaddingTop>(u"fo", u"padding-top"),
            Attribute<&GraphicProperties::PaddingBottom>(u"fo", u"padding-bottom"),
        };
        return kMembers;
    }
};

} // namespace vanrik::opendocument

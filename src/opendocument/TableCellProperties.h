#pragma once

#include "opendocument/OpenDocumentWritable.h"
#include "utility/NText.h"

#include <optional>
#include <vector>

namespace vanrik::opendocument {

// Properties of a cell style.
class TableCellProperties : public OpenDocumentWritable
{
public:
    std::optional<opendocument::TextAlignSource> TextAlignSource;
    std::optional<opendocument::OpenDocBoolean> RepeatContent;
    NText RotationAngle;
    std::optional<opendocument::VerticalAlign> VerticalAlign;
    std::optional<CompoundLine> Border;
    std::optional<CompoundLine> BorderBottom;
    std::optional<CompoundLine> BorderLeft;
    std::optional<CompoundLine> BorderRight;
    std::optional<CompoundLine> BorderTop;
    NText Padding;
    NText PaddingBottom;
    NText PaddingLeft;
    NText PaddingRight;
    NText PaddingTop;
    NText BorderLineWidth;
    NText BorderLineWidthBottom;
    NText BorderLineWidthLeft;
    NText BorderLineWidthRight;
    std::optional<opendocument::CellProtectionLevel> CellProtect;
    NText DecimalPlaces;
    std::optional<CompoundLine> DiagonalBottomLeftTopRight;
    std::optional<CompoundLine> DiagonalBottomLeftTopRightWidths;
    std::optional<CompoundLine> DiagonalTopLeftBottomRight;
    std::optional<CompoundLine> DiagonalTopLeftBottomRightWidths;
    std::optional<opendocument::TextDirection> Direction;
    NText GlyphOrientationVertical;
    std::optional<opendocument::OpenDocBoolean> PrintContent;
    std::optional<opendocument::RotationAlign> RotationAlign;
    NText Shadow;
    std::optional<opendocument::OpenDocBoolean> ShrinkToFit;
    std::optional<opendocument::WritingMode> WritingMode;
    std::optional<opendocument::WrapOption> WrapOption;
    std::optional<opendocument::Color> BackgroundColor;

    QString OpenDocumentElementName() const override { return QStringLiteral("table-cell-properties"); }
    QString NamespaceName() const override { return QStringLiteral("style"); }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers()
    {
        static const SerializedMembers kMembers{
            Attribute<&TableCellProperties::TextAlignSource>(u"style", u"text-align-source"),
            Attribute<&TableCellProperties::RepeatContent>(u"style", u"repeat-content"),
            Attribute<&TableCellProperties::RotationAngle>(u"style", u"rotation-angle"),
            Attribute<&TableCellProperties::VerticalAlign>(u"style", u"vertical-align"),
            Attribute<&TableCellProperties::Border>(u"fo", u"border"),
            Attribute<&TableCellProperties::BorderBottom>(u"fo", u"border-bottom"),
            Attribute<&TableCellProperties::BorderLeft>(u"fo", u"border-left"),
            Attribute<&TableCellProperties::BorderRight>(u"fo", u"border-right"),
            Attribute<&TableCellProperties::BorderTop>(u"fo", u"border-top"),
            Attribute<&TableCellProperties::Padding>(u"fo", u"padding"),
            Attribute<&TableCellProperties::PaddingBottom>(u"fo", u"padding-bottom"),
            Attribute<&TableCellProperties::PaddingLeft>(u"fo", u"padding-left"),
            Attribute<&TableCellProperties::PaddingRight>(u"fo", u"padding-right"),
            Attribute<&TableCellProperties::PaddingTop>(u"fo", u"padding-top"),
            Attribute<&TableCellProperties::BorderLineWidth>(u"style", u"border-line-width"),
            Attribute<&TableCellProperties::BorderLineWidthBottom>(u"style", u"border-line-width-bottom"),
            Attribute<&TableCellProperties::BorderLineWidthLeft>(u"style", u"border-line-width-left"),
            Attribute<&TableCellProperties::BorderLineWidthRight>(u"style", u"border-line-width-right"),
            Attribute<&TableCellProperties::CellProtect>(u"style", u"cell-protect"),
            Attribute<&TableCellProperties::DecimalPlaces>(u"style", u"decimal-places"),
            Attribute<&TableCellProperties::DiagonalBottomLeftTopRight>(u"style", u"diagonal-bl-tr"),
            Attribute<&TableCellProperties::DiagonalBottomLeftTopRightWidths>(u"style", u"diagonal-bl-tr-widths"),
            Attribute<&TableCellProperties::DiagonalTopLeftBottomRight>(u"style", u"diagonal-tl-br"),
            Attribute<&TableCellProperties::DiagonalTopLeftBottomRightWidths>(u"style", u"diagonal-tl-br-widths"),
            Attribute<&TableCellProperties::Direction>(u"style", u"direction"),
            Attribute<&TableCellProperties::GlyphOrientationVertical>(u"style", u"glyph-orientation-vertical"),
            Attribute<&TableCellProperties::PrintContent>(u"style", u"print-content"),
            Attribute<&TableCellProperties::RotationAlign>(u"style", u"rotation-align"),
            Attribute<&TableCellProperties::Shadow>(u"style", u"shadow"),
            Attribute<&TableCellProperties::ShrinkToFit>(u"style", u"shrink-to-fit"),
            Attribute<&TableCellProperties::WritingMode>(u"style", u"writing-mode"),
            Attribute<&TableCellProperties::WrapOption>(u"fo", u"wrap-option"),
            Attribute<&TableCellProperties::BackgroundColor>(u"fo", u"background-color"),
        };
        return kMembers;
    }
};

} // namespace vanrik::opendocument

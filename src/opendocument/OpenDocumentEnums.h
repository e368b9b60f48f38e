#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vanrik::opendocument {

// Every enumeration of the spreadsheet styles with its member names and XML texts; members count from 0.

// One member of an enumeration: its name in code and its text in the file.
struct EnumMember
{
    std::string_view name;
    std::string_view text;
};

template <typename E> struct EnumMembers;

enum class Visibility { Visible, Collapsed, Filter };
template <> struct EnumMembers<Visibility>
{
    static constexpr std::array<EnumMember, 3> kMembers{
        {{"Visible", "visible"}, {"Collapsed", "collapsed"}, {"Filter", "filter"}}};
};

enum class StyleFamily {
    Chart,
    DrawingPage,
    Graphic,
    Paragraph,
    Presentation,
    Ruby,
    Table,
    TableCell,
    TableColumn,
    TableRow,
    Text
};
template <> struct EnumMembers<StyleFamily>
{
    static constexpr std::array<EnumMember, 11> kMembers{
        {{"Chart", "chart"}, {"DrawingPage", "drawing-page"}, {"Graphic", "graphic"}, {"Paragraph", "paragraph"},
            {"Presentation", "presentation"}, {"Ruby", "ruby"}, {"Table", "table"}, {"TableCell", "table-cell"},
            {"TableColumn", "table-column"}, {"TableRow", "table-row"}, {"Text", "text"}}};
};

enum class WritingMode { Lrtb, Rltb, Tbrl, Tblr, LR, RL, TB, Page };
template <> struct EnumMembers<WritingMode>
{
    static constexpr std::array<EnumMember, 8> kMembers{{{"Lrtb", "lr-tb"}, {"Rltb", "rl-tb"}, {"Tbrl", "tb-rl"},
        {"Tblr", "tb-lr"}, {"LR", "lr"}, {"RL", "rl"}, {"TB", "tb"}, {"Page", "page"}}};
};

enum class OpenDocBoolean { True, False };
template <> struct EnumMembers<OpenDocBoolean>
{
    static constexpr std::array<EnumMember, 2> kMembers{{{"True", "true"}, {"False", "false"}}};
};

enum class BreakValue { Auto, Column, Page };
template <> struct EnumMembers<BreakValue>
{
    static constexpr std::array<EnumMember, 3> kMembers{{{"Auto", "auto"}, {"Column", "column"}, {"Page", "page"}}};
};

enum class TextAlignSource { Fix, ValueType };
template <> struct EnumMembers<TextAlignSource>
{
    static constexpr std::array<EnumMember, 2> kMembers{{{"Fix", "fix"}, {"ValueType", "value-type"}}};
};

enum class VerticalAlign { Top, Middle, Bottom, Automatic };
template <> struct EnumMembers<VerticalAlign>
{
    static constexpr std::array<EnumMember, 4> kMembers{
        {{"Top", "top"}, {"Middle", "middle"}, {"Bottom", "bottom"}, {"Automatic", "automatic"}}};
};

enum class CellProtectionLevel { FormularHidden, HiddenAndProtected, None, CellProtected, ProtectedAndFormulaHidden };
template <> struct EnumMembers<CellProtectionLevel>
{
    static constexpr std::array<EnumMember, 5> kMembers{
        {{"FormularHidden", "formula-hidden"}, {"HiddenAndProtected", "hidden-and-protected"}, {"None", "none"},
            {"CellProtected", "protected"}, {"ProtectedAndFormulaHidden", "protected-formula-hidden"}}};
};

enum class TextDirection { LeftToRight, TopToBottom };
template <> struct EnumMembers<TextDirection>
{
    static constexpr std::array<EnumMember, 2> kMembers{{{"LeftToRight", "ltr"}, {"TopToBottom", "ttb"}}};
};

enum class RotationAlign { Top, Center, Bottom, None };
template <> struct EnumMembers<RotationAlign>
{
    static constexpr std::array<EnumMember, 4> kMembers{
        {{"Top", "top"}, {"Center", "center"}, {"Bottom", "bottom"}, {"None", "none"}}};
};

enum class WrapOption { NoWarp, Wrap };
template <> struct EnumMembers<WrapOption>
{
    static constexpr std::array<EnumMember, 2> kMembers{{{"NoWarp", "no-wrap"}, {"Wrap", "wrap"}}};
};

enum class TextAlign { Start, End, Left, Right, Center, Justify };
template <> struct EnumMembers<TextAlign>
{
    static constexpr std::array<EnumMember, 6> kMembers{{{"Start", "start"}, {"End", "end"}, {"Left", "left"},
        {"Right", "right"}, {"Center", "center"}, {"Justify", "justify"}}};
};

enum class FontWeight { Normal, Bold, Font100, Font200, Font300, Font400, Font500, Font600, Font700, Font800, Font900 };
template <> struct EnumMembers<FontWeight>
{
    static constexpr std::array<EnumMember, 11> kMembers{{{"Normal", "normal"}, {"Bold", "bold"}, {"Font100", "100"},
        {"Font200", "200"}, {"Font300", "300"}, {"Font400", "400"}, {"Font500", "500"}, {"Font600", "600"},
        {"Font700", "700"}, {"Font800", "800"}, {"Font900", "900"}}};
};

enum class FontStyle { Normal, Italic, Oblique };
template <> struct EnumMembers<FontStyle>
{
    static constexpr std::array<EnumMember, 3> kMembers{
        {{"Normal", "normal"}, {"Italic", "italic"}, {"Oblique", "oblique"}}};
};

enum class LineStyle { None, Solid, Dotted, Dash, LongDash, DotDash, DotDotDash, Wave };
template <> struct EnumMembers<LineStyle>
{
    static constexpr std::array<EnumMember, 8> kMembers{
        {{"None", "none"}, {"Solid", "solid"}, {"Dotted", "dotted"}, {"Dash", "dash"}, {"LongDash", "long-dash"},
            {"DotDash", "dot-dash"}, {"DotDotDash", "dot-dot-dash"}, {"Wave", "wave"}}};
};

enum class LineType { DoubleLine, SingleLine, None };
template <> struct EnumMembers<LineType>
{
    static constexpr std::array<EnumMember, 3> kMembers{
        {{"DoubleLine", "double"}, {"SingleLine", "single"}, {"None", "none"}}};
};

enum class FillValue { None, Solid, Hatch, Gradient, Bitmap };
template <> struct EnumMembers<FillValue>
{
    static constexpr std::array<EnumMember, 5> kMembers{
        {{"None", "none"}, {"Solid", "solid"}, {"Hatch", "hatch"}, {"Gradient", "gradient"}, {"Bitmap", "bitmap"}}};
};

enum class StrokeValue { None, Solid, Dash };
template <> struct EnumMembers<StrokeValue>
{
    static constexpr std::array<EnumMember, 3> kMembers{{{"None", "none"}, {"Solid", "solid"}, {"Dash", "dash"}}};
};

enum class Unit { CM, MM, Inch, PT, PC, PX, EM };
template <> struct EnumMembers<Unit>
{
    static constexpr std::array<EnumMember, 7> kMembers{
        {{"CM", "cm"}, {"MM", "mm"}, {"Inch", "in"}, {"PT", "pt"}, {"PC", "pc"}, {"PX", "px"}, {"EM", "em"}}};
};

// How line feeds in a grid cell's text become paragraphs (no XML text of its own).
enum class EmptyLineHandling : std::uint8_t { Collapse = 0, Preserve = 1, TrimEnds = 2 };

// The member's XML text; a number that is no member gives "".
template <typename E> QString GetStringValue(E value)
{
    const auto index = static_cast<long long>(value);
    const auto& members = EnumMembers<E>::kMembers;
    if (index < 0 || index >= static_cast<long long>(members.size()))
        return QString();
    return QString::fromLatin1(
        members[std::size_t(index)].text.data(), qsizetype(members[std::size_t(index)].text.size()));
}

// The member's name in code ("TableCell"); a number that is no member gives "".
template <typename E> QString GetMemberName(E value)
{
    const auto index = static_cast<long long>(value);
    const auto& members = EnumMembers<E>::kMembers;
    if (index < 0 || index >= static_cast<long long>(members.size()))
        return QString();
    return QString::fromLatin1(
        members[std::size_t(index)].name.data(), qsizetype(members[std::size_t(index)].name.size()));
}

// The XML text of an optional member; an absent value gives "".
template <typename E> QString EnumToString(const std::optional<E>& value)
{
    return value ? GetStringValue(*value) : QString();
}

} // namespace vanrik::opendocument

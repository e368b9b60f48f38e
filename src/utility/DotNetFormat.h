#pragma once

#include "utility/DateTime.h"
#include "utility/DateTimeOffset.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace vanrik {

// The one home of the invariant-culture number and date-time texts that stored files, settings and peers share
// with the earlier program: the shortest round-trip number layout ("0.1", "1E-05", "1E+09", "123456790" for the
// single 123456789), the number parse styles, and the ISO 8601 date-time forms.
class DotNetFormat
{
public:
    DotNetFormat() = delete;

    // Enough room for every number text below.
    static constexpr int kNumberBufferSize = 32;

    // Shortest text that reads back to the same value. Plain notation while the decimal exponent lies in
    // -5 < e < 9 (single) or -5 < e < 17 (double) or the digits need it, else d.dddE+XX with at least two exponent
    // digits. NaN and the infinities give "NaN", "Infinity" and "-Infinity"; negative zero gives "-0".
    static QString formatSingle(float value);
    static QString formatDouble(double value);
    // The same into `out` (at least kNumberBufferSize chars, ASCII, not terminated); returns the length.
    static int formatSingle(float value, char* out) noexcept;
    static int formatDouble(double value, char* out) noexcept;
    // The same shortest digits, written plainly only while 1e-5 <= |value| < 1e15 (and zero): "0.0001", "1E-05",
    // "1E+15", "123456789012345". Spreadsheet cell values use this layout.
    static QString formatDoubleShortPlain(double value);
    static int formatDoubleShortPlain(double value, char* out) noexcept;

    // Which parts of a number text are allowed; combine with |.
    enum NumberStyle : unsigned {
        AllowLeadingWhite = 1,
        AllowTrailingWhite = 2,
        AllowLeadingSign = 4,
        AllowDecimalPoint = 0x20,
        AllowThousands = 0x40,
        AllowExponent = 0x80,
        Integer = AllowLeadingWhite | AllowTrailingWhite | AllowLeadingSign,
        Float = Integer | AllowDecimalPoint | AllowExponent,
        FloatWithThousands = Float | AllowThousands,
    };

    // Invariant parse of a floating-point text: ASCII digits, "." as decimal point and "," as group separator
    // (only among the integral digits) where the style allows; "NaN", "Infinity", "+Infinity" and "-Infinity" in
    // any letter case. A value beyond the type's range becomes an infinity; one too small for it becomes zero.
    // Returns nothing when the text does not fit.
    static std::optional<float> tryParseSingle(QStringView text, unsigned styles = FloatWithThousands);
    static std::optional<double> tryParseDouble(QStringView text, unsigned styles = FloatWithThousands);
    // Invariant integer parse (ASCII digits, optional sign and white space as the style allows); nothing when the
    // text does not fit or the value is out of range.
    static std::optional<std::int64_t> tryParseInt64(QStringView text, unsigned styles = Integer);
    static std::optional<std::int32_t> tryParseInt32(QStringView text, unsigned styles = Integer);

    // Correctly rounded value of a text that is already known to be a plain JSON number
    // (-?digits[.digits][(e|E)[+-]digits]); nothing when it lies beyond the type's range.
    static std::optional<float> parseJsonSingle(std::string_view text) noexcept;
    static std::optional<double> parseJsonDouble(std::string_view text) noexcept;

    // yyyy-MM-ddTHH:mm:ss[.fffffff] with trailing zeros of the fraction (and its point) removed, then "Z" for UTC,
    // the local offset +HH:MM for local times, nothing for unspecified ones.
    static QString formatIsoDateTime(const DateTime& value);
    // The same, always ending in the offset (+00:00, never Z).
    static QString formatIsoDateTimeOffset(const DateTimeOffset& value);
    // The full round-trip form: always seven fraction digits, otherwise as above.
    static QString formatRoundtripDateTime(const DateTime& value);
    static QString formatRoundtripDateTimeOffset(const DateTimeOffset& value);
    // UTC offset of the system time zone for a wall-clock time there, in minutes.
    static int localOffsetMinutes(const DateTime& localClock);

    // Accepts yyyy-MM-dd, yyyy-MM-ddTHH:mm, yyyy-MM-ddTHH:mm:ss, the last with "." and 1 to 16 fraction digits
    // (the first seven count); the forms with a time may end in Z, +HH, -HH, +HH:MM or -HH:MM. Z gives a UTC
    // time, an offset gives the local time of that instant, neither an unspecified time. Nothing on any other form.
    static std::optional<DateTime> tryParseIsoDateTime(QStringView text);
    // Same forms; Z is offset zero, a time without offset takes the local zone's offset at that time.
    static std::optional<DateTimeOffset> tryParseIsoDateTimeOffset(QStringView text);

    // The calendar date of a date-time as the German and English user-interface cultures write it: short
    // "dd.MM.yyyy" / "M/d/yyyy", long "dddd, d. MMMM yyyy" / "dddd, MMMM d, yyyy" (full day and month names).
    static QString formatShortDate(const DateTime& value, bool english);
    static QString formatLongDate(const DateTime& value, bool english);

    // The standard layout "F0": rounded half away from zero to a whole number, no group separators ("211" for
    // 210.5, "-0" for -0.4); NaN and the infinities as in formatDouble.
    static QString formatFixedNoDecimals(double value);
    // The custom layout "0.#" of a single: the value first taken to its 7 significant digits, then rounded half
    // away from zero to at most one decimal, a trailing ".0" left out ("87.3", "50", "-0" for -0.01).
    static QString formatSingleOneOptionalDecimal(float value);
    // The same with up to `decimals` optional decimals ("0.##" for two): "1234.57", "0.5", "3".
    static QString formatSingleOptionalDecimals(float value, int decimals);
    // The calendar date as "yyyy-MM-dd".
    static QString formatIsoDate(const DateTime& value);

    // A truth value as the earlier program writes it: "True" or "False".
    static QString formatBoolean(bool value);

    // The invariant duration form of 100-ns ticks: [-][d.]hh:mm:ss[.fffffff], the fraction only when not zero.
    static QString formatTimeSpan(std::int64_t ticks);
};

} // namespace vanrik

#pragma once

#include <QString>

#include <string>

namespace vanrik {

// The character classes and text conversions the tokenizer stages share. Classes follow the reference
// tokenizers of the model files, so ids match theirs: white space is the set JavaScript's \s names,
// punctuation is \p{P} plus every ASCII symbol.
class TokenizerText
{
public:
    static std::u32string ToCodePoints(const QString& text);
    static QString FromCodePoints(const std::u32string& text);
    // UTF-8 bytes of code points; an unpaired surrogate becomes U+FFFD as it does in the reference.
    static std::string ToUtf8(const std::u32string& text);
    // The vocabulary name of one byte in byte fallback: "<0x0A>".
    static std::u32string ByteTokenName(unsigned char byte);

    static bool IsWhitespace(char32_t c);
    static bool IsPunctuation(char32_t c);
    // Cc, Cf, Co and Cs, except tab, line feed and carriage return.
    static bool IsControl(char32_t c);
    static bool IsMark(char32_t c);
    static bool IsNonSpacingMark(char32_t c);
    static bool IsAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
    static bool IsAsciiWord(char32_t c);
    // The ideographs that get spaces around them; only the Basic Multilingual Plane, as in the reference.
    static bool IsChineseChar(char32_t c);

    static std::u32string TrimStart(const std::u32string& text);
    static std::u32string TrimEnd(const std::u32string& text);
    static std::u32string Trim(const std::u32string& text) { return TrimStart(TrimEnd(text)); }
};

} // namespace vanrik

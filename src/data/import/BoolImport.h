#pragma once

#include <QString>
#include <optional>

namespace vanrik {

// The yes/no words of imported lists ("JA", "X", "1", ... and "NEIN", "0", ...), any case, not trimmed.
class BoolImport
{
public:
    // None for an empty or blank text and for a text that is no yes/no word.
    static std::optional<bool> InterpretString(const QString& text);
    static bool InterpretStringDefaultFalse(const QString& text) { return InterpretString(text).value_or(false); }
};

} // namespace vanrik

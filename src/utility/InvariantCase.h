#pragma once

#include <QString>
#include <QStringView>

namespace vanrik {

// Letter case independent of the user's language: every code point maps to exactly one code point by the
// Unicode simple case mapping, so the length stays the same and "ß" stays "ß". The one place for such casing:
// search terms, matched texts and keys that must not depend on the culture all go through it.
class InvariantCase
{
public:
    static QString ToUpper(QStringView text);
    // Whether ToUpper(text) contains the already upper-cased needle (ordinally), without making the upper-cased
    // copy. An empty needle is contained in every text.
    static bool UpperContains(QStringView text, QStringView upperNeedle);
};

} // namespace vanrik

#pragma once

#include "utility/Guid.h"

namespace vanrik {

class GuidExtensions
{
public:
    // "_" and the 32 hexadecimal digits in upper case: a 33-character name of _, 0-9 and A-F.
    static QString ToUppercaseAsciiLetters(const Guid& guid) { return QStringLiteral("_") + guid.toStringN().toUpper(); }
};

} // namespace vanrik

#pragma once

#include <QRandomGenerator>
#include <QString>

namespace vanrik {

// Random identifiers.
class RandomString
{
public:
    // Letters A-Z, a-z and digits, each drawn uniformly.
    static QString Get(int length, QRandomGenerator* random = nullptr);
    // Characters of "abcdef0123456789", each drawn uniformly.
    static QString GetHex(int length, QRandomGenerator* random = nullptr);
};

} // namespace vanrik

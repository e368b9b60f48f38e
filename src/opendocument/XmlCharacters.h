#pragma once

#include <QString>
#include <QStringView>

namespace vanrik::opendocument {

// Characters that XML 1.0 does not allow (C0 controls other than tab, line feed and carriage return, U+FFFE,
// U+FFFF and lone surrogates) would make the file unreadable; every text and attribute drops them.
class XmlCharacters
{
public:
    XmlCharacters() = delete;

    static bool IsClean(QStringView text) noexcept;
    // The text without the characters XML cannot hold.
    static QString Clean(QStringView text);
};

} // namespace vanrik::opendocument

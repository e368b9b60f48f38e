#pragma once

#include <QString>

namespace vanrik {

// Character references of HTML text ("&amp;", "&#228;", "&#xE4;") turned into their characters. Only references
// closed by ";" count; unknown names and numbers outside Unicode stay as written.
class HtmlDecoder
{
public:
    static QString Decode(const QString& text);
};

} // namespace vanrik

#pragma once

#include "utility/NText.h"

#include <QString>
#include <QStringList>

namespace vanrik {

// Natural-sort keys: "B2" sorts before "B10" once both are keys.
class CommonStringFormatters
{
public:
    // Trims the text and writes every run of decimal digits that fits a 32-bit signed integer with at least
    // eight digits; longer runs, and runs of other scripts' digits, are dropped. Null gives "".
    static QString ToOrderable(const NText& text);

    // One-entry cache per property: the cached key while the value is unchanged (ordinal, two nulls equal),
    // else the new key, stored with its value. Both slots start null, so a null value read first yields null.
    static NText GetOrderableValue(const NText& value, NText& cachedValue, NText& cachedKey);

    // Fills "{0}", "{1}", ... of a composite format; "{{" and "}}" stand for braces.
    static QString FormatComposite(const QString& format, const QStringList& args);
};

} // namespace vanrik

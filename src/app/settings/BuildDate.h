#pragma once

#include <QDate>
#include <QString>

namespace vanrik {

// The date the build wrote into the program.
class BuildDate
{
public:
    static QDate GetBuildDate();
    // "MM/dd/yyyy"; a text that does not read so raises a FormatError.
    static QDate Parse(const QString& text);
};

} // namespace vanrik

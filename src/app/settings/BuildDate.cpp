#include "app/settings/BuildDate.h"

#include "utility/Errors.h"

#ifndef VANRIK_BUILD_DATE
#error "The build defines VANRIK_BUILD_DATE"
#endif

namespace vanrik {

QDate BuildDate::GetBuildDate()
{
    return Parse(QStringLiteral(VANRIK_BUILD_DATE));
}

QDate BuildDate::Parse(const QString& text)
{
    const QDate date = QDate::fromString(text, QStringLiteral("MM/dd/yyyy"));
    if (!date.isValid())
        throw FormatError(QStringLiteral("String '%1' was not recognized as a valid DateTime.").arg(text));
    return date;
}

} // namespace vanrik

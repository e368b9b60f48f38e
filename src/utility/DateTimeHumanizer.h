#pragma once

#include "utility/DateTime.h"

#include <QLocale>

namespace vanrik {

class IClock;

// The age of a point in time as a short text, in German for German cultures, else in English.
class DateTimeHumanizer
{
public:
    static QString Humanize(const DateTime& time, const DateTime& reference, const QLocale& culture = QLocale());
    // Measured against the clock's local time.
    static QString Humanize(const DateTime& time, const IClock& clock, const QLocale& culture = QLocale());
};

} // namespace vanrik

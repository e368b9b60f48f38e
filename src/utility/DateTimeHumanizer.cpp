#include "utility/DateTimeHumanizer.h"

#include "utility/IClock.h"

#include <cmath>

namespace vanrik {

QString DateTimeHumanizer::Humanize(const DateTime& time, const DateTime& reference, const QLocale& culture)
{
    const bool german = culture.language() == QLocale::German;
    const std::int64_t ticks = reference.ticks() - time.ticks();
    const double totalSeconds = double(ticks) / double(DateTime::TicksPerSecond);
    const double totalMinutes = double(ticks) / double(DateTime::TicksPerMinute);
    const double totalHours = double(ticks) / double(DateTime::TicksPerHour);
    const double totalDays = double(ticks) / double(DateTime::TicksPerDay);
    const auto n = [](double value) { return QString::number(std::int64_t(std::floor(value))); };
    const auto text = [german](const QString& de, const QString& en) { return german ? de : en; };

    if (totalSeconds < 1)
        return text(QStringLiteral("jetzt"), QStringLiteral("now"));
    if (totalSeconds < 2)
        return text(QStringLiteral("vor einer Sekunde"), QStringLiteral("a second ago"));
    if (totalSeconds < 60)
        return text(QStringLiteral("vor %1 Sekunden"), QStringLiteral("%1 seconds ago")).arg(n(totalSeconds));
    if (totalMinutes < 2)
        return text(QStringLiteral("vor einer Minute"), QStringLiteral("a minute ago"));
    if (totalMinutes < 60)
        return text(QStringLiteral("vor %1 Minuten"), QStringLiteral("%1 minutes ago")).arg(n(totalMinutes));
    if (totalHours < 2)
        return text(QStringLiteral("vor einer Stunde"), QStringLiteral("an hour ago"));
    if (totalHours < 24)
        return text(QStringLiteral("vor %1 Stunden"), QStringLiteral("%1 hours ago")).arg(n(totalHours));
    if (totalDays < 2)
        return text(QStringLiteral("gestern"), QStringLiteral("yesterday"));
    if (totalDays < 29)
        return text(QStringLiteral("vor %1 Tagen"), QStringLiteral("%1 days ago")).arg(n(totalDays));
    if (totalDays < 59)
        return text(QStringLiteral("vor einem Monat"), QStringLiteral("a month ago"));
    if (totalDays < 365) {
        // Days 59 to 60 would count one month; they already read as plural months.
        const double months = std::max(2.0, std::floor(totalDays / 30));
        return text(QStringLiteral("vor %1 Monaten"), QStringLiteral("%1 months ago")).arg(n(months));
    }
    if (totalDays < 730)
        return text(QStringLiteral("vor einem Jahr"), QStringLiteral("a year ago"));
    return text(QStringLiteral("vor %1 Jahren"), QStringLiteral("%1 years ago")).arg(n(totalDays / 365));
}

QString DateTimeHumanizer::Humanize(const DateTime& time, const IClock& clock, const QLocale& culture)
{
    return Humanize(time, clock.now(), culture);
}

} // namespace vanrik

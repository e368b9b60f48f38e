#include "app/comments/RelativeDateTimeControl.h"

#include "utility/DateTimeHumanizer.h"
#include "utility/IClock.h"
#include "utility/QtIntervalTimer.h"

#include <QShowEvent>

namespace vanrik {

namespace {

// The default point in time: the moment the control type was first used.
vanrik::DateTime firstUse(const IClock& clock)
{
    static const vanrik::DateTime first = clock.now();
    return first;
}

} // namespace

RelativeDateTimeControl::RelativeDateTimeControl(QWidget* parent)
    : RelativeDateTimeControl(systemClock(), std::make_unique<QtIntervalTimer>(), QLocale(), parent)
{
}

RelativeDateTimeControl::RelativeDateTimeControl(std::shared_ptr<IClock> clock, std::unique_ptr<IIntervalTimer> timer,
                                                 QLocale culture, QWidget* parent)
    : QLabel(parent), m_clock(std::move(clock)), m_timer(std::move(timer)), m_culture(std::move(culture))
{
    m_dateTime = firstUse(*m_clock);
}

RelativeDateTimeControl::~RelativeDateTimeControl()
{
    m_tick.disconnect();
    m_timer->Stop();
}

void RelativeDateTimeControl::SetDateTime(std::optional<vanrik::DateTime> value)
{
    m_dateTime = value;
    UpdateTimeText();
    setToolTip(FormatDate(m_dateTime));
}

QString RelativeDateTimeControl::FormatDate(const std::optional<vanrik::DateTime>& time) const
{
    if (!time)
        return QString();
    return m_culture.toString(time->toQDateTime(), QLocale::ShortFormat);
}

void RelativeDateTimeControl::UpdateTimeText()
{
    setText(m_dateTime ? DateTimeHumanizer::Humanize(*m_dateTime, *m_clock, m_culture) : QString());
}

void RelativeDateTimeControl::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    if (event->spontaneous())
        return;
    if (!m_updated) {
        m_updated = true;
        setToolTip(FormatDate(m_dateTime));
    }
    m_tick = m_timer->Tick.connect([this] { UpdateTimeText(); });
    m_timer->Start(kRefreshMs);
}

void RelativeDateTimeControl::hideEvent(QHideEvent* event)
{
    QLabel::hideEvent(event);
    if (event->spontaneous())
        return;
    m_tick.disconnect();
    m_timer->Stop();
}

} // namespace vanrik

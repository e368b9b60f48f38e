#pragma once

#include "utility/DateTime.h"
#include "utility/Signal.h"

#include <QLabel>
#include <QLocale>

#include <memory>
#include <optional>

namespace vanrik {

class IClock;
class IIntervalTimer;

// A point in time as a text relative to now ("gestern", "yesterday"), refreshed every 10 seconds while
// shown; the tool tip shows the absolute short date and time.
class RelativeDateTimeControl : public QLabel
{
    Q_OBJECT

public:
    static constexpr int kRefreshMs = 10'000;

    explicit RelativeDateTimeControl(QWidget* parent = nullptr);
    RelativeDateTimeControl(std::shared_ptr<IClock> clock, std::unique_ptr<IIntervalTimer> timer, QLocale culture,
                            QWidget* parent = nullptr);
    ~RelativeDateTimeControl() override;

    std::optional<vanrik::DateTime> DateTime() const { return m_dateTime; }
    void SetDateTime(std::optional<vanrik::DateTime> value);
    // Short date and short time of the culture; "" for no time.
    QString FormatDate(const std::optional<vanrik::DateTime>& time) const;
    void UpdateTimeText();
    const IIntervalTimer& Timer() const { return *m_timer; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::shared_ptr<IClock> m_clock;
    std::unique_ptr<IIntervalTimer> m_timer;
    QLocale m_culture;
    std::optional<vanrik::DateTime> m_dateTime;
    bool m_updated = false;
    ScopedConnection m_tick;
};

} // namespace vanrik

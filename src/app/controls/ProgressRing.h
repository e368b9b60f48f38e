#pragma once

#include <QTimer>
#include <QWidget>

namespace vanrik {

// A ring that spins while active and indeterminate, and shows Value of Maximum as an arc once determinate.
class ProgressRing : public QWidget
{
    Q_OBJECT

public:
    explicit ProgressRing(QWidget* parent = nullptr);

    bool IsActive() const { return m_active; }
    void SetIsActive(bool value);
    bool IsIndeterminate() const { return m_indeterminate; }
    void SetIsIndeterminate(bool value);
    double Value() const { return m_value; }
    void SetValue(double value);
    double Maximum() const { return m_maximum; }
    void SetMaximum(double value);
    // The spinner turns only while this holds.
    bool IsSpinning() const { return m_spin.isActive(); }

    QSize sizeHint() const override { return QSize(32, 32); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refreshSpin();

    bool m_active = true;
    bool m_indeterminate = true;
    double m_value = 0;
    double m_maximum = 100;
    int m_angle = 0;
    QTimer m_spin;
};

} // namespace vanrik

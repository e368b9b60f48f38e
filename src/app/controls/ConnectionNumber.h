#pragma once

#include <QString>
#include <QWidget>

namespace vanrik {

// A number of connections in one of two looks: "Normal", or "AllConnected" when everything that should be
// connected is.
class ConnectionNumber : public QWidget
{
    Q_OBJECT

public:
    explicit ConnectionNumber(QWidget* parent = nullptr);

    int NumberOfConnections() const noexcept { return m_number; }
    void SetNumberOfConnections(int value);
    bool AllConnected() const noexcept { return m_allConnected; }
    void SetAllConnected(bool value);

    // The look now shown: "Normal" or "AllConnected"; empty until it is first shown.
    const QString& VisualState() const noexcept { return m_state; }
    // Moves to the look of AllConnected while the control is shown; does nothing before.
    void UpdateAllConnected();

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_number = 0;
    bool m_allConnected = false;
    QString m_state;
};

} // namespace vanrik

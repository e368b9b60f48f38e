#pragma once

#include <QBrush>
#include <QWidget>

namespace vanrik {

// A cog with a number badge: how many systems something belongs to. Its colours are properties; controls
// without colours of their own share one black fill and one white outline.
class SystemsNumber : public QWidget
{
    Q_OBJECT

public:
    explicit SystemsNumber(QWidget* parent = nullptr);

    int NumberOfSystems() const noexcept { return m_number; }
    void SetNumberOfSystems(int value);
    bool ShowNumber() const noexcept { return m_showNumber; }
    void SetShowNumber(bool value);
    const QBrush& CogFill() const noexcept { return *m_cogFill; }
    void SetCogFill(const QBrush& value);
    const QBrush& CogBorder() const noexcept { return *m_cogBorder; }
    void SetCogBorder(const QBrush& value);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_number = 0;
    bool m_showNumber = true;
    const QBrush* m_cogFill;
    const QBrush* m_cogBorder;
    QBrush m_ownFill;
    QBrush m_ownBorder;
};

} // namespace vanrik

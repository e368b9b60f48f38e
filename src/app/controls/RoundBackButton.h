#pragma once

#include <QWidget>

namespace vanrik {

// A round back button: a click on the press (not the release), on Enter, and on Space without Alt. The
// focused look shows only when the focus came from the keyboard.
class RoundBackButton : public QWidget
{
    Q_OBJECT

public:
    explicit RoundBackButton(QWidget* parent = nullptr);

    void OnClick();
    // "MouseEnter" / "MouseLeave" and "Focused" / "Unfocused".
    QString PointerState() const { return m_pointerState; }
    QString FocusState() const { return m_focusState; }

    QSize sizeHint() const override { return QSize(40, 40); }

Q_SIGNALS:
    void Click(vanrik::RoundBackButton* sender);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_pointerState = QStringLiteral("MouseLeave");
    QString m_focusState = QStringLiteral("Unfocused");
};

} // namespace vanrik

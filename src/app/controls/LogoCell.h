#pragma once

#include "data/model/VanrikColor.h"

#include <QPointer>
#include <QWidget>

#include <QVariantAnimation>

namespace vanrik {

// One square of the brand mark: a rounded rectangle in its fill colour. It reports presses only while its
// mark lets cells react.
class LogoCell : public QWidget
{
    Q_OBJECT

public:
    explicit LogoCell(const VanrikColor& fill, QWidget* parent = nullptr);

    VanrikColor Fill() const { return m_fill; }
    void SetFill(const VanrikColor& fill);
    bool ReactsToPresses() const { return m_reacts; }
    void SetReactsToPresses(bool value) { m_reacts = value; }
    // Fades the fill to the target over the duration with an ease-in-out curve of power 3.
    void FadeTo(const VanrikColor& target, int durationMs);
    QVariantAnimation* Fade() const { return m_fade; }

Q_SIGNALS:
    void Pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    VanrikColor m_fill;
    bool m_reacts = false;
    QPointer<QVariantAnimation> m_fade;
};

} // namespace vanrik

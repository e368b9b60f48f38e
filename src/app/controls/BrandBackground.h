#pragma once

#include "utility/ObservableObject.h"

#include <QWidget>

namespace vanrik {

// Keeps the square brand graphic as large as the longer side of the widget, so it covers any aspect ratio.
class BrandBackground : public QWidget, public ObservableObject
{
    Q_OBJECT

public:
    static constexpr QStringView VMaxProperty = u"VMax";

    explicit BrandBackground(QWidget* parent = nullptr);

    double VMax() const { return m_vMax; }
    void SetVMax(double value);
    // The square the graphic takes, centred on the widget.
    QRectF GraphicRect() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fit();

    double m_vMax = 0;
};

} // namespace vanrik

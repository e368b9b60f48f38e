#pragma once

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace vanrik::test {

// The largest difference of one colour channel between two pictures of one size.
inline int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

// What a widget paints, as one frame.
inline QImage frameOf(QWidget* widget)
{
    QImage frame(widget->size(), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::black);
    widget->render(&frame);
    return frame;
}

} // namespace vanrik::test

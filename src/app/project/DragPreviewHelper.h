#pragma once

#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <functional>

class QLabel;
class QWidget;

namespace vanrik {

// The picture that follows the pointer during the sidebar's and drawer's own pointer drag, drawn at the plan's
// zoom (never below 0.4) with the chosen point of the picture under the pointer.
class DragPreviewHelper
{
public:
    // `zoom` answers the plan's current zoom factor; none counts as 1.
    explicit DragPreviewHelper(std::function<double()> zoom = nullptr);
    ~DragPreviewHelper();

    // `position` is the pointer in the coordinates of the source's window.
    void StartDrag(QWidget* source, const QPixmap& icon, QPoint position, int width, int height, double offsetX = 16,
                   double offsetY = 12);
    void UpdatePositionInternal(QPoint position);
    void EndDrag();

    // The preview, for tests; none before the first drag.
    QLabel* Preview() const { return m_preview.data(); }
    double Scale() const noexcept { return m_scale; }

private:
    std::function<double()> m_zoom;
    QPointer<QLabel> m_preview;
    QPixmap m_icon;
    int m_width = 0;
    int m_height = 0;
    double m_offsetX = 16;
    double m_offsetY = 12;
    double m_scale = 1;
};

} // namespace vanrik

#include "app/project/DragPreviewHelper.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace vanrik {

DragPreviewHelper::DragPreviewHelper(std::function<double()> zoom) : m_zoom(std::move(zoom)) {}

DragPreviewHelper::~DragPreviewHelper()
{
    delete m_preview.data();
}

void DragPreviewHelper::StartDrag(QWidget* source, const QPixmap& icon, QPoint position, int width, int height,
                                  double offsetX, double offsetY)
{
    if (!source)
        return;
    m_offsetX = offsetX;
    m_offsetY = offsetY;
    QWidget* window = source->window();
    if (!m_preview || m_preview->parentWidget() != window) {
        delete m_preview.data();
        m_preview = new QLabel(window);
        m_preview->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* opacity = new QGraphicsOpacityEffect(m_preview);
        opacity->setOpacity(0.75);
        m_preview->setGraphicsEffect(opacity);
        m_preview->setScaledContents(true);
    }
    m_icon = icon;
    m_width = width;
    m_height = height;
    m_preview->setPixmap(icon);
    UpdatePositionInternal(position);
    m_preview->raise();
    m_preview->show();
}

void DragPreviewHelper::UpdatePositionInternal(QPoint position)
{
    if (!m_preview)
        return;
    m_scale = std::max(0.4, m_zoom ? m_zoom() : 1.0);
    m_preview->resize(int(std::lround(m_width * m_scale)), int(std::lround(m_height * m_scale)));
    m_preview->move(int(std::lround(position.x() - m_scale * m_offsetX)),
                    int(std::lround(position.y() - m_scale * m_offsetY)));
}

void DragPreviewHelper::EndDrag()
{
    if (m_preview)
        m_preview->hide();
}

} // namespace vanrik

#pragma once

#include <QBrush>
#include <QGraphicsItem>

namespace vanrik {

// The favourite mark: a star, with an optional outline in its own brush.
class FavoritesAdorner : public QGraphicsItem
{
public:
    static constexpr qreal kSize = 12;

    explicit FavoritesAdorner(QGraphicsItem* parent = nullptr);

    const QBrush& OutlineBrush() const noexcept { return m_outlineBrush; }
    void SetOutlineBrush(const QBrush& value);
    bool ShowOutline() const noexcept { return m_showOutline; }
    void SetShowOutline(bool value);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QBrush m_outlineBrush{Qt::black};
    bool m_showOutline = false;
};

} // namespace vanrik

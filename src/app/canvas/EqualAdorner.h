#pragma once

#include <QGraphicsItem>

namespace vanrik {

// The mark on an element wired exactly like the selection: an equals sign in a small disc.
class EqualAdorner : public QGraphicsItem
{
public:
    static constexpr qreal kSize = 12;

    explicit EqualAdorner(QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};

} // namespace vanrik

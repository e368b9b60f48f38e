#pragma once

#include <QGraphicsItem>
#include <QString>

namespace vanrik {

// The comment-count badge of a symbol; it shows itself only when its text is a number above 0.
class CommentsAdorner : public QGraphicsItem
{
public:
    static constexpr qreal kHeight = 12;

    explicit CommentsAdorner(QGraphicsItem* parent = nullptr);

    const QString& NumberOfComments() const noexcept { return m_number; }
    void SetNumberOfComments(const QString& value);
    // Whether the badge draws anything: the text parses to a number greater than 0.
    bool HasCount() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QString m_number;
};

} // namespace vanrik

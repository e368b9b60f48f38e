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
    // Whether its symbol wants the badge (a view setting). It is shown only while it also has a count: a large
    // plan holds thousands of symbols, and an empty badge left visible still costs every frame.
    void SetWanted(bool value);
    bool Wanted() const noexcept { return m_wanted; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void refreshVisibility();

    QString m_number;
    bool m_wanted = true;
};

} // namespace vanrik

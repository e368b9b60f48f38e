#pragma once

#include <QHash>
#include <QPixmap>
#include <QStringList>
#include <QStyledItemDelegate>
#include <memory>

namespace vanrik {

class IProjectError;

// Paints a finding of the error list as its card: a strip and a border in the level's colour, the preview of the
// target, the message on up to three lines, the target's name and where it lies, and the button of the row's menu
// in the top corner (the sidebar is narrow: the name and the place take the card's whole width).
// Texts that do not fit end in an ellipsis; the tool tip of each line is its whole text. A selected target's
// findings are painted in the selection's colours.
class SingleWarningDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kPreviewSize = 34;
    static constexpr int kMessageLines = 3;

    // Where the parts of a card lie within the row's rectangle.
    struct Layout
    {
        QRect Card;
        QRect Strip;
        QRect Preview;
        QRect Message;
        QRect Name;
        QRect Location;
        QRect MenuButton;
    };
    // The texts as painted: the message's lines, the name and the location line, elided where they do not fit.
    struct Texts
    {
        QStringList Message;
        QString Name;
        QString Location;
    };

    explicit SingleWarningDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The height of every row for the font.
    static int RowHeight(const QFont& font);
    static Layout LayoutOf(const QRect& row, const QFont& font);
    // The layout of this finding's card: the name and location lines follow the message right below its last line.
    static Layout LayoutFor(const IProjectError& error, const QRect& row, const QFont& font);
    static Texts TextsOf(const IProjectError& error, const Layout& layout, const QFont& font);
    // The tool tip at a point of the row: the whole text of the line under it; empty elsewhere.
    static QString ToolTipAt(const IProjectError& error, const Layout& layout, const QPoint& point);
    static std::shared_ptr<IProjectError> FindingOf(const QModelIndex& index);

    // Forgets the pictures kept per element type (after the types may have changed).
    void ForgetPictures() { m_pictures.clear(); }

Q_SIGNALS:
    // A click on the row's menu button; the point is where the menu opens, in global coordinates.
    void MenuRequested(const QModelIndex& index, const QPoint& globalPosition);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    void paintPreview(QPainter& painter, const IProjectError& error, const QRect& box, const QColor& text,
                      const QFont& font) const;
    QPixmap elementPicture(const IProjectError& error) const;

    // One picture per element type: thousands of findings share a handful of types.
    mutable QHash<const void*, QPixmap> m_pictures;
};

} // namespace vanrik

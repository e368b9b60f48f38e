#pragma once

#include "datagrid/DataGrid.h"
#include "datagrid/DataGridTextBox.h"
#include "uicomponents/datagrid/DataGridAutomationPeer.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <functional>
#include <optional>
#include <memory>
#include <unordered_map>

class QKeyEvent;
class QLineEdit;
class QScrollBar;

namespace vanrik {

// The data grid on screen: it owns the engine, gives it the viewport's size, paints the displayed rows,
// headers, grid lines, corners and the move indicators itself (no widget per row or cell) and turns pointer,
// wheel and scroll-bar input into the engine's operations. A template column's cells may carry a widget each,
// made by the column's template and kept with the row it belongs to.
class DataGridView : public QAbstractScrollArea, private IDataGridHost
{
    Q_OBJECT

public:
    // Starts a one-shot timer and returns the function that stops it (tests inject their own clock).
    using TimerFactory = std::function<std::function<void()>(int milliseconds, std::function<void()> callback)>;

    explicit DataGridView(QWidget* parent = nullptr);
    ~DataGridView() override;

    DataGrid& grid() { return *m_grid; }
    const DataGrid& grid() const { return *m_grid; }

    void setTimerFactory(TimerFactory factory) { m_timerFactory = std::move(factory); }
    // Runs a pending layout at once.
    void layoutNow();
    // Where a point of the viewport lies: a header (column index, -1 for none) or a displayed row's slot and column.
    struct HitTest
    {
        bool InColumnHeaders = false;
        bool InRowHeader = false;
        int ColumnIndex = -1;
        int Slot = -1;
    };
    HitTest hitTest(const QPointF& point) const;
    // The text a group header shows for its group's key (before the item count).
    void setGroupHeaderText(std::function<QString(const DataItem& group)> text) { m_groupHeaderText = std::move(text); }
    // The viewport rectangle of a column's header.
    QRectF headerRect(const DataGridColumn& column) const;
    // The viewport rectangle of a displayed cell; none when it is out of sight.
    std::optional<QRectF> cellRect(const DataGridRow& row, const DataGridColumn& column) const;
    // The viewport rectangle of a displayed row, its header included; none when it is not displayed.
    std::optional<QRectF> rowRect(const DataGridRow& row) const;
    // The grid's automation peer, made when first asked for (by the accessibility factory or a test).
    DataGridAutomationPeer& automationPeer();
    bool hasAutomationPeer() const { return bool(m_automationPeer); }
    // The line edit a text cell is edited in (hidden while no text cell is edited).
    QLineEdit* textEditor() const { return m_textEditor; }

    // What a reader is told holds the keyboard focus: an editor (or another widget) inside the grid, a column
    // header, the current cell, the table itself, or nothing of the grid.
    struct FocusTarget
    {
        enum class Kind { None, Table, Cell, Header, Widget };
        Kind What = Kind::None;
        int Slot = -1;
        int Column = -1;
        const QWidget* Widget = nullptr;
        bool operator==(const FocusTarget&) const = default;
    };
    FocusTarget focusTarget() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    DataGridRowGroupHeader* groupHeaderAt(int slot) const;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    // A cell whose text is cut shows the whole text as its tooltip.
    bool showCellToolTip(const QPoint& viewportPoint, const QPoint& globalPoint);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // IDataGridHost
    double MeasureElementHeight(DataGridElement& element) override;
    double MeasureRowDetails(DataGridRow& row) override;
    void RefreshElement(DataGridElement& element, ElementAspect aspect) override;
    QSizeF MeasureColumnHeader(DataGridColumnHeader& header, double availableWidth) override;
    QSizeF MeasureRowHeader(DataGridRowHeader& header, double availableWidth) override;
    double MeasureDetailsContent(const DataGridDataTemplate& detailsTemplate, const DataItem& item) override;
    QSizeF MeasureCell(DataGridColumn& column, DataGridRow& row, double availableWidth) override;
    double ScrollBarThickness() const override;
    void ScheduleLayout() override;
    void OnLayoutChanged() override;
    void OnRowRecycled(DataGridRow& row) override;
    void OnElementRemoved(DataGridElement& element) override;
    void Post(std::function<void()> work) override;
    bool HasFocusWithin() const override;
    void FocusGrid() override;
    const void* FocusedElement() const override;
    bool ElementContains(const DataGridColumn& column, const std::shared_ptr<void>& element,
                         const void* focus) const override;
    bool FocusEditingCell(DataGridCell& cell) override;
    void OnCellContentChanged(DataGridCell& cell, const std::shared_ptr<void>& previous, bool isEditing) override;
    QVariant PrepareTemplateEditor(const std::shared_ptr<void>& element) override;
    void SetClipboardText(const QString& text) override;
    std::function<void()> StartTimer(int milliseconds, std::function<void()> callback) override;
    bool AreSettingsEnablingAnimations() const override;

    // The row (or group header) and cell under the pointer take the pointer-over state; none when outside.
    void updatePointerOver(std::optional<QPointF> point);
    void syncScrollBars();
    void applyIndicatorState();
    DataGridColumnHeader* headerAt(const QPointF& point) const;
    DataGridColumnHeader::Pointer headerPointer(const DataGridColumnHeader& header, const QPointF& point,
                                                bool leftButton, bool isTouch, bool inContact) const;
    void onTap(const QPointF& point, Qt::KeyboardModifiers modifiers);
    void paintColumnHeaders(class QPainter& painter);
    void paintRows(class QPainter& painter);
    void placeCellWidgets();
    void paintRowHeader(class QPainter& painter, const DataGridRow& row, const QRectF& rect);
    // Where a group header's expander and title lie in its band, and the part of the title left visible.
    struct GroupHeaderParts
    {
        QRectF Expander;
        QRectF Title;
        std::optional<QRectF> TitleClip;
    };
    GroupHeaderParts groupHeaderParts(const DataGridRowGroupHeader& header, const QRectF& rect) const;
    void paintGroupHeader(class QPainter& painter, const class DataGridRowGroupHeader& header, const QRectF& rect);
    QWidget* detailsWidget(const DataGridRow& row) const;
    void syncCorners();
    void syncBorder();
    void paintBorder();
    void styleTextEditor(const DataGridCell& cell);
    void placeTextEditor();
    void syncTextEditor();
    void onTextEdited();
    DataGridKeyEventArgs keyArgs(const QKeyEvent& event, bool fromGrid) const;
    // A key pressed in an editor; true when the grid took it.
    bool editorKeyPress(QWidget* editor, QKeyEvent* event);
    void onFocusChanged(QWidget* old, QWidget* now);
    // Tells a reader once what has the focus after a change: at the end of the input event that caused it, or on
    // the next turn of the event loop for a change made by code.
    void scheduleFocusAnnouncement();
    void announceFocus();
    struct InputScope
    {
        explicit InputScope(DataGridView& view);
        ~InputScope();
        DataGridView& view;
    };

    std::unique_ptr<DataGrid> m_grid;
    std::unique_ptr<DataGridAutomationPeer> m_automationPeer;
    ScopedConnection m_automationEvents;
    ScopedConnection m_currentCellFocus;
    TimerFactory m_timerFactory;
    bool m_layoutPosted = false;
    bool m_syncing = false;
    DataGridColumnHeader* m_capturedHeader = nullptr;
    DataGridColumnHeader* m_hoveredHeader = nullptr;
    std::weak_ptr<DataGridElement> m_hoveredElement;
    int m_hoveredColumn = -1;
    std::optional<QPointF> m_pointer;
    std::weak_ptr<DataGridElement> m_pressedGroupHeader;
    QPointF m_pressPosition;
    bool m_pressInRows = false;
    bool m_moved = false;
    double m_rowHeight = 22;
    // Each realised row's details content, made from the template it was made from; kept while the row is
    // recycled, so a reused row shows its details without loading them again.
    struct RowDetails
    {
        DataGrid::TemplatePtr Template;
        std::shared_ptr<void> Content;
    };
    std::unordered_map<const DataGridRow*, RowDetails> m_rowDetails;
    std::function<QString(const DataItem&)> m_groupHeaderText;
    // One line edit serves whichever text cell is edited; it mirrors the grid's text box.
    QLineEdit* m_textEditor = nullptr;
    std::shared_ptr<DataGridTextBox> m_editorTextBox;
    ScopedConnection m_editorTextBoxChanged;
    bool m_syncingEditor = false;
    const QKeyEvent* m_forwardedKey = nullptr;
    FocusTarget m_announcedFocus;
    bool m_focusAnnouncementPending = false;
    bool m_focusAnnouncementQueued = false;
    int m_inputDepth = 0;
    QWidget* m_topRightCorner = nullptr;
    QWidget* m_bottomRightCorner = nullptr;
};

} // namespace vanrik

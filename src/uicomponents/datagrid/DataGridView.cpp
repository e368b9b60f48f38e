#include "uicomponents/datagrid/DataGridView.h"

#include "uicomponents/datagrid/DataGridAccessibleFactory.h"

#include "datagrid/DataGridCellsPresenter.h"
#include "datagrid/DataGridRowGroupHeader.h"
#include "datagrid/ICollectionViewGroup.h"
#include "datagrid/IObservableVector.h"
#include "datagrid/DataGridTemplateColumn.h"
#include "datagrid/DataGridTextColumn.h"
#include "uicomponents/VanrikColorExtensions.h"
#include "uicomponents/AsTyped.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QScrollEvent>
#include <QScrollPrepareEvent>
#include <QScroller>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidget>
#include <cmath>

namespace vanrik {

namespace {
constexpr double kTextMargin = 12;
constexpr double kSortGlyphWidth = 16;
constexpr double kHeaderVerticalPadding = 12;
constexpr double kRowVerticalPadding = 8;
constexpr double kRowHeaderGlyphWidth = 16;

// The grid's one style sheet: thin bars whose handle fades while no indicator is shown.
const char* const kStyleSheet = R"(
vanrik--DataGridView QScrollBar:vertical { width: 12px; background: palette(base); margin: 0; }
vanrik--DataGridView QScrollBar:horizontal { height: 12px; background: palette(base); margin: 0; }
vanrik--DataGridView QScrollBar::handle { background: palette(mid); border-radius: 3px; min-height: 24px; min-width: 24px; margin: 3px; }
vanrik--DataGridView QScrollBar::handle:disabled { background: transparent; }
vanrik--DataGridView QScrollBar[indicator="none"]::handle { background: transparent; }
vanrik--DataGridView QScrollBar[indicator="touch"]::handle { margin: 4px; }
vanrik--DataGridView QScrollBar::add-line, vanrik--DataGridView QScrollBar::sub-line { width: 0; height: 0; border: none; }
vanrik--DataGridView QScrollBar::add-page, vanrik--DataGridView QScrollBar::sub-page { background: none; }
vanrik--DataGridView QWidget#TopRightCornerHeader { background: palette(button); border-bottom: 1px solid palette(mid); }
vanrik--DataGridView QWidget#BottomRightCorner { background: palette(base); }
)";


QColor blend(const QColor& over, const QColor& under)
{
    return VanrikColorExtensions::ToColor(VanrikColor::ConvertToOpaqueVanrikColor(
        VanrikColorExtensions::ToVanrikColor(over), VanrikColorExtensions::ToVanrikColor(under)));
}

DataGrid::ScrollEventType scrollEventOf(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        return DataGrid::ScrollEventType::SmallIncrement;
    case QAbstractSlider::SliderSingleStepSub:
        return DataGrid::ScrollEventType::SmallDecrement;
    case QAbstractSlider::SliderPageStepAdd:
        return DataGrid::ScrollEventType::LargeIncrement;
    case QAbstractSlider::SliderPageStepSub:
        return DataGrid::ScrollEventType::LargeDecrement;
    case QAbstractSlider::SliderToMinimum:
        return DataGrid::ScrollEventType::First;
    case QAbstractSlider::SliderToMaximum:
        return DataGrid::ScrollEventType::Last;
    case QAbstractSlider::SliderMove:
        return DataGrid::ScrollEventType::ThumbTrack;
    default:
        return DataGrid::ScrollEventType::ThumbPosition;
    }
}

// A text column's own font settings over the grid's font.
QFont columnFont(const QFont& base, const DataGridColumn& column)
{
    const auto* text = dynamic_cast<const DataGridTextColumn*>(&column);
    if (!text)
        return base;
    QFont font = base;
    if (!text->FontFamily().isEmpty())
        font.setFamily(text->FontFamily());
    if (text->FontSize())
        font.setPointSizeF(*text->FontSize());
    if (text->FontStyle())
        font.setStyle(*text->FontStyle());
    if (text->HasFontWeight())
        font.setWeight(QFont::Weight(text->FontWeight()));
    return font;
}

// A cell the view paints itself: any column but a template column, and template columns that only show a text.
bool paintsCellText(const DataGridColumn& column)
{
    const auto* templated = dynamic_cast<const DataGridTemplateColumn*>(&column);
    return !templated || templated->DisplaysCellText();
}

constexpr int kDecorationSide = 20;
constexpr double kDecorationGap = 6;

// Where a painted cell puts its symbol and its text, and the text as it fits.
struct PaintedCell
{
    QRectF Decoration;
    QRectF Text;
    QString FullText;
    QFont Font;
    QPixmap Symbol;
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool Elided = false;
};

// A style's brush, or the fallback when it sets none.
QColor styledColor(const DataGridStyle* style, const char* property, const QColor& fallback)
{
    // Most elements carry no style: they are painted often and ask nothing.
    if (!style)
        return fallback;
    const std::optional<QBrush> brush = DataGridStyle::Brush(style, QString::fromLatin1(property));
    return brush ? brush->color() : fallback;
}

// How a text sits in its box: the first style (most specific first) that sets a look decides it.
struct TextLooks
{
    QFont Font;
    QMarginsF Padding;
    Qt::Alignment Alignment;
};

std::optional<QMarginsF> firstThickness(const DataGridStyle* style, std::initializer_list<const char*> properties)
{
    if (!style)
        return std::nullopt;
    for (const char* property : properties) {
        if (auto thickness = DataGridStyle::Thickness(style, QString::fromLatin1(property)))
            return thickness;
    }
    return std::nullopt;
}

using StyledProperties = std::initializer_list<std::pair<const DataGridStyle*, const char*>>;

// The alignment of the first style and property, most specific first, that sets one; else the fallback.
Qt::Alignment firstAlignment(StyledProperties candidates, bool horizontal, Qt::Alignment fallback)
{
    for (const auto& [style, property] : candidates) {
        if (!style)
            continue;
        const QString name = QString::fromLatin1(property);
        if (auto a = horizontal ? DataGridStyle::HorizontalAlignment(style, name)
                                : DataGridStyle::VerticalAlignment(style, name))
            return *a;
    }
    return fallback;
}

Qt::Alignment styledAlignment(StyledProperties horizontal, StyledProperties vertical)
{
    return firstAlignment(horizontal, true, Qt::AlignLeft) | firstAlignment(vertical, false, Qt::AlignVCenter);
}

// A control's content (a header's, a row header's): its style's font, padding and content alignment.
TextLooks controlLooks(const QFont& base, const DataGridStyle* style, const QMarginsF& defaultPadding)
{
    TextLooks looks;
    looks.Font = DataGridStyle::Font(style, base);
    looks.Padding = DataGridStyle::Thickness(style, QStringLiteral("Padding")).value_or(defaultPadding);
    looks.Alignment = styledAlignment({{style, "HorizontalContentAlignment"}}, {{style, "VerticalContentAlignment"}});
    return looks;
}

TextLooks columnHeaderLooks(const QFont& base, const DataGridColumnHeader& header)
{
    return controlLooks(base, header.Style().get(),
                        QMarginsF(kTextMargin, kHeaderVerticalPadding / 2, kTextMargin, kHeaderVerticalPadding / 2));
}

// A header's text in its looks, in whole pixels, with extraWidth beside it, within the available width.
QSizeF headerContentSize(const TextLooks& looks, const QString& text, double extraWidth, double availableWidth)
{
    const QFontMetricsF metrics(looks.Font);
    const double width =
        std::ceil(metrics.horizontalAdvance(text)) + extraWidth + looks.Padding.left() + looks.Padding.right();
    return QSizeF(std::min(width, availableWidth),
                  std::ceil(metrics.height() + looks.Padding.top() + looks.Padding.bottom()));
}

TextLooks rowHeaderLooks(const QFont& base, const DataGridRowHeader& header)
{
    // The current-row glyph keeps the left part.
    return controlLooks(base, header.Style().get(), QMarginsF(kRowHeaderGlyphWidth, 2, 4, 2));
}

// A cell's value: the font its row's style gives the row's cells, the cell's style, then the style of the element
// showing the value (a bound column's element style), then the text column's own font.
TextLooks cellLooks(const QFont& gridFont, const DataGridColumn& column, const DataGridCell* cell)
{
    const DataGridStyle* cellStyle = cell ? cell->Style().get() : nullptr;
    const DataGridStyle* elementStyle = cell ? cell->ContentStyle().get() : nullptr;
    const DataGridStyle* rowStyle = cell && cell->OwningRow() ? cell->OwningRow()->Style().get() : nullptr;
    TextLooks looks;
    if (!cellStyle && !elementStyle && !rowStyle) {
        // The common cell without styles, painted often: the grid's looks.
        looks.Font = columnFont(gridFont, column);
        looks.Padding = QMarginsF(kTextMargin, 0, kTextMargin, 0);
        looks.Alignment = Qt::AlignLeft | Qt::AlignVCenter;
        return looks;
    }
    looks.Font = columnFont(
        DataGridStyle::Font(elementStyle, DataGridStyle::Font(cellStyle, DataGridStyle::Font(rowStyle, gridFont))),
        column);
    looks.Padding = DataGridStyle::Thickness(cellStyle, QStringLiteral("Padding"))
                        .value_or(QMarginsF(kTextMargin, 0, kTextMargin, 0))
        + firstThickness(elementStyle, {"Margin", "Padding"}).value_or(QMarginsF());
    looks.Alignment = styledAlignment(
        {{elementStyle, "TextAlignment"}, {elementStyle, "HorizontalAlignment"}, {cellStyle, "HorizontalContentAlignment"}},
        {{elementStyle, "VerticalAlignment"}, {cellStyle, "VerticalContentAlignment"}});
    return looks;
}

PaintedCell layOutPaintedCell(const QFont& gridFont, const DataGridColumn& column, const DataGridCell* gridCell,
                              const DataItem& item, const QRectF& cellRect)
{
    PaintedCell cell;
    const TextLooks looks = cellLooks(gridFont, column, gridCell);
    cell.Font = looks.Font;
    cell.Alignment = looks.Alignment;
    cell.FullText = column.GetCellText(item);
    QRectF text = cellRect.marginsRemoved(looks.Padding);
    const auto* templated = dynamic_cast<const DataGridTemplateColumn*>(&column);
    if (templated && templated->CellDecoration() && item) {
        cell.Symbol = templated->CellDecoration()(item, kDecorationSide);
        cell.Decoration = QRectF(cellRect.left() + kDecorationGap,
                                 cellRect.top() + (cellRect.height() - kDecorationSide) / 2, kDecorationSide,
                                 kDecorationSide);
        text.setLeft(cell.Decoration.right() + kDecorationGap);
    }
    cell.Text = text;
    cell.Elided = QFontMetricsF(cell.Font).horizontalAdvance(cell.FullText) > text.width();
    return cell;
}

QWidget* cellWidget(const DataGridCell& cell)
{
    const auto* column = dynamic_cast<const DataGridTemplateColumn*>(cell.OwningColumn());
    return column && cell.Content() ? static_cast<QWidget*>(cell.Content().get()) : nullptr;
}

// An editor whose cell left the view stays alive and keeps the focus until the edit ends, out of sight beyond the
// viewport's top left corner, so typing goes on into it.
void parkEditor(QWidget& editor, QWidget& viewport)
{
    if (editor.parentWidget() != &viewport)
        editor.setParent(&viewport);
    editor.move(-editor.width() - 1, -editor.height() - 1);
    editor.show();
}
} // namespace

DataGridView::DataGridView(QWidget* parent) : QAbstractScrollArea(parent), m_grid(std::make_unique<DataGrid>(static_cast<IDataGridHost*>(this)))
{
    installDataGridAccessibleFactory();
    setObjectName(QStringLiteral("DataGridView"));
    setStyleSheet(QString::fromLatin1(kStyleSheet));
    viewport()->setMouseTracking(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rowHeight = std::ceil(fontMetrics().height() + kRowVerticalPadding);
    m_grid->SetLayoutScale(devicePixelRatioF());
    m_grid->SetAlternatingRowBackground(palette().alternateBase());
    QScroller::grabGesture(viewport(), QScroller::TouchGesture);

    // The corner above the vertical bar continues the column headers; the one between the bars stays plain.
    m_topRightCorner = new QWidget(this);
    m_topRightCorner->setObjectName(QStringLiteral("TopRightCornerHeader"));
    m_topRightCorner->setAttribute(Qt::WA_StyledBackground);
    addScrollBarWidget(m_topRightCorner, Qt::AlignTop);
    m_bottomRightCorner = new QWidget(this);
    m_bottomRightCorner->setObjectName(QStringLiteral("BottomRightCorner"));
    m_bottomRightCorner->setAttribute(Qt::WA_StyledBackground);
    setCornerWidget(m_bottomRightCorner);

    // Arrows step one row or column: the bars move only through the grid.
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
        bar->setSingleStep(0);
        bar->setAttribute(Qt::WA_Hover);
        bar->installEventFilter(this);
        const bool horizontal = bar == horizontalScrollBar();
        connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar, horizontal](int action) {
            if (m_syncing)
                return;
            const auto type = scrollEventOf(action);
            if (type == DataGrid::ScrollEventType::SmallIncrement || type == DataGrid::ScrollEventType::SmallDecrement) {
                if (horizontal)
                    m_grid->ProcessHorizontalScroll(type, bar->value());
                else
                    m_grid->ProcessVerticalScroll(type, bar->value());
            }
        });
        connect(bar, &QAbstractSlider::valueChanged, this, [this, horizontal](int value) {
            if (m_syncing)
                return;
            if (horizontal)
                m_grid->ProcessHorizontalScroll(DataGrid::ScrollEventType::ThumbPosition, value);
            else
                m_grid->ProcessVerticalScroll(DataGrid::ScrollEventType::ThumbPosition, value);
        });
        connect(bar, &QAbstractSlider::sliderPressed, this, [this, horizontal] {
            m_grid->SetScrollBarDragging(horizontal, true);
        });
        connect(bar, &QAbstractSlider::sliderReleased, this, [this, bar, horizontal] {
            if (horizontal)
                m_grid->ProcessHorizontalScroll(DataGrid::ScrollEventType::EndScroll, bar->value());
            else
                m_grid->ProcessVerticalScroll(DataGrid::ScrollEventType::EndScroll, bar->value());
        });
    }
    applyIndicatorState();

    m_textEditor = new QLineEdit(viewport());
    m_textEditor->setObjectName(QStringLiteral("DataGridTextEditor"));
    m_textEditor->setFrame(false);
    // The text stays where the cell showed it.
    m_textEditor->setTextMargins(int(kTextMargin) - 4, 0, 0, 0);
    m_textEditor->hide();
    m_textEditor->installEventFilter(this);
    connect(m_textEditor, &QLineEdit::textEdited, this, [this] { onTextEdited(); });
    connect(m_textEditor, &QLineEdit::selectionChanged, this, [this] { onTextEdited(); });
    connect(m_textEditor, &QLineEdit::cursorPositionChanged, this, [this] { onTextEdited(); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) { onFocusChanged(old, now); });
    // A reader follows the focus: a new current cell is focused while the grid itself holds the focus.
    m_currentCellFocus = m_grid->CurrentCellChanged.connect([this] { scheduleFocusAnnouncement(); });
    m_grid->SetRightToLeft(layoutDirection() == Qt::RightToLeft);
}

DataGridAutomationPeer& DataGridView::automationPeer()
{
    if (!m_automationPeer) {
        m_automationPeer = std::make_unique<DataGridAutomationPeer>(*m_grid);
        m_automationEvents = m_automationPeer->EventRaised.connect(
            [this](const AutomationEventRecord& record) { announceAutomationEvent(*this, record); });
    }
    return *m_automationPeer;
}

DataGridView::~DataGridView()
{
    disconnect(qApp, nullptr, this, nullptr);
    m_editorTextBoxChanged.disconnect();
    // Rows hold the cell widgets of template columns: they go while the viewport still lives.
    m_rowDetails.clear();
    m_automationEvents.disconnect();
    m_currentCellFocus.disconnect();
    m_automationPeer.reset();
    m_grid.reset();
}

void DataGridView::layoutNow()
{
    m_layoutPosted = false;
    m_grid->layoutNow();
}

// ---- Host ----

double DataGridView::MeasureElementHeight(DataGridElement& element)
{
    // A group header's style may ask for more room (its frozen grid's minimum height).
    if (!element.IsRow()) {
        if (const std::optional<double> minimum =
                DataGridStyle::Number(element.Style().get(), QStringLiteral("MinHeight")))
            return std::max(m_rowHeight, std::ceil(*minimum));
    }
    return m_rowHeight;
}

double DataGridView::MeasureDetailsContent(const DataGridDataTemplate& detailsTemplate, const DataItem& item)
{
    // Made for this measure only, with the grid's font, and dropped again.
    const std::shared_ptr<void> content = detailsTemplate.LoadContent();
    auto* widget = static_cast<QWidget*>(content.get());
    if (!widget)
        return -1;
    widget->setParent(viewport());
    widget->hide();
    detailsTemplate.Bind(content, item);
    const double height = widget->sizeHint().height();
    detailsTemplate.Bind(content, nullptr);
    return std::max(0.0, height);
}

double DataGridView::MeasureRowDetails(DataGridRow& row)
{
    const DataGrid::TemplatePtr& detailsTemplate = row.ActualDetailsTemplate();
    if (!detailsTemplate)
        return 0;
    RowDetails& details = m_rowDetails[&row];
    if (details.Template != detailsTemplate || !details.Content) {
        details.Template = detailsTemplate;
        details.Content = detailsTemplate->LoadContent();
        if (auto* widget = static_cast<QWidget*>(details.Content.get())) {
            widget->setParent(viewport());
            widget->hide();
        }
    }
    auto* widget = static_cast<QWidget*>(details.Content.get());
    if (!widget)
        return 0;
    detailsTemplate->Bind(details.Content, row.DataContext());
    // At the width its presenter gives it.
    const int width = int(row.DetailsPresenter().AvailableWidth());
    return widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
}

QWidget* DataGridView::detailsWidget(const DataGridRow& row) const
{
    const auto it = m_rowDetails.find(&row);
    return it == m_rowDetails.end() ? nullptr : static_cast<QWidget*>(it->second.Content.get());
}

void DataGridView::RefreshElement(DataGridElement& element, ElementAspect aspect)
{
    // A header shown for a group names the group's key as the view's owner words it.
    if (!element.IsRow() && m_groupHeaderText) {
        auto& header = static_cast<DataGridRowGroupHeader&>(element);
        if (const ICollectionViewGroup* group = header.CollectionViewGroup()) {
            const QString value = m_groupHeaderText(group->Group());
            if (value != header.PropertyValue())
                header.SetPropertyValue(value);
        }
    }
    // Shown or hidden details change the row's height; everything else only its looks.
    if (aspect == ElementAspect::Details)
        m_grid->InvalidateRowsMeasure();
    viewport()->update();
}

QSizeF DataGridView::MeasureColumnHeader(DataGridColumnHeader& header, double availableWidth)
{
    // A pixel more, so that the text is never elided by a fraction; the sort glyph keeps its room on the right.
    return headerContentSize(columnHeaderLooks(font(), header), header.Content(), 1 + kSortGlyphWidth,
                             availableWidth);
}

QSizeF DataGridView::MeasureRowHeader(DataGridRowHeader& header, double availableWidth)
{
    return headerContentSize(rowHeaderLooks(font(), header), header.Content(), 0, availableWidth);
}

QSizeF DataGridView::MeasureCell(DataGridColumn& column, DataGridRow& row, double availableWidth)
{
    // Only columns sized to their cells need the text's width; the others only the row's height.
    const DataGridLength width = column.Width();
    const DataGridCell* cell = row.Cells().at(column.Index());
    const bool styled = cell && (cell->Style() || cell->ContentStyle() || row.Style());
    if (!width.IsAuto() && !width.IsSizeToCells() && !styled)
        return QSizeF(availableWidth, m_rowHeight);
    const TextLooks looks = cellLooks(font(), column, cell);
    const QFontMetricsF metrics(looks.Font);
    // A larger font or padding of its styles makes the row taller.
    const double height = styled ? std::max(m_rowHeight, std::ceil(metrics.height() + kRowVerticalPadding
                                                                   + looks.Padding.top() + looks.Padding.bottom()))
                                 : m_rowHeight;
    if (!width.IsAuto() && !width.IsSizeToCells())
        return QSizeF(availableWidth, height);
    const double textWidth = std::ceil(metrics.horizontalAdvance(column.GetCellText(row.DataContext()))) + 1
        + looks.Padding.left() + looks.Padding.right();
    return QSizeF(std::min(textWidth, availableWidth), height);
}

double DataGridView::ScrollBarThickness() const
{
    return verticalScrollBar()->sizeHint().width();
}

void DataGridView::ScheduleLayout()
{
    if (m_layoutPosted)
        return;
    m_layoutPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_layoutPosted)
                return;
            m_layoutPosted = false;
            m_grid->doLayout();
        },
        Qt::QueuedConnection);
}

void DataGridView::OnLayoutChanged()
{
    if (m_grid) {
        syncBorder();
        syncScrollBars();
        // Header states change through here, the header focus among them.
        scheduleFocusAnnouncement();
    }
    // Rows that scrolled under a resting pointer take its state from it.
    if (m_pointer)
        updatePointerOver(m_pointer);
    if (m_automationPeer)
        m_automationPeer->RaiseAutomationScrollEvents();
    viewport()->update();
}

void DataGridView::OnRowRecycled(DataGridRow& row)
{
    for (const auto& cell : row.Cells()) {
        if (QWidget* widget = cellWidget(*cell))
            widget->hide();
    }
    if (QWidget* details = detailsWidget(row))
        details->hide();
}

void DataGridView::OnElementRemoved(DataGridElement& element)
{
    if (!element.IsRow())
        return;
    OnRowRecycled(static_cast<DataGridRow&>(element));
    m_rowDetails.erase(static_cast<const DataGridRow*>(&element));
}

void DataGridView::Post(std::function<void()> work)
{
    QTimer::singleShot(0, this, std::move(work));
}

bool DataGridView::HasFocusWithin() const
{
    return hasFocus() || isAncestorOf(QApplication::focusWidget());
}

bool DataGridView::AreSettingsEnablingAnimations() const
{
    // The desktop's general switch for animated effects, as Qt takes it from the platform.
    return QApplication::isEffectEnabled(Qt::UI_General);
}

std::function<void()> DataGridView::StartTimer(int milliseconds, std::function<void()> callback)
{
    if (m_timerFactory)
        return m_timerFactory(milliseconds, std::move(callback));
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [timer, callback = std::move(callback)] {
        timer->deleteLater();
        callback();
    });
    timer->start(milliseconds);
    QPointer<QTimer> guard(timer);
    return [guard] {
        if (guard) {
            guard->stop();
            guard->deleteLater();
        }
    };
}

// ---- Scroll bars ----

void DataGridView::syncScrollBars()
{
    m_syncing = true;
    struct Done
    {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_syncing};
    const DataGrid& g = *m_grid;
    QScrollBar* vertical = verticalScrollBar();
    setVerticalScrollBarPolicy(g.VerticalScrollBarShown() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    vertical->setEnabled(g.VerticalScrollBarEnabled());
    vertical->setRange(0, int(std::ceil(std::max(0.0, g.VerticalScrollBarMaximum()))));
    vertical->setPageStep(int(g.VerticalScrollBarViewport()));
    vertical->setValue(int(std::lround(g.VerticalOffset())));
    QScrollBar* horizontal = horizontalScrollBar();
    setHorizontalScrollBarPolicy(g.HorizontalScrollBarShown() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    horizontal->setEnabled(g.HorizontalScrollBarEnabled());
    horizontal->setRange(0, int(std::ceil(std::max(0.0, g.HorizontalScrollBarMaximum()))));
    horizontal->setPageStep(int(g.HorizontalScrollBarViewport()));
    horizontal->setValue(int(std::lround(g.HorizontalOffset())));
    applyIndicatorState();
    syncCorners();
}

void DataGridView::syncCorners()
{
    const DataGrid& g = *m_grid;
    m_topRightCorner->setFixedHeight(int(std::ceil(g.ColumnHeadersHeight())));
    m_topRightCorner->setVisible(g.TopRightCornerHeaderVisible());
    m_bottomRightCorner->setVisible(g.BottomRightCornerVisible());
}

void DataGridView::applyIndicatorState()
{
    QString indicator = QStringLiteral("none");
    switch (m_grid->IndicatorState()) {
    case DataGrid::ScrollBarVisualState::TouchIndicator:
        indicator = QStringLiteral("touch");
        break;
    case DataGrid::ScrollBarVisualState::MouseIndicator:
        indicator = QStringLiteral("mouse");
        break;
    case DataGrid::ScrollBarVisualState::MouseIndicatorFull:
        indicator = QStringLiteral("full");
        break;
    default:
        break;
    }
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
        if (bar->property("indicator").toString() == indicator)
            continue;
        bar->setProperty("indicator", indicator);
        bar->style()->unpolish(bar);
        bar->style()->polish(bar);
        bar->update();
    }
}

void DataGridView::scrollContentsBy(int, int)
{
    // The grid moves its own content; the bars only report.
}

// ---- Geometry ----

QRectF DataGridView::headerRect(const DataGridColumn& column) const
{
    const DataGridColumnHeader* header = const_cast<DataGridColumn&>(column).HeaderCell();
    return header->ArrangeRect().translated(m_grid->ActualRowHeaderWidth(), 0);
}

DataGridColumnHeader* DataGridView::headerAt(const QPointF& point) const
{
    const double x = point.x() - m_grid->ActualRowHeaderWidth();
    if (point.y() < 0 || point.y() >= m_grid->ColumnHeadersHeight() || x < 0)
        return nullptr;
    // Frozen headers lie over the scrolling ones.
    DataGridColumnHeader* found = nullptr;
    for (DataGridColumn* column : m_grid->Columns().GetVisibleColumns()) {
        DataGridColumnHeader* header = column->HeaderCell();
        const QRectF rect = header->ArrangeRect();
        if (x >= rect.left() && x < rect.right()) {
            if (column->IsFrozen())
                return header;
            if (x >= m_grid->Columns().GetVisibleFrozenEdgedColumnsWidth())
                found = header;
        }
    }
    if (!found && m_grid->ColumnHeadersPresenter().FillerVisible()
        && m_grid->ColumnHeadersPresenter().FillerRect().contains(QPointF(x, point.y())))
        found = m_grid->Columns().FillerColumn().HeaderCell();
    return found;
}

DataGridView::HitTest DataGridView::hitTest(const QPointF& point) const
{
    HitTest hit;
    const double headersHeight = m_grid->ColumnHeadersHeight();
    if (point.y() < headersHeight) {
        hit.InColumnHeaders = true;
        if (DataGridColumnHeader* header = headerAt(point); header && header->OwningColumn())
            hit.ColumnIndex = header->OwningColumn()->Index();
        return hit;
    }
    double y = headersHeight - m_grid->FirstElementHiddenHeight();
    for (const auto& element : m_grid->DisplayData().GetScrollingElements()) {
        const double height = element->DesiredHeight();
        if (point.y() >= y && point.y() < y + height) {
            hit.Slot = element->Slot();
            break;
        }
        y += height;
    }
    const double x = point.x() - m_grid->ActualRowHeaderWidth();
    if (x < 0) {
        hit.InRowHeader = true;
        return hit;
    }
    double frozenWidth = 0;
    for (const auto& cell : DataGridCellsPresenter::Arrange(*m_grid, m_rowHeight).Cells) {
        if (cell.Column->IsFrozen())
            frozenWidth = cell.X + cell.Width;
        if (x >= cell.X && x < cell.X + cell.Width && (cell.Column->IsFrozen() || x >= frozenWidth)) {
            hit.ColumnIndex = cell.Column->Index();
            if (cell.Column->IsFrozen())
                break;
        }
    }
    return hit;
}

// ---- Painting ----

void DataGridView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), m_grid->Background() ? *m_grid->Background() : palette().base());
    paintRows(painter);
    paintColumnHeaders(painter);
    if (!m_grid->IsEnabled())
        painter.fillRect(viewport()->rect(), QColor(palette().window().color().red(), palette().window().color().green(),
                                                    palette().window().color().blue(), 96));
    placeCellWidgets();
    placeTextEditor();
}

void DataGridView::paintColumnHeaders(QPainter& painter)
{
    const DataGrid& g = *m_grid;
    if (!(int(g.HeadersVisibility()) & int(DataGridHeadersVisibility::Column)))
        return;
    const double height = g.ColumnHeadersHeight();
    const double left = g.ActualRowHeaderWidth();
    const QColor background = palette().button().color();
    const QColor pressed = palette().mid().color();
    const QColor highlight = palette().highlight().color();
    const QColor separator = palette().mid().color();
    painter.fillRect(QRectF(0, 0, viewport()->width(), height), background);
    auto paintHeader = [&](DataGridColumnHeader& header, const QRectF& rect, const std::optional<QRectF>& clip) {
        painter.save();
        QRectF visible = rect;
        if (clip)
            visible = clip->translated(rect.topLeft());
        painter.setClipRect(visible.intersected(QRectF(left, 0, viewport()->width() - left, height)));
        const DataGridStyle* style = header.Style().get();
        const QString common = header.CurrentStates().value(0, QStringLiteral("Normal"));
        const QColor own = styledColor(style, "Background", background);
        painter.fillRect(rect, common == QStringLiteral("Pressed") ? pressed
                                   : common == QStringLiteral("PointerOver")
                                   ? blend(QColor(highlight.red(), highlight.green(), highlight.blue(), 40), own)
                                   : own);
        painter.setPen(styledColor(style, "Foreground", palette().buttonText().color()));
        const TextLooks looks = columnHeaderLooks(painter.font(), header);
        painter.setFont(looks.Font);
        const QRectF text = rect.marginsRemoved(looks.Padding).adjusted(0, 0, -kSortGlyphWidth, 0);
        painter.drawText(text, looks.Alignment,
                         painter.fontMetrics().elidedText(header.Content(), Qt::ElideRight, int(text.width())));
        if (const DataGridColumn* column = header.OwningColumn(); column && column->SortDirection()) {
            // The sort arrow points up for ascending, down for descending.
            const double cx = rect.right() - kTextMargin - kSortGlyphWidth / 2 + 4;
            const double cy = rect.center().y();
            QPolygonF arrow;
            if (*column->SortDirection() == DataGridSortDirection::Ascending)
                arrow << QPointF(cx - 4, cy + 2) << QPointF(cx + 4, cy + 2) << QPointF(cx, cy - 3);
            else
                arrow << QPointF(cx - 4, cy - 2) << QPointF(cx + 4, cy - 2) << QPointF(cx, cy + 3);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setBrush(styledColor(style, "Foreground", palette().buttonText().color()));
            painter.setPen(Qt::NoPen);
            painter.drawPolygon(arrow);
        }
        if (header.SeparatorVisibility() == Visibility::Visible) {
            painter.setPen(header.SeparatorBrush() ? QPen(*header.SeparatorBrush(), 1)
                                                   : QPen(styledColor(style, "SeparatorBrush", separator), 1));
            painter.drawLine(QPointF(rect.right() - 0.5, rect.top() + 4), QPointF(rect.right() - 0.5, rect.bottom() - 4));
        }
        painter.restore();
    };
    for (DataGridColumn* column : g.Columns().GetVisibleColumns()) {
        DataGridColumnHeader& header = *column->HeaderCell();
        paintHeader(header, header.ArrangeRect().translated(left, 0), header.Clip());
    }
    painter.setPen(separator);
    painter.drawLine(QPointF(0, height - 0.5), QPointF(viewport()->width(), height - 0.5));
    if (left > 0) {
        // The top-left corner above the row headers, closed by the header's lines.
        painter.fillRect(QRectF(0, 0, left, height), background);
        painter.setPen(separator);
        painter.drawLine(QPointF(0, height - 0.5), QPointF(left, height - 0.5));
        painter.drawLine(QPointF(left - 0.5, 4), QPointF(left - 0.5, height - 4));
    }
    // The move: a translucent copy of the header under the pointer and a line where it would land.
    const DataGridColumnHeadersPresenter& presenter = m_grid->ColumnHeadersPresenter();
    if (presenter.ShowsIndicators() && presenter.DragColumn()) {
        QRectF rect = presenter.DragIndicatorRect().translated(left, 0);
        if (presenter.DragIndicatorClip())
            rect = presenter.DragIndicatorClip()->translated(rect.topLeft());
        QColor copy = palette().highlight().color();
        copy.setAlpha(80);
        painter.fillRect(rect, copy);
        QRectF drop = presenter.DropLocationIndicatorRect().translated(left, 0);
        if (presenter.DropLocationIndicatorClip())
            drop = presenter.DropLocationIndicatorClip()->translated(drop.topLeft());
        painter.fillRect(drop, palette().highlight());
    }
}

void DataGridView::paintRows(QPainter& painter)
{
    const DataGrid& g = *m_grid;
    const double top = g.ColumnHeadersHeight();
    const double left = g.ActualRowHeaderWidth();
    const int width = viewport()->width();
    painter.save();
    painter.setClipRect(QRectF(0, top, width, viewport()->height() - top));
    const QColor base = palette().base().color();
    const QColor highlight = palette().highlight().color();
    const QColor selectedUnfocused = blend(QColor(highlight.red(), highlight.green(), highlight.blue(), 90), base);
    const bool focused = hasFocus();
    const QPen gridPen(g.HorizontalGridLinesBrush() ? g.HorizontalGridLinesBrush()->color() : palette().mid().color(), 1);
    const QPen verticalPen(g.VerticalGridLinesBrush() ? g.VerticalGridLinesBrush()->color() : palette().mid().color(),
                           1);
    const DataGridColumn* lastVisible = g.Columns().LastVisibleColumn();
    const double fillerWidth = g.Columns().FillerColumn().FillerWidth();
    const QColor rowHover(highlight.red(), highlight.green(), highlight.blue(), 28);
    const QColor cellHover(highlight.red(), highlight.green(), highlight.blue(), 30);
    const QColor selectedUnfocusedHover = blend(QColor(highlight.red(), highlight.green(), highlight.blue(), 120), base);

    double y = top - g.FirstElementHiddenHeight();
    bool layoutMade = false;
    DataGridCellsPresenter::RowLayout layout;
    for (const auto& element : g.DisplayData().GetScrollingElements()) {
        const double height = element->DesiredHeight();
        if (!element->IsRow()) {
            paintGroupHeader(painter, static_cast<const DataGridRowGroupHeader&>(*element),
                             QRectF(0, y, width, height));
            y += height;
            continue;
        }
        auto& row = static_cast<DataGridRow&>(*element);
        // The details lie below the cells; cells, grid lines and the row header keep to the cells' height.
        const double cellsHeight = height - row.DetailsContentHeight();
        if (!layoutMade) {
            layout = DataGridCellsPresenter::Arrange(*m_grid, height);
            layoutMade = true;
        }
        const bool selected = row.IsSelected();
        // The pointer over a row tints it, selected or not; its header too.
        const bool pointerOver = row.IsPointerOver();
        // The row's own brush, or the grid's row and alternating brushes as the row chose them.
        QColor background = row.ComputedBackground() ? row.ComputedBackground()->color() : base;
        if (pointerOver && !selected)
            background = blend(rowHover, background);
        QColor foreground = row.ComputedForeground() ? row.ComputedForeground()->color() : palette().text().color();
        if (selected) {
            background = focused ? highlight : selectedUnfocused;
            if (pointerOver)
                background = focused ? highlight.lighter(112) : selectedUnfocusedHover;
            if (focused)
                foreground = palette().highlightedText().color();
        }
        // The selection marks the cells; the details below keep a calm background of their own.
        painter.fillRect(QRectF(left, y, width - left, cellsHeight), background);
        if (height > cellsHeight)
            painter.fillRect(QRectF(left, y + cellsHeight, width - left, height - cellsHeight), palette().alternateBase());
        painter.setPen(foreground);
        for (const auto& cell : layout.Cells) {
            if (!cell.Displayed)
                continue;
            QRectF cellRect(left + cell.X, y, cell.Width, cellsHeight);
            QRectF visible = cellRect;
            if (cell.Clip)
                visible = cell.Clip->translated(cellRect.topLeft());
            painter.save();
            painter.setClipRect(visible.intersected(QRectF(left, top, width - left, viewport()->height() - top)));
            if (cell.Column->IsFrozen() && !selected)
                painter.fillRect(cellRect, background);
            const DataGridCell* gridCell = row.Cells().at(cell.Column->Index());
            const DataGridStyle* cellStyle = gridCell ? gridCell->Style().get() : nullptr;
            const DataGridStyle* elementStyle = gridCell ? gridCell->ContentStyle().get() : nullptr;
            // The cell's style may give it its own background; the selection still marks the whole row.
            if (!selected) {
                if (const auto own = DataGridStyle::Brush(cellStyle, QStringLiteral("Background")))
                    painter.fillRect(cellRect, *own);
            }
            if (!selected && gridCell && gridCell->IsPointerOver())
                painter.fillRect(cellRect, cellHover);
            if (paintsCellText(*cell.Column)) {
                const PaintedCell shown =
                    layOutPaintedCell(painter.font(), *cell.Column, gridCell, row.DataContext(), cellRect);
                // The most specific brush wins: the text column's own, its element style's, the cell style's, the
                // row's; a focused selection shows its own text colour.
                if (!(selected && focused)) {
                    const auto* textColumn = dynamic_cast<const DataGridTextColumn*>(cell.Column);
                    QColor text = styledColor(elementStyle, "Foreground", styledColor(cellStyle, "Foreground", foreground));
                    if (textColumn && textColumn->Foreground())
                        text = textColumn->Foreground()->color();
                    if (text != foreground)
                        painter.setPen(text);
                }
                // Most cells keep the grid's font: the painter is left as it is for them.
                if (shown.Font != painter.font())
                    painter.setFont(shown.Font);
                if (!shown.Symbol.isNull())
                    painter.drawPixmap(shown.Decoration.toRect(), shown.Symbol);
                painter.drawText(shown.Text, shown.Alignment,
                                 painter.fontMetrics().elidedText(shown.FullText, Qt::ElideRight,
                                                                  int(shown.Text.width())));
            }
            if (DataGridCell::RightGridLineVisible(g.GridLinesVisibility(), false, fillerWidth,
                                                   cell.Column == lastVisible)) {
                painter.setPen(verticalPen);
                painter.drawLine(QPointF(cellRect.right() - 0.5, y), QPointF(cellRect.right() - 0.5, y + cellsHeight));
                painter.setPen(foreground);
            }
            if (g.CurrentSlot() == row.Slot() && g.CurrentColumnIndex() == cell.Column->Index() && focused) {
                QPen focusPen(foreground, 1, Qt::DotLine);
                painter.setPen(focusPen);
                painter.drawRect(cellRect.adjusted(0.5, 0.5, -1.5, -1.5));
                painter.setPen(foreground);
            }
            painter.restore();
        }
        if (row.BottomGridLineVisibility() == Visibility::Visible) {
            painter.setPen(gridPen);
            const double lineLeft = left;
            const double lineRight = std::min<double>(width, left + g.Columns().VisibleEdgedColumnsWidth()
                                                                  - g.HorizontalOffset() + fillerWidth);
            painter.drawLine(QPointF(lineLeft, y + height - 0.5), QPointF(lineRight, y + height - 0.5));
        }
        if (left > 0)
            paintRowHeader(painter, row, QRectF(0, y, left, cellsHeight));
        y += height;
    }
    painter.restore();
}

void DataGridView::paintRowHeader(QPainter& painter, const DataGridRow& row, const QRectF& rect)
{
    // A strip in the button colour (or its style's), with the row's header content, marked while its row is
    // current; its separator below follows the row's bottom grid line.
    const DataGridRowHeader& header = row.HeaderCell();
    const DataGridStyle* style = header.Style().get();
    const QColor highlight = palette().highlight().color();
    const QColor background = styledColor(style, "Background", palette().button().color());
    const QColor foreground = styledColor(style, "Foreground", palette().buttonText().color());
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.fillRect(rect, row.IsPointerOver()
                               ? blend(QColor(highlight.red(), highlight.green(), highlight.blue(), 28), background)
                               : background);
    if (m_grid->CurrentSlot() == row.Slot()) {
        painter.setBrush(foreground);
        painter.setPen(Qt::NoPen);
        const double cx = std::min(kRowHeaderGlyphWidth, rect.width()) / 2;
        const double cy = rect.center().y();
        painter.drawPolygon(QPolygonF{QPointF(cx - 3, cy - 4), QPointF(cx + 3, cy), QPointF(cx - 3, cy + 4)});
    }
    if (!header.Content().isEmpty()) {
        const TextLooks looks = rowHeaderLooks(painter.font(), header);
        const QRectF text = rect.marginsRemoved(looks.Padding);
        painter.setFont(looks.Font);
        painter.setPen(foreground);
        painter.drawText(text, looks.Alignment,
                         painter.fontMetrics().elidedText(header.Content(), Qt::ElideRight, int(text.width())));
    }
    const QColor separator = header.SeparatorBrush() ? header.SeparatorBrush()->color()
                                                     : styledColor(style, "SeparatorBrush", palette().mid().color());
    painter.setPen(QPen(separator, 1));
    painter.drawLine(QPointF(rect.right() - 0.5, rect.top()), QPointF(rect.right() - 0.5, rect.bottom()));
    if (header.SeparatorVisibility() == Visibility::Visible)
        painter.drawLine(QPointF(rect.left(), rect.bottom() - 0.5), QPointF(rect.right(), rect.bottom() - 0.5));
    painter.restore();
}

DataGridView::GroupHeaderParts DataGridView::groupHeaderParts(const DataGridRowGroupHeader& header,
                                                              const QRectF& rect) const
{
    // A header that is not frozen scrolls with the cells; its expander (marked frozen) stays in place and the
    // title passes beneath it.
    const double headerLeft =
        m_grid->ActualRowHeaderWidth() - (m_grid->AreRowGroupHeadersFrozen() ? 0 : m_grid->HorizontalOffset());
    std::vector<DataGridRowGroupHeader::Child> children(2);
    DataGridRowGroupHeader::Child& expander = children[0];
    expander.Frozen = true;
    expander.Left = header.TotalIndent;
    expander.Width = kTextMargin + 12;
    expander.Height = rect.height();
    DataGridRowGroupHeader::Child& title = children[1];
    title.Left = expander.Left + expander.Width;
    title.Width = std::max(0.0, rect.right() - kTextMargin - headerLeft - title.Left);
    title.Height = rect.height();
    header.ArrangeChildren(children);
    GroupHeaderParts parts;
    parts.Expander = QRectF(headerLeft + expander.Left + expander.TranslateX, rect.top(), expander.Width, rect.height());
    parts.Title = QRectF(headerLeft + title.Left, rect.top(), title.Width, rect.height());
    if (title.ClipLeft)
        parts.TitleClip = QRectF(parts.Title.left() + *title.ClipLeft, rect.top(), title.ClipWidth, rect.height());
    return parts;
}

void DataGridView::paintGroupHeader(QPainter& painter, const DataGridRowGroupHeader& header, const QRectF& rect)
{
    // A band in the window colour (or its style's): an expander that points down while the group is open, then
    // the group's name and its item count, indented by the level.
    painter.save();
    const DataGridStyle* style = header.Style().get();
    const QString common = header.CommonStates().value(0);
    const QColor highlight = palette().highlight().color();
    QColor band = styledColor(style, "Background", palette().window().color());
    if (common == QLatin1String("Pressed"))
        band = palette().mid().color();
    else if (common == QLatin1String("PointerOver"))
        band = blend(QColor(highlight.red(), highlight.green(), highlight.blue(), 40), band);
    const QColor foreground = styledColor(style, "Foreground", palette().windowText().color());
    painter.fillRect(rect, band);
    painter.setPen(palette().mid().color());
    painter.drawLine(QPointF(rect.left(), rect.bottom() - 0.5), QPointF(rect.right(), rect.bottom() - 0.5));
    const GroupHeaderParts parts = groupHeaderParts(header, rect);
    const double cx = parts.Expander.left() + kTextMargin / 2 + 4;
    const double cy = rect.center().y();
    const bool expanded = header.RowGroupInfo && header.RowGroupInfo->GroupVisibility == Visibility::Visible;
    QPolygonF expander;
    if (expanded)
        expander << QPointF(cx - 4, cy - 2) << QPointF(cx + 4, cy - 2) << QPointF(cx, cy + 3);
    else
        expander << QPointF(cx - 2, cy - 4) << QPointF(cx + 3, cy) << QPointF(cx - 2, cy + 4);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(foreground);
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(expander);
    QStringList texts;
    if (header.PropertyNameVisibility == Visibility::Visible)
        texts << header.PropertyNameText();
    texts << header.PropertyValueText();
    if (header.ItemCountVisibility == Visibility::Visible)
        texts << header.ItemCountText();
    texts.removeAll(QString());
    const QString text = texts.join(QLatin1Char(' '));
    painter.setPen(foreground);
    QFont bold = DataGridStyle::Font(style, painter.font());
    bold.setBold(true);
    painter.setFont(bold);
    if (parts.TitleClip)
        painter.setClipRect(*parts.TitleClip, Qt::IntersectClip);
    painter.drawText(parts.Title, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, int(parts.Title.width())));
    painter.restore();
}

void DataGridView::placeCellWidgets()
{
    const double top = m_grid->ColumnHeadersHeight();
    const double left = m_grid->ActualRowHeaderWidth();
    double y = top - m_grid->FirstElementHiddenHeight();
    DataGridCellsPresenter::RowLayout layout;
    bool layoutMade = false;
    const DataGridCell* editingCell = m_grid->EditingCell();
    QWidget* editor = editingCell ? cellWidget(*editingCell) : nullptr;
    bool editingRowShown = false;
    const auto putAway = [this, editor](QWidget* widget) {
        if (widget == editor)
            parkEditor(*widget, *viewport());
        else
            widget->hide();
    };
    for (const auto& element : m_grid->DisplayData().GetScrollingElements()) {
        const double height = element->DesiredHeight();
        if (element->IsRow()) {
            auto& row = static_cast<DataGridRow&>(*element);
            if (&row == m_grid->EditingRow())
                editingRowShown = true;
            if (QWidget* details = detailsWidget(row)) {
                // The row moves left with the cells; frozen details move back and stay put.
                const double detailsHeight = row.DetailsContentHeight();
                const DataGridDetailsPresenter::Arrangement arrangement = row.DetailsPresenter().Arrange();
                const QRectF area = arrangement.Content.translated(left - m_grid->HorizontalOffset(),
                                                                   y + height - detailsHeight);
                if (detailsHeight > 0 && area.width() > 0) {
                    details->setGeometry(area.toRect());
                    if (arrangement.Clip)
                        details->setMask(arrangement.Clip->translated(-arrangement.Content.left(), 0).toRect());
                    else
                        details->clearMask();
                    details->show();
                } else {
                    details->hide();
                }
            }
            for (const auto& cell : row.Cells()) {
                QWidget* widget = cellWidget(*cell);
                if (!widget)
                    continue;
                if (!layoutMade) {
                    layout = DataGridCellsPresenter::Arrange(*m_grid, height);
                    layoutMade = true;
                }
                const auto it = std::find_if(layout.Cells.begin(), layout.Cells.end(),
                                             [&](const auto& c) { return c.Column == cell->OwningColumn(); });
                if (it == layout.Cells.end() || !it->Displayed) {
                    putAway(widget);
                    continue;
                }
                if (widget->parentWidget() != viewport())
                    widget->setParent(viewport());
                const QRect rect = QRectF(left + it->X, y, it->Width, height).toRect();
                // A cell scrolled partly under the frozen columns shows only its uncovered part, as painted cells do.
                const QRect clip = it->Clip ? it->Clip->toAlignedRect().intersected(QRect(QPoint(), rect.size())) : QRect();
                if (it->Clip && clip.isEmpty()) {
                    putAway(widget);
                    continue;
                }
                widget->setGeometry(rect);
                if (it->Clip)
                    widget->setMask(QRegion(clip));
                else if (!widget->mask().isEmpty())
                    widget->clearMask();
                widget->show();
            }
        }
        y += height;
    }
    // The edited row stays with the grid while it is scrolled out of sight; so does its editor.
    if (DataGridRow* editingRow = m_grid->EditingRow(); editingRow && !editingRowShown) {
        for (const auto& cell : editingRow->Cells()) {
            if (QWidget* widget = cellWidget(*cell))
                putAway(widget);
        }
    }
}

// ---- Input ----

void DataGridView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    m_grid->SetLayoutScale(devicePixelRatioF());
    m_grid->SetAvailableSize(QSizeF(viewport()->size()));
    // A size change made by the layout itself (a bar shown or hidden) needs one more layout.
    ScheduleLayout();
}

void DataGridView::wheelEvent(QWheelEvent* event)
{
    const QPoint angle = event->angleDelta();
    const bool horizontalWheel = angle.y() == 0 && angle.x() != 0;
    const bool handled = m_grid->OnPointerWheelChanged(horizontalWheel ? angle.x() : angle.y(), horizontalWheel);
    event->setAccepted(handled);
    m_pointer = event->position();
}

DataGridColumnHeader::Pointer DataGridView::headerPointer(const DataGridColumnHeader& header, const QPointF& point,
                                                          bool leftButton, bool isTouch, bool inContact) const
{
    DataGridColumnHeader::Pointer pointer;
    pointer.InPresenter = QPointF(point.x() - m_grid->ActualRowHeaderWidth(), point.y());
    pointer.InHeader = pointer.InPresenter - header.ArrangeRect().topLeft();
    pointer.LeftButton = leftButton;
    pointer.IsTouch = isTouch;
    pointer.InContact = inContact;
    return pointer;
}

void DataGridView::mousePressEvent(QMouseEvent* event)
{
    InputScope input(*this);
    setFocus(Qt::MouseFocusReason);
    m_grid->OnGridPointerPressed();
    const QPointF point = event->position();
    const bool isTouch = event->pointingDevice()
        && event->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen;
    if (DataGridColumnHeader* header = headerAt(point)) {
        m_capturedHeader = header;
        header->OnPointerPressed(headerPointer(*header, point, event->buttons() & Qt::LeftButton, isTouch, true));
        viewport()->update();
        return;
    }
    m_pressPosition = point;
    m_pressInRows = event->button() == Qt::LeftButton;
    m_moved = false;
    // A group header shows that it is pressed until the button comes up.
    const HitTest hit = hitTest(point);
    if (DataGridRowGroupHeader* group = hit.Slot >= 0 && m_pressInRows ? groupHeaderAt(hit.Slot) : nullptr) {
        group->SetIsPressed(true);
        m_pressedGroupHeader = m_grid->DisplayData().GetDisplayedElement(hit.Slot);
        viewport()->update();
    }
}

void DataGridView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF point = event->position();
    const bool isTouch = event->pointingDevice()
        && event->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen;
    m_grid->OnGridPointerMoved(isTouch);
    DataGridColumnHeader* header = m_capturedHeader ? m_capturedHeader : headerAt(point);
    if (m_hoveredHeader && m_hoveredHeader != header) {
        m_hoveredHeader->OnPointerExited(headerPointer(*m_hoveredHeader, point, false, isTouch, false));
        m_hoveredHeader = nullptr;
    }
    if (header) {
        if (!m_capturedHeader && m_hoveredHeader != header) {
            header->OnPointerEntered(headerPointer(*header, point, false, isTouch, false));
            m_hoveredHeader = header;
        }
        header->OnPointerMoved(
            headerPointer(*header, point, event->buttons() & Qt::LeftButton, isTouch, event->buttons() & Qt::LeftButton));
        viewport()->setCursor(header->ShowsResizeCursor()
                                      || m_grid->ColumnHeaderInteractionInfo().DragMode
                                          == DataGridColumnHeaderDragMode::Resize
                                  ? Qt::SizeHorCursor
                                  : Qt::ArrowCursor);
    } else {
        viewport()->setCursor(Qt::ArrowCursor);
    }
    updatePointerOver(m_capturedHeader ? std::nullopt : std::optional<QPointF>(point));
    // A mouse drag over the rows selects nothing and scrolls nothing: only touch pans.
    if (m_pressInRows && (event->position() - m_pressPosition).manhattanLength() > QApplication::startDragDistance())
        m_moved = true;
}

void DataGridView::mouseReleaseEvent(QMouseEvent* event)
{
    InputScope input(*this);
    const QPointF point = event->position();
    const bool isTouch = event->pointingDevice()
        && event->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen;
    if (m_capturedHeader) {
        DataGridColumnHeader* header = m_capturedHeader;
        m_capturedHeader = nullptr;
        header->OnPointerReleased(headerPointer(*header, point, event->buttons() & Qt::LeftButton, isTouch, false));
        viewport()->update();
        return;
    }
    if (const auto pressed = m_pressedGroupHeader.lock()) {
        static_cast<DataGridRowGroupHeader&>(*pressed).SetIsPressed(false);
        m_pressedGroupHeader.reset();
        viewport()->update();
    }
    if (m_pressInRows && !m_moved && event->button() == Qt::LeftButton)
        onTap(point, event->modifiers());
    m_pressInRows = false;
}

void DataGridView::updatePointerOver(std::optional<QPointF> point)
{
    m_pointer = point;
    std::shared_ptr<DataGridElement> element;
    int column = -1;
    if (point) {
        const HitTest hit = hitTest(*point);
        if (!hit.InColumnHeaders && hit.Slot >= 0)
            element = m_grid->DisplayData().GetDisplayedElement(hit.Slot);
        if (element && element->IsRow() && !hit.InRowHeader)
            column = hit.ColumnIndex;
    }
    const auto previous = m_hoveredElement.lock();
    // A row or header put aside for reuse forgot the pointer: shown again under it, it takes it again.
    const bool knowsPointer = !element
        || (element->IsRow() ? static_cast<DataGridRow&>(*element).IsPointerOver()
                             : static_cast<DataGridRowGroupHeader&>(*element).IsPointerOver());
    if (previous == element && column == m_hoveredColumn && knowsPointer)
        return;
    if (previous && previous->IsRow()) {
        auto& row = static_cast<DataGridRow&>(*previous);
        if (DataGridCell* cell = row.Cells().at(m_hoveredColumn))
            cell->SetIsPointerOver(false);
        if (previous != element)
            row.SetIsPointerOver(false);
    } else if (previous && previous != element) {
        static_cast<DataGridRowGroupHeader&>(*previous).SetIsPointerOver(false);
    }
    if (element && element->IsRow()) {
        auto& row = static_cast<DataGridRow&>(*element);
        row.SetIsPointerOver(true);
        if (DataGridCell* cell = row.Cells().at(column))
            cell->SetIsPointerOver(true);
    } else if (element) {
        static_cast<DataGridRowGroupHeader&>(*element).SetIsPointerOver(true);
    }
    m_hoveredElement = element;
    m_hoveredColumn = column;
    viewport()->update();
}

void DataGridView::onTap(const QPointF& point, Qt::KeyboardModifiers modifiers)
{
    if (m_grid->ColumnHeaderInteractionInfo().HasUserInteraction())
        return;
    const HitTest hit = hitTest(point);
    if (hit.Slot < 0)
        return;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    if (auto* header = groupHeaderAt(hit.Slot)) {
        header->OnTapped(shift, ctrl);
        // The expander glyph at the header's indent opens and closes the group.
        const QRectF expander = groupHeaderParts(*header, QRectF(0, point.y(), viewport()->width(), 1)).Expander;
        if (point.x() >= expander.left() && point.x() < expander.right())
            header->OnExpanderToggled(!header->IsExpanderChecked());
        viewport()->update();
        return;
    }
    // The cell (or row header) runs first; the row then skips the same tap.
    if (hit.ColumnIndex >= 0 || hit.InRowHeader) {
        m_grid->UpdateStateOnTapped(hit.InRowHeader ? -1 : hit.ColumnIndex, hit.Slot, !hit.InRowHeader, shift, ctrl);
        m_grid->SetSkipNextRowTap(true);
    }
    if (!m_grid->SkipNextRowTap())
        m_grid->UpdateStateOnTapped(-1, hit.Slot, false, shift, ctrl);
    m_grid->SetSkipNextRowTap(false);
    // A cell tapped where the window cuts it comes into sight whole, with its editor when the tap opened one.
    if (hit.ColumnIndex >= 0 && m_grid->CurrentSlot() == hit.Slot && m_grid->CurrentColumnIndex() == hit.ColumnIndex)
        m_grid->ScrollSlotIntoView(hit.ColumnIndex, hit.Slot, false, true);
    viewport()->update();
}

DataGridRowGroupHeader* DataGridView::groupHeaderAt(int slot) const
{
    const auto element = m_grid->DisplayData().GetDisplayedElement(slot);
    return element && !element->IsRow() ? static_cast<DataGridRowGroupHeader*>(element.get()) : nullptr;
}

void DataGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_grid->ColumnHeaderInteractionInfo().HasUserInteraction()) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    const HitTest hit = hitTest(event->position());
    if (auto* header = hit.Slot >= 0 ? groupHeaderAt(hit.Slot) : nullptr) {
        // The first press of the double click already tapped the header; the second toggles its group.
        header->OnDoubleTapped(false);
        viewport()->update();
        return;
    }
    mousePressEvent(event);
}

void DataGridView::enterEvent(QEnterEvent* event)
{
    QAbstractScrollArea::enterEvent(event);
    m_grid->OnGridPointerEntered(false);
}

void DataGridView::leaveEvent(QEvent* event)
{
    QAbstractScrollArea::leaveEvent(event);
    updatePointerOver(std::nullopt);
    if (m_hoveredHeader) {
        m_hoveredHeader->OnPointerExited(headerPointer(*m_hoveredHeader, QPointF(-1, -1), false, false, false));
        m_hoveredHeader = nullptr;
    }
    m_grid->OnGridPointerExited(false);
}

void DataGridView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        m_grid->SetIsEnabled(isEnabled());
    else if (event->type() == QEvent::FontChange) {
        m_rowHeight = std::ceil(fontMetrics().height() + kRowVerticalPadding);
        m_grid->InvalidateMeasure();
    }
}

bool DataGridView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && watched != horizontalScrollBar()
        && watched != verticalScrollBar())
        return editorKeyPress(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
    const bool horizontal = watched == horizontalScrollBar();
    if (horizontal || watched == verticalScrollBar()) {
        if (event->type() == QEvent::Enter)
            m_grid->OnScrollBarPointerEntered(horizontal);
        else if (event->type() == QEvent::Leave)
            m_grid->OnScrollBarPointerExited(horizontal);
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

bool DataGridView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ScrollPrepare: {
        // Touch pans only the rows; the grid keeps each pan on its axis.
        auto* prepare = static_cast<QScrollPrepareEvent*>(event);
        if (prepare->startPos().y() < m_grid->ColumnHeadersHeight() || !m_grid->AllowsManipulation()) {
            prepare->ignore();
            return true;
        }
        prepare->setViewportSize(QSizeF(viewport()->size()));
        prepare->setContentPosRange(QRectF(-1e9, -1e9, 2e9, 2e9));
        prepare->setContentPos(QPointF(m_grid->HorizontalOffset(), m_grid->VerticalOffset()));
        prepare->accept();
        return true;
    }
    case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(event);
        if (!showCellToolTip(help->pos(), help->globalPos())) {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    case QEvent::Scroll: {
        auto* scroll = static_cast<QScrollEvent*>(event);
        const QPointF delta = scroll->contentPos() - QPointF(m_grid->HorizontalOffset(), m_grid->VerticalOffset());
        m_grid->ProcessPan(-delta.x(), -delta.y());
        return true;
    }
    default:
        return QAbstractScrollArea::viewportEvent(event);
    }
}

bool DataGridView::showCellToolTip(const QPoint& viewportPoint, const QPoint& globalPoint)
{
    const HitTest hit = hitTest(viewportPoint);
    const auto element = hit.Slot >= 0 && !hit.InColumnHeaders ? m_grid->DisplayData().GetDisplayedElement(hit.Slot)
                                                                : nullptr;
    const auto* row = element && element->IsRow() ? static_cast<const DataGridRow*>(element.get()) : nullptr;
    DataGridColumn* column = hit.ColumnIndex >= 0 ? m_grid->Columns().at(hit.ColumnIndex) : nullptr;
    const DataGridCell* cell = row && column ? row->Cells().at(column->Index()) : nullptr;
    // An edited cell shows its editor, not the painted text.
    if (!cell || !paintsCellText(*column) || cell->Content())
        return false;
    const auto rect = cellRect(*row, *column);
    if (!rect)
        return false;
    const PaintedCell shown = layOutPaintedCell(font(), *column, cell, row->DataContext(), *rect);
    if (!shown.Elided)
        return false;
    QToolTip::showText(globalPoint, AsTyped::ToolTip(shown.FullText), viewport(), rect->toRect());
    return true;
}

// ---- Editing ----

std::optional<QRectF> DataGridView::cellRect(const DataGridRow& row, const DataGridColumn& column) const
{
    if (!m_grid->IsSlotVisible(row.Slot()) || m_grid->DisplayData().GetDisplayedElement(row.Slot()).get() != &row)
        return std::nullopt;
    double y = m_grid->ColumnHeadersHeight() - m_grid->FirstElementHiddenHeight();
    for (const auto& element : m_grid->DisplayData().GetScrollingElements()) {
        if (element.get() == &row)
            break;
        y += element->DesiredHeight();
    }
    const double height = row.DesiredHeight() - row.DetailsContentHeight();
    for (const auto& cell : DataGridCellsPresenter::Arrange(*m_grid, height).Cells) {
        if (cell.Column != &column)
            continue;
        if (!cell.Displayed)
            return std::nullopt;
        QRectF rect(m_grid->ActualRowHeaderWidth() + cell.X, y, cell.Width, height);
        if (cell.Clip)
            rect = cell.Clip->translated(rect.topLeft());
        return rect;
    }
    return std::nullopt;
}

std::optional<QRectF> DataGridView::rowRect(const DataGridRow& row) const
{
    if (!m_grid->IsSlotVisible(row.Slot()) || m_grid->DisplayData().GetDisplayedElement(row.Slot()).get() != &row)
        return std::nullopt;
    double y = m_grid->ColumnHeadersHeight() - m_grid->FirstElementHiddenHeight();
    for (const auto& element : m_grid->DisplayData().GetScrollingElements()) {
        if (element.get() == &row)
            return QRectF(0, y, viewport()->width(), row.DesiredHeight());
        y += element->DesiredHeight();
    }
    return std::nullopt;
}

void DataGridView::placeTextEditor()
{
    DataGridCell* cell = m_grid->EditingCell();
    if (!m_editorTextBox || !cell || !cell->OwningRow() || !cell->OwningColumn()) {
        m_textEditor->hide();
        return;
    }
    const auto rect = cellRect(*cell->OwningRow(), *cell->OwningColumn());
    if (!rect) {
        parkEditor(*m_textEditor, *viewport());
        return;
    }
    // Inside the cell's frame, as the editing text box sits with its small margin.
    m_textEditor->setGeometry(rect->adjusted(2, 1, -2, -1).toRect());
    m_textEditor->show();
}

void DataGridView::syncTextEditor()
{
    if (!m_editorTextBox)
        return;
    m_syncingEditor = true;
    if (m_textEditor->text() != m_editorTextBox->Text())
        m_textEditor->setText(m_editorTextBox->Text());
    const int start = m_editorTextBox->SelectionStart();
    const int length = m_editorTextBox->SelectionLength();
    if (length > 0)
        m_textEditor->setSelection(start, length);
    else
        m_textEditor->setCursorPosition(start);
    m_syncingEditor = false;
}

void DataGridView::OnCellContentChanged(DataGridCell& cell, const std::shared_ptr<void>& previous, bool isEditing)
{
    const bool textColumn = dynamic_cast<const DataGridTextColumn*>(cell.OwningColumn()) != nullptr;
    if (previous && previous == m_editorTextBox) {
        m_editorTextBoxChanged.disconnect();
        m_editorTextBox.reset();
        m_textEditor->hide();
    } else if (previous && !textColumn && cell.OwningColumn()) {
        static_cast<QWidget*>(previous.get())->hide();
    }
    if (isEditing && !textColumn && cell.Content()) {
        // Tab, Enter and Escape reach the grid from whichever part of the editor holds the focus.
        auto* editor = static_cast<QWidget*>(cell.Content().get());
        if (editor->accessibleName().isEmpty() && cell.OwningColumn())
            editor->setAccessibleName(cell.OwningColumn()->Header());
        editor->installEventFilter(this);
        for (QWidget* part : editor->findChildren<QWidget*>())
            part->installEventFilter(this);
    }
    if (isEditing && textColumn && cell.Content()) {
        // A reader names the editor after the column it edits.
        m_textEditor->setAccessibleName(cell.OwningColumn()->Header());
        m_editorTextBox = std::static_pointer_cast<DataGridTextBox>(cell.Content());
        m_editorTextBoxChanged = m_editorTextBox->Changed.connect([this] { syncTextEditor(); });
        styleTextEditor(cell);
        syncTextEditor();
        placeTextEditor();
    }
    placeCellWidgets();
    viewport()->update();
}

bool DataGridView::ElementContains(const DataGridColumn& column, const std::shared_ptr<void>& element,
                                   const void* focus) const
{
    if (!element || !focus)
        return false;
    if (dynamic_cast<const DataGridTextColumn*>(&column))
        return element == m_editorTextBox && focus == m_textEditor;
    const auto* widget = static_cast<const QWidget*>(element.get());
    const auto* focused = static_cast<const QWidget*>(focus);
    return widget == focused || widget->isAncestorOf(focused);
}

const void* DataGridView::FocusedElement() const
{
    return QApplication::focusWidget();
}

bool DataGridView::FocusEditingCell(DataGridCell& cell)
{
    QWidget* target = nullptr;
    if (dynamic_cast<const DataGridTextColumn*>(cell.OwningColumn())) {
        placeTextEditor();
        target = m_textEditor;
    } else if (cell.Content()) {
        placeCellWidgets();
        target = static_cast<QWidget*>(cell.Content().get());
    }
    if (!target || !target->isVisible())
        return false;
    target->setFocus(Qt::OtherFocusReason);
    QWidget* focused = QApplication::focusWidget();
    return focused && (focused == target || target->isAncestorOf(focused));
}

void DataGridView::FocusGrid()
{
    setFocus(Qt::OtherFocusReason);
}

void DataGridView::onTextEdited()
{
    if (m_syncingEditor || !m_editorTextBox)
        return;
    const int start = m_textEditor->hasSelectedText() ? m_textEditor->selectionStart() : m_textEditor->cursorPosition();
    m_editorTextBox->SetTextFromEditor(m_textEditor->text(), start, int(m_textEditor->selectedText().size()));
}

QVariant DataGridView::PrepareTemplateEditor(const std::shared_ptr<void>& element)
{
    // A combo box of key/label pairs: the item whose key is the selected value becomes the current one (the empty
    // choice when none matches), then its list opens.
    auto* combo = qobject_cast<QComboBox*>(static_cast<QWidget*>(element.get()));
    if (!combo)
        return {};
    const QVariant selectedValue = combo->property("SelectedValue");
    if (selectedValue.isValid() && combo->currentIndex() == -1
        && combo->property("SelectedValuePath").toString().toUpper() == QStringLiteral("KEY")) {
        int match = -1;
        bool anyPair = false;
        for (int i = 0; i < combo->count() && match == -1; ++i) {
            const QVariant key = combo->itemData(i);
            if (key.typeId() != QMetaType::QString)
                continue;
            anyPair = true;
            if (key.toString() == selectedValue.toString())
                match = i;
        }
        if (anyPair)
            combo->setCurrentIndex(match);
    }
    combo->showPopup();
    return combo->currentIndex() >= 0 ? combo->currentData() : selectedValue;
}

void DataGridView::SetClipboardText(const QString& text)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

DataGridKeyEventArgs DataGridView::keyArgs(const QKeyEvent& event, bool fromGrid) const
{
    DataGridKeyEventArgs args;
    args.Key = event.key();
    args.Shift = event.modifiers() & Qt::ShiftModifier;
    args.Ctrl = event.modifiers() & Qt::ControlModifier;
    args.Alt = event.modifiers() & Qt::AltModifier;
    args.FromGrid = fromGrid;
    return args;
}

void DataGridView::keyPressEvent(QKeyEvent* event)
{
    InputScope input(*this);
    // A key an editor passed on after the grid had its turn comes up again here: once is enough.
    if (event == m_forwardedKey) {
        m_forwardedKey = nullptr;
        event->ignore();
        return;
    }
    m_forwardedKey = nullptr;
    DataGridKeyEventArgs args = keyArgs(*event, true);
    m_grid->DataGrid_KeyDown(args);
    if (args.Handled) {
        event->accept();
        viewport()->update();
        return;
    }
    // Typing into a writable current cell opens it; the typed text replaces what was there.
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint() && !args.Ctrl && !args.Alt
        && m_grid->BeginEdit(DataGridEditingTrigger::FromKey(event->key())) && m_editorTextBox) {
        m_textEditor->setFocus(Qt::OtherFocusReason);
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), text);
        QApplication::sendEvent(m_textEditor, &copy);
        event->accept();
        return;
    }
    event->ignore();
}

void DataGridView::keyReleaseEvent(QKeyEvent* event)
{
    InputScope input(*this);
    m_grid->DataGrid_KeyUp(keyArgs(*event, true));
    event->ignore();
}

bool DataGridView::event(QEvent* event)
{
    // Tab moves between cells, headers and out of the grid as the grid decides, before Qt moves the focus.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            InputScope input(*this);
            DataGridKeyEventArgs args = keyArgs(*key, true);
            m_grid->DataGrid_KeyDown(args);
            if (!args.Handled)
                focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            viewport()->update();
            return true;
        }
    } else if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            InputScope input(*this);
            m_grid->DataGrid_KeyUp(keyArgs(*key, hasFocus()));
            return true;
        }
    } else if (event->type() == QEvent::LayoutDirectionChange) {
        m_grid->SetRightToLeft(layoutDirection() == Qt::RightToLeft);
    } else if (event->type() == QEvent::Paint) {
        const bool done = QAbstractScrollArea::event(event);
        paintBorder();
        return done;
    }
    return QAbstractScrollArea::event(event);
}

void DataGridView::syncBorder()
{
    // The grid's border takes its room around the headers and rows.
    const QMargins margins = m_grid->BorderThickness().toMargins();
    if (margins != viewportMargins()) {
        setViewportMargins(margins);
        update();
    }
}

void DataGridView::paintBorder()
{
    const QMargins margins = viewportMargins();
    if (margins.isNull())
        return;
    QPainter painter(this);
    const QRect inner = viewport()->geometry();
    QRegion ring(inner.marginsAdded(margins));
    ring -= QRegion(inner);
    painter.setClipRegion(ring);
    painter.fillRect(inner.marginsAdded(margins), m_grid->BorderBrush() ? *m_grid->BorderBrush() : palette().mid());
}

void DataGridView::styleTextEditor(const DataGridCell& cell)
{
    // The column's editing element style, under the text column's own font.
    const DataGridStyle* style = cell.ContentStyle().get();
    m_textEditor->setFont(columnFont(DataGridStyle::Font(style, font()), *cell.OwningColumn()));
    QPalette colors = palette();
    if (const auto foreground = DataGridStyle::Brush(style, QStringLiteral("Foreground")))
        colors.setBrush(QPalette::Text, *foreground);
    if (const auto background = DataGridStyle::Brush(style, QStringLiteral("Background")))
        colors.setBrush(QPalette::Base, *background);
    m_textEditor->setPalette(colors);
    m_textEditor->setAlignment(styledAlignment(
        {{style, "TextAlignment"}, {style, "HorizontalContentAlignment"}, {style, "HorizontalAlignment"}},
        {{style, "VerticalContentAlignment"}}));
    m_textEditor->setTextMargins(
        firstThickness(style, {"Padding"}).value_or(QMarginsF(kTextMargin - 4, 0, 0, 0)).toMargins());
}

bool DataGridView::editorKeyPress(QWidget* editor, QKeyEvent* event)
{
    // Keys the editor has no use for reach the grid; caret keys stay with a text editor.
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        // A list editor moves its own choice with the arrows.
        if (editor != m_textEditor)
            return false;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_F2:
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (editor == m_textEditor)
            return false;
        break;
    default:
        return false;
    }
    InputScope input(*this);
    DataGridKeyEventArgs args = keyArgs(*event, false);
    m_grid->DataGrid_KeyDown(args);
    viewport()->update();
    if (args.Handled)
        return true;
    m_forwardedKey = event;
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        // Past the last writable cell the focus leaves the grid.
        focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return true;
    }
    return false;
}

void DataGridView::onFocusChanged(QWidget* old, QWidget* now)
{
    if (!m_grid)
        return;
    const bool nowInside = now && (now == this || isAncestorOf(now));
    const bool oldInside = old && (old == this || isAncestorOf(old));
    if (nowInside) {
        std::shared_ptr<DataGridRow> row;
        if (DataGridCell* cell = m_grid->EditingCell(); cell && cell->OwningColumn()
            && ElementContains(*cell->OwningColumn(), cell->Content(), now))
            row = m_grid->DisplayData().GetDisplayedRow(cell->OwningRow()->Index());
        m_grid->DataGrid_GotFocus(now, row);
    }
    if (oldInside && old != now)
        m_grid->EditingElement_LostFocus();
    // A window that loses the focus altogether keeps the edit; a combo box's list is part of its editor.
    if (!nowInside && now && m_grid->HasFocusWithin())
        m_grid->DataGrid_LostFocus(false, now->window()->windowType() == Qt::Popup);
    if (nowInside || oldInside)
        scheduleFocusAnnouncement();
    viewport()->update();
}

DataGridView::FocusTarget DataGridView::focusTarget() const
{
    using Kind = FocusTarget::Kind;
    QWidget* focus = QApplication::focusWidget();
    if (!m_grid || !focus || (focus != this && !isAncestorOf(focus)))
        return {};
    if (focus != this && focus != viewport()) {
        // An editor, or a part of one: which cell it edits tells one edit from the next in the same editor.
        FocusTarget target{Kind::Widget};
        target.Widget = focus;
        if (DataGridCell* cell = m_grid->EditingCell(); cell && cell->OwningRow()) {
            target.Slot = cell->OwningRow()->Slot();
            target.Column = m_grid->EditingColumnIndex();
        }
        return target;
    }
    if (m_grid->ColumnHeaderHasFocus() && m_grid->FocusedColumn())
        return {Kind::Header, -1, m_grid->FocusedColumn()->Index()};
    if (m_grid->CurrentSlot() >= 0 && m_grid->CurrentColumnIndex() >= 0)
        return {Kind::Cell, m_grid->CurrentSlot(), m_grid->CurrentColumnIndex()};
    return {Kind::Table};
}

DataGridView::InputScope::InputScope(DataGridView& view) : view(view)
{
    ++view.m_inputDepth;
}

DataGridView::InputScope::~InputScope()
{
    if (--view.m_inputDepth == 0)
        view.announceFocus();
}

void DataGridView::scheduleFocusAnnouncement()
{
    m_focusAnnouncementPending = true;
    if (m_inputDepth > 0 || m_focusAnnouncementQueued)
        return;
    m_focusAnnouncementQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_focusAnnouncementQueued = false;
            announceFocus();
        },
        Qt::QueuedConnection);
}

void DataGridView::announceFocus()
{
    if (!m_focusAnnouncementPending || !m_grid)
        return;
    m_focusAnnouncementPending = false;
    // The steps on the way (the grid taking the focus back from an editor, a cell passed through) stay unsaid.
    const FocusTarget target = focusTarget();
    if (target == m_announcedFocus)
        return;
    m_announcedFocus = target;
    const bool listening = m_automationPeer ? m_automationPeer->Listens(AutomationEvent::FocusChanged)
                                            : QAccessible::isActive();
    if (target.What == FocusTarget::Kind::None || !listening)
        return;
    if (target.What == FocusTarget::Kind::Cell)
        automationPeer().RaiseAutomationFocusChangedEvent(target.Slot, target.Column);
    else
        announceFocusOf(*this, target);
}

} // namespace vanrik

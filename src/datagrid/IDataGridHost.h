#pragma once

#include <QSizeF>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace vanrik {

class DataGridCell;
class DataGridColumn;
class DataGridColumnHeader;
class DataGridDataTemplate;
class DataGridElement;
class DataGridRow;
class DataGridRowHeader;

// What the grid needs of the screen: a view implements it, tests fake it. The grid decides which elements
// exist and where; the host measures and paints them, owns focus and the clipboard, and runs the deferred
// layout.
class IDataGridHost
{
public:
    // What of an element changed, so the host repaints only that.
    enum class ElementAspect { State, CellsState, Background, Foreground, GridLines, HeaderStyle, Details, Arrange };

    virtual ~IDataGridHost() = default;

    // A new row element was made; the host may attach its own per-row objects.
    virtual void OnRowCreated(DataGridRow& /*row*/) {}
    // The element became a child of the rows area, or left it for good.
    virtual void OnElementAdded(DataGridElement& /*element*/) {}
    virtual void OnElementRemoved(DataGridElement& /*element*/) {}
    // The row left the display and waits, still a child, for reuse.
    virtual void OnRowRecycled(DataGridRow& /*row*/) {}
    // The height the element needs at unbounded width.
    virtual double MeasureElementHeight(DataGridElement& element) = 0;
    // The height of a row's details area below its cells (the grid asks only while they are shown).
    virtual double MeasureRowDetails(DataGridRow& /*row*/) { return 0; }
    // The height the details template's content takes for an item (none for no item) at unbounded size; the
    // content is made only for this. Negative when the template makes nothing the host can show.
    virtual double MeasureDetailsContent(const DataGridDataTemplate& /*detailsTemplate*/,
                                         const std::shared_ptr<void>& /*item*/)
    {
        return -1;
    }
    virtual void RefreshElement(DataGridElement& /*element*/, ElementAspect /*aspect*/) {}
    // Asks for DataGrid::doLayout() soon (once, however often asked before it runs).
    virtual void ScheduleLayout() = 0;
    // The scroll bars, headers or other non-row parts need painting.
    virtual void OnLayoutChanged() {}

    // The size a row header's content asks for within the given width (infinite while the width is automatic).
    virtual QSizeF MeasureRowHeader(DataGridRowHeader& /*header*/, double /*availableWidth*/) { return {}; }
    // The size a header's or a cell's content asks for within the given width.
    virtual QSizeF MeasureColumnHeader(DataGridColumnHeader& /*header*/, double /*availableWidth*/) { return {}; }
    virtual QSizeF MeasureCell(DataGridColumn& /*column*/, DataGridRow& /*row*/, double /*availableWidth*/)
    {
        return {};
    }
    // The room a scroll bar takes beside the cells (0 where bars lie over them).
    virtual double ScrollBarThickness() const { return 0; }
    // Runs work on the next turn of the event loop; without a loop, at once.
    virtual void Post(std::function<void()> work) { work(); }

    virtual bool HasFocusWithin() const { return false; }
    virtual void FocusGrid() {}
    // The element that has the keyboard focus now (null when none), and whether a cell's element contains it.
    virtual const void* FocusedElement() const { return nullptr; }
    virtual bool ElementContains(const DataGridColumn& /*column*/, const std::shared_ptr<void>& element,
                                 const void* focus) const
    {
        return element && element.get() == focus;
    }
    // Gives the editing cell's element the focus; false when it could not take it.
    virtual bool FocusEditingCell(DataGridCell& /*cell*/) { return false; }
    // A cell now shows another element (its editor while isEditing); previous is the one it showed.
    virtual void OnCellContentChanged(DataGridCell& /*cell*/, const std::shared_ptr<void>& /*previous*/,
                                      bool /*isEditing*/)
    {
    }
    // Prepares a template column's editor for an edit; returns the value a cancel would go back to.
    virtual QVariant PrepareTemplateEditor(const std::shared_ptr<void>& /*element*/) { return {}; }
    virtual void SetClipboardText(const QString& /*text*/) {}
    // Whether the desktop asks for animated effects; read at every use, so a changed setting counts at once.
    virtual bool AreSettingsEnablingAnimations() const { return false; }
    // Calls callback once after milliseconds; the returned function stops it.
    virtual std::function<void()> StartTimer(int /*milliseconds*/, std::function<void()> /*callback*/) { return {}; }
};

} // namespace vanrik

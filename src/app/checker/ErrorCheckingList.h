#pragma once

#include "app/checker/SingleWarning.h"
#include "utility/Signal.h"

#include <QWidget>
#include <memory>
#include <optional>
#include <unordered_map>

class QCheckBox;
class QLabel;
class QListView;
class QMenu;

namespace vanrik {

class CollectionListModel;
class ErrorCheckingListVM;
class IProjectError;
class ISelectable;
class SingleWarningDelegate;

// The checker's findings as a list of warning cards, with a text when there are none, an optional zen-mode switch
// (zen mode folds the list away) and a double click (or Enter) that jumps to a finding's target. The cards are
// painted by a delegate over one list model: thousands of findings cost no widget each, and a change of the
// selection repaints only the rows of the findings whose target lost or gained it. Each row has a menu (its button,
// a right click, the menu key or Shift+F10) with the repair, the jump and the properties.
class ErrorCheckingList : public QWidget
{
    Q_OBJECT

public:
    explicit ErrorCheckingList(std::shared_ptr<ErrorCheckingListVM> viewModel, QWidget* parent = nullptr);
    ~ErrorCheckingList() override;

    const std::shared_ptr<ErrorCheckingListVM>& ViewModel() const noexcept { return m_vm; }
    // Shows only the findings about this object (none: all).
    void SetElement(std::shared_ptr<ISelectable> element);
    bool ShowZenModeToggle() const noexcept { return m_showZenModeToggle; }
    void SetShowZenModeToggle(bool value);
    // In a page that scrolls as a whole (the sidebar) the list takes the height of all its rows and has no scroll
    // bar of its own, so that the page shows one; otherwise it shows a few rows and scrolls them itself.
    bool GrowsWithRows() const noexcept { return m_growsWithRows; }
    void SetGrowsWithRows(bool value);

    // --- parts, for tests ---
    QListView* List() const { return m_list; }
    CollectionListModel* Model() const { return m_model; }
    SingleWarningDelegate* Delegate() const { return m_delegate; }
    QLabel* EmptyText() const { return m_empty; }
    QCheckBox* ZenToggle() const { return m_zenToggle; }
    QWidget* CompactArea() const { return m_compact; }
    QWidget* ListArea() const { return m_listArea; }
    // The finding of a row as its card shows it; none outside the rows.
    std::optional<SingleWarning> WarningAt(int row) const;
    // What a double click on that row does.
    void ActivateRow(int row);
    // The row's menu, filled for its finding (not shown).
    SingleWarning::MenuActions MenuFor(int row);
    // Opens the row's menu at a point (global coordinates).
    void OpenMenu(int row, const QPoint& globalPosition);
    QMenu* RowMenu() const { return m_menu; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(int first, int last);
    void watchAll();
    void unwatch(int first, int last);
    void repaintFinding(const IProjectError* finding);
    void refreshState();

    std::shared_ptr<ErrorCheckingListVM> m_vm;
    bool m_showZenModeToggle = false;
    bool m_growsWithRows = false;
    QCheckBox* m_zenToggle = nullptr;
    QWidget* m_listArea = nullptr;
    QWidget* m_compact = nullptr;
    QLabel* m_compactText = nullptr;
    QLabel* m_empty = nullptr;
    QListView* m_list = nullptr;
    CollectionListModel* m_model = nullptr;
    SingleWarningDelegate* m_delegate = nullptr;
    QMenu* m_menu = nullptr;
    // One listener per finding shown, for the changes its card shows (selected or not, name), with the selected
    // state its card was painted with.
    struct Watched
    {
        ScopedConnection connection;
        bool selected = false;
    };
    std::unordered_map<const IProjectError*, Watched> m_watched;
    std::vector<ScopedConnection> m_connections;
};

} // namespace vanrik

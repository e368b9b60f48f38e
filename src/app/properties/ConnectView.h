#pragma once

#include "app/controls/PropertyBinder.h"
#include "utility/Signal.h"

#include <QWidget>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vanrik {

class ConnectListVM;
class ConnectionVM;
class FilterSearchbar;
class ManualRelayCommand;
struct PotentialConnectionsGroup;

// The connection list beside the plan: search, alarm-state selector, the partners grouped by element type with a
// tick per partner and per group, the copy, replace, remove and reset commands and a close button. All decisions
// are the view model's; the view forwards the ticks, the alarm-state pick and the close.
class ConnectView : public QWidget
{
    Q_OBJECT
public:
    explicit ConnectView(std::shared_ptr<ConnectListVM> viewModel, QWidget* parent = nullptr);
    ~ConnectView() override;

    const std::shared_ptr<ConnectListVM>& ViewModel() const { return m_vm; }

    // --- parts, for tests ---
    FilterSearchbar* SearchBox() const { return m_search; }
    QComboBox* AlarmStates() const { return m_alarmStates; }
    QLabel* AlarmStatesLabel() const { return m_alarmStatesLabel; }
    QTreeWidget* Partners() const { return m_tree; }
    QPushButton* CopyButton() const { return m_copy; }
    QPushButton* ReplaceButton() const { return m_replace; }
    QPushButton* DeleteButton() const { return m_delete; }
    QPushButton* RestoreButton() const { return m_restore; }
    QToolButton* CloseButton() const { return m_close; }
    // The list's item of a group header, or of the row of a partner; none when not shown.
    QTreeWidgetItem* GroupItem(int group) const;
    QTreeWidgetItem* RowItem(const std::shared_ptr<ConnectionVM>& row) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitLocationColumn();
    void rebuild();
    void refreshAlarmStates();
    void showRow(QTreeWidgetItem* item, const ConnectionVM& row);
    void showGroup(QTreeWidgetItem* item, const PotentialConnectionsGroup& group);
    void onItemChanged(QTreeWidgetItem* item, int column);
    void bindCommand(QPushButton* button, const std::shared_ptr<ManualRelayCommand>& command);

    std::shared_ptr<ConnectListVM> m_vm;
    FilterSearchbar* m_search;
    QLabel* m_alarmStatesLabel;
    QComboBox* m_alarmStates;
    QTreeWidget* m_tree;
    QPushButton* m_copy;
    QPushButton* m_replace;
    QPushButton* m_delete;
    QPushButton* m_restore;
    QToolButton* m_close;
    PropertyBinder m_bindings;
    std::vector<ScopedConnection> m_connections;
    std::vector<ScopedConnection> m_rowConnections;
    std::vector<std::pair<QTreeWidgetItem*, std::shared_ptr<ConnectionVM>>> m_rowItems;
    std::vector<QTreeWidgetItem*> m_groupItems;
    bool m_filling = false;
};

} // namespace vanrik

#pragma once

#include "app/controls/PropertyBinder.h"
#include "utility/Signal.h"

#include <QWidget>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QModelIndex;
class QToolButton;
class QTreeView;

namespace vanrik {

class ConnectListVM;
class ConnectionVM;
class ConnectPartnersModel;
class FilterSearchbar;
class ManualRelayCommand;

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
    QTreeView* Partners() const { return m_tree; }
    ConnectPartnersModel* PartnersModel() const { return m_model; }
    QPushButton* CopyButton() const { return m_copy; }
    QPushButton* ReplaceButton() const { return m_replace; }
    QPushButton* DeleteButton() const { return m_delete; }
    QPushButton* RestoreButton() const { return m_restore; }
    QToolButton* CloseButton() const { return m_close; }
    // The list's index of a group header, or of the row of a partner; invalid when not shown.
    QModelIndex GroupIndex(int group) const;
    QModelIndex RowIndex(const std::shared_ptr<ConnectionVM>& row) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitLocationColumn();
    void onGroupsReset();
    void refreshAlarmStates();
    void bindCommand(QPushButton* button, const std::shared_ptr<ManualRelayCommand>& command);

    std::shared_ptr<ConnectListVM> m_vm;
    FilterSearchbar* m_search;
    QLabel* m_alarmStatesLabel;
    QComboBox* m_alarmStates;
    QTreeView* m_tree;
    ConnectPartnersModel* m_model;
    QPushButton* m_copy;
    QPushButton* m_replace;
    QPushButton* m_delete;
    QPushButton* m_restore;
    QToolButton* m_close;
    PropertyBinder m_bindings;
    std::vector<ScopedConnection> m_connections;
    // The widest location among the rows shown since the last grouping; the column grows to it, never
    // measuring rows out of sight.
    int m_locationWidth = 0;
};

} // namespace vanrik

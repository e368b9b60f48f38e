#pragma once

#include "app/navigation/Page.h"
#include "utility/Signal.h"

#include <QPointer>
#include <memory>
#include <vector>

class QMenu;
class QPushButton;

namespace vanrik {

class DataGridColumn;
class DataGridView;
class IFocusService;
class IOpenDudazaWindowService;
class ListZoneVM;
class ZoneTableViewModel;

// The zones of the project in a table sorted by name, floor or description; a zone is found on the plan, its
// window opened, and the last deleted zone restored.
class ZoneTableWindow : public Page
{
    Q_OBJECT
public:
    explicit ZoneTableWindow(QWidget* parent = nullptr);
    ~ZoneTableWindow() override;

    const std::shared_ptr<ZoneTableViewModel>& ViewModel() const { return m_vm; }
    DataGridView* MainDataGrid() const { return m_grid; }
    QPushButton* RestoreButton() const { return m_restore; }
    QMenu* CurrentContextMenu() const;
    DataGridColumn* ColumnByTag(const QString& tag) const;
    // Builds the row menu at a viewport point; false outside the rows.
    bool ShowContextMenu(const QPoint& viewportPoint);

protected:
    void OnNavigatedTo(const NavigationEventArgs& e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onSorting(DataGridColumn* column);
    std::shared_ptr<ListZoneVM> rowAt(const QPoint& viewportPoint, DataGridColumn** column) const;
    void focusZone(const std::shared_ptr<ListZoneVM>& row);

    std::shared_ptr<ZoneTableViewModel> m_vm;
    std::shared_ptr<IFocusService> m_focus;
    std::shared_ptr<IOpenDudazaWindowService> m_windows;
    DataGridView* m_grid = nullptr;
    QPushButton* m_restore = nullptr;
    QPointer<QMenu> m_contextMenu;
    std::vector<ScopedConnection> m_connections;
};

} // namespace vanrik

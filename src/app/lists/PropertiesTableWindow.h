#pragma once

#include "app/navigation/Page.h"
#include "data/viewmodel/lists/PropertiesTableVM.h"
#include "utility/NText.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <QPointer>
#include <memory>
#include <vector>

class QMenu;
class QToolButton;
class QWidget;

namespace vanrik {

class DataGridColumn;
class DataGridTemplateColumn;
class DataGridView;
class IFocusService;
class IOpenDudazaWindowService;
class IProjectInfo;
class IVanrikSelectionService;
class PlanElement;
class Project;

// The sensors or the actuators of the project as an editable table: header clicks sort through the view model,
// combo cells edit the enumerated fields, a context menu, gestures and the toolbar jump to the element, open its
// window, mark a two-detector dependency and start the list export.
class PropertiesTableWindow : public Page
{
    Q_OBJECT
public:
    explicit PropertiesTableWindow(QWidget* parent = nullptr);
    ~PropertiesTableWindow() override;

    const std::shared_ptr<PropertiesTableVM>& ViewModel() const { return m_vm; }
    DataGridView* MainDataGrid() const { return m_grid; }
    bool IsSensorList() const { return m_isSensorList; }
    QString Title() const;
    QToolButton* ShowOnPlanButton() const { return m_showOnPlan; }
    QToolButton* PropertiesButton() const { return m_properties; }
    QToolButton* ExportButton() const { return m_export; }
    QWidget* ExportSeparator() const { return m_exportSeparator; }
    QMenu* CurrentContextMenu() const;
    DataGridColumn* ColumnByTag(const QString& tag) const;

    // The sort key of a column tag; none for a tag that does not sort.
    static PropertiesTableVM::KeySelector SortKeyFor(const QString& tag);

    // Builds the row menu for the row and column at a viewport point; false outside the rows.
    bool ShowContextMenu(const QPoint& viewportPoint);
    QCoro::Task<void> NavigateToProperties(std::shared_ptr<PlanElement> element);
    // Saves a pending cell edit, as when the window closes.
    void CommitPendingEdits();

protected:
    void OnNavigatedTo(const NavigationEventArgs& e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildColumns();
    void setupViewForTypeOfList(std::optional<TableMode> mode);
    void onSorting(DataGridColumn* column);
    void onSelectionChanged();
    std::shared_ptr<TablePlanElementVM> rowAt(const QPoint& viewportPoint, DataGridColumn** column) const;
    std::shared_ptr<TablePlanElementVM> selectedRow() const;
    void focusElement(const std::shared_ptr<PlanElement>& element);
    void openProperties(const std::shared_ptr<PlanElement>& element);
    void startExport();
    std::shared_ptr<DataGridTemplateColumn> makeSystemColumn();

    std::shared_ptr<PropertiesTableVM> m_vm;
    std::shared_ptr<IFocusService> m_focus;
    std::shared_ptr<IVanrikSelectionService> m_selection;
    std::shared_ptr<IOpenDudazaWindowService> m_windows;
    std::shared_ptr<IProjectInfo> m_projectInfo;
    std::shared_ptr<Project> m_project;
    bool m_isSensorList = false;
    bool m_codeColumnsAdded = false;
    DataGridView* m_grid = nullptr;
    QToolButton* m_showOnPlan = nullptr;
    QToolButton* m_properties = nullptr;
    QToolButton* m_export = nullptr;
    QWidget* m_exportSeparator = nullptr;
    QPointer<QMenu> m_contextMenu;
    std::vector<ScopedConnection> m_connections;
};

} // namespace vanrik

#pragma once

#include "data/viewmodel/project/SidebarVM.h"
#include "utility/Signal.h"

#include <QCursor>
#include <QKeySequence>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QShortcut;
class QToolButton;
class QVBoxLayout;

namespace vanrik {

class DragPreviewHelper;
class ErrorCheckingList;
class ErrorCheckingListVM;
class WarningNumber;
class FilterSearchbar;
class IDrawingCanvasSettings;
class IElementTypeRepository;
class ILogger;
class IOpenDudazaWindowService;
class IProjectInfo;
class IServiceProvider;
class PlanElementType;
class VisualModel;

// The column beside the plan: the accordion of actuator types, sensor types, systems, layers, warnings and debug,
// and the bottom bar. Types and the plan flag leave it by the program's own pointer drag: a left press grabs the
// pointer, a preview follows it, and the release hands the first drop target under the pointer a
// DragFromSidebarArgs with the position relative to that target.
class Sidebar : public QWidget
{
    Q_OBJECT
public:
    // The view model and the services come from the project's provider.
    Sidebar(IServiceProvider* services, std::shared_ptr<VisualModel> model, QWidget* parent = nullptr);
    ~Sidebar() override;

    const std::shared_ptr<SidebarVM>& ViewModel() const noexcept { return m_vm; }

    // The keys of the two accelerators, as their tool tips name them: the systems section's opens the new-system
    // form with its name box focused, anywhere in the project window; the sidebar's own takes the focus to the
    // actuator search while the focus lies in the sidebar.
    static QKeySequence NewSystemKeys();
    static QKeySequence ActuatorSearchKeys();

    // Where the widget under a screen point is found when a drag ends; tests put their own.
    std::function<QWidget*(const QPoint& globalPos)> DropTargetAt;

    // --- parts, for tests ---
    int SensorRebuilds() const noexcept { return m_sensorRebuilds; }
    int ActuatorRebuilds() const noexcept { return m_actuatorRebuilds; }
    // The item of the type in the shown presentation of its section, or none.
    QWidget* TypeItem(const std::shared_ptr<PlanElementType>& type) const;
    QWidget* PlaceFlagButton() const { return m_flagButton; }
    QWidget* FloorButton() const { return m_floorButton; }
    QWidget* SystemRow(const std::shared_ptr<VanrikSystem>& system) const;
    QWidget* Section(TabState tab) const;
    QWidget* SectionContent(TabState tab) const;
    FilterSearchbar* ActuatorSearch() const { return m_search; }
    QShortcut* NewSystemAccelerator() const { return m_newSystemKeys; }
    QShortcut* ActuatorSearchAccelerator() const { return m_searchKeys; }
    QToolButton* CreateSystemButton() const { return m_createSystem; }
    QLineEdit* NewSystemNameBox() const { return m_formName; }
    QMenu* TypeMenu() const { return m_typeMenu; }
    QMenu* SystemMenu() const { return m_systemMenu; }
    bool IsDragging() const noexcept { return m_dragging; }
    QWidget* DragPreview() const;
    QCheckBox* ViewerModeToggle() const { return m_viewerToggle; }
    // The debug section's readout of a property of the editor state (its name, e.g. "ScaleFactor"), or none.
    QLabel* DebugReadout(const QString& property) const;
    // The information flyout of a system row while it is open.
    QFrame* OpenInfoFlyout() const;
    // The Review section's list of findings and the number on its header (none without a checker).
    ErrorCheckingList* ErrorList() const { return m_errorList; }
    vanrik::WarningNumber* WarningBadge() const { return m_warningNumber; }

    // Rebuild the two lists of one kind from the view model's rules.
    void SetSensorCollection();
    void SetActuatorCollection();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct SectionParts
    {
        QWidget* frame = nullptr;
        QToolButton* header = nullptr;
        QWidget* content = nullptr;
    };

    void buildSections(QVBoxLayout* accordion);
    SectionParts& addSection(QVBoxLayout* accordion, TabState tab, const QString& title);
    QWidget* buildTypeSection(bool sensors);
    QWidget* buildSystemsSection();
    QWidget* buildLayersSection();
    QWidget* buildDebugSection();
    QWidget* buildBottomBar();
    void fillTypes(QWidget* grid, QWidget* list, const std::vector<std::pair<QString, std::vector<std::shared_ptr<PlanElementType>>>>& groups,
                   const std::vector<std::shared_ptr<PlanElementType>>& flat, bool sensors);
    QWidget* makeTypeItem(const std::shared_ptr<PlanElementType>& type, bool sensor, bool withName, QWidget* parent);
    void rebuildSystems();
    QWidget* makeSystemRow(const std::shared_ptr<VanrikSystemVM>& row);
    void refreshForm();
    void refreshAccordion();
    void refreshVisibility();
    void onViewModelChanged(const QString& name);
    void flash(UISection section);
    void buildAccelerators();
    void openNewSystemFormByKey();
    void focusActuatorSearchByKey();

    void startDrag(QWidget* source, std::int32_t kind, std::optional<Guid> typeId, const QPoint& globalPos);
    void moveDrag(const QPoint& globalPos);
    void endDrag(QWidget* source, const QPoint& globalPos);
    bool typeContextMenu(QWidget* item, const QPoint& globalPos);
    bool systemContextMenu(const std::shared_ptr<VanrikSystemVM>& row, const QPoint& globalPos);
    void openFloorEditing();
    void refreshReadouts(const QString& property);

    std::shared_ptr<SidebarVM> m_vm;
    std::shared_ptr<VisualModel> m_model;
    std::shared_ptr<IOpenDudazaWindowService> m_windows;
    std::shared_ptr<IElementTypeRepository> m_types;
    std::shared_ptr<IProjectInfo> m_projectInfo;
    std::shared_ptr<IDrawingCanvasSettings> m_canvasSettings;
    std::shared_ptr<ILogger> m_logger;
    std::shared_ptr<ErrorCheckingListVM> m_errorListVM;
    ErrorCheckingList* m_errorList = nullptr;
    vanrik::WarningNumber* m_warningNumber = nullptr;

    std::map<TabState, SectionParts> m_sections;
    QWidget* m_sensorGrid = nullptr;
    QWidget* m_sensorList = nullptr;
    QWidget* m_actuatorGrid = nullptr;
    QWidget* m_actuatorList = nullptr;
    QComboBox* m_sensorView = nullptr;
    QComboBox* m_actuatorView = nullptr;
    std::vector<QWidget*> m_galleryButtons;
    FilterSearchbar* m_search = nullptr;
    QWidget* m_accordionHost = nullptr;
    QScrollArea* m_scroll = nullptr;
    QShortcut* m_newSystemKeys = nullptr;
    QShortcut* m_searchKeys = nullptr;
    std::map<QWidget*, std::shared_ptr<PlanElementType>> m_itemTypes;
    int m_sensorRebuilds = 0;
    int m_actuatorRebuilds = 0;

    QWidget* m_systemsList = nullptr;
    QLabel* m_noSystems = nullptr;
    QToolButton* m_createSystem = nullptr;
    QWidget* m_form = nullptr;
    QLineEdit* m_formName = nullptr;
    QLabel* m_formInvalid = nullptr;
    QCheckBox* m_formSubSystem = nullptr;
    QComboBox* m_formParent = nullptr;
    QComboBox* m_formCategory = nullptr;
    std::map<QWidget*, std::shared_ptr<VanrikSystemVM>> m_rows;
    std::vector<ScopedConnection> m_rowConnections;
    bool m_systemsRebuildPending = false;

    QWidget* m_debugSection = nullptr;
    QCheckBox* m_viewerToggle = nullptr;
    std::map<QString, QLabel*> m_readouts;
    QPointer<QFrame> m_infoFlyout;
    QWidget* m_flagButton = nullptr;
    QWidget* m_floorButton = nullptr;
    QWidget* m_columnB = nullptr;
    QPointer<QMenu> m_typeMenu;
    QPointer<QMenu> m_systemMenu;

    std::unique_ptr<DragPreviewHelper> m_preview;
    bool m_dragging = false;
    // Where the press that started the drag was, and whether the pointer has left it since: a press and release
    // in place is a tap.
    QPoint m_dragStart;
    bool m_dragMoved = false;
    std::int32_t m_dragKind = 0;
    std::optional<Guid> m_dragTypeId;
    QPointer<QWidget> m_dragSource;
    std::optional<QCursor> m_savedCursor;
    bool m_restored = false;

    std::vector<ScopedConnection> m_connections;
    ScopedConnection m_formConnection;
};

} // namespace vanrik

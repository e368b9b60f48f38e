#pragma once

#include "utility/Signal.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace vanrik {

class ConnectionNumber;
class FloorSelectorViewModel;
class FloorTile;
class ILogger;
class IMessageBoxService;
class IOpenDudazaWindowService;
class IProjectInfo;

// The strip beside the plan: the floors and, below them, the schemas as tiles (a click shows the page, a double
// click or the edit button opens the floor editing window), and the drawer's toggle, count and drop area. In a
// narrow window it turns compact. The project page places it; it needs nothing from the page but its size.
class FloorSelector : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCompactBelow = 850;
    // Long floor names are cut in their tiles rather than widening the strip and narrowing the plan.
    static constexpr int kMaxWidth = 240;

    explicit FloorSelector(QWidget* parent = nullptr);
    ~FloorSelector() override;

    const std::shared_ptr<FloorSelectorViewModel>& ViewModel() const { return m_vm; }
    const std::vector<FloorTile*>& FloorTiles() const { return m_floorTiles; }
    const std::vector<FloorTile*>& SchemaTiles() const { return m_schemaTiles; }
    QWidget* SchemaArea() const { return m_schemaArea; }
    QWidget* DrawerToggle() const { return m_drawerToggle; }
    QWidget* DropArea() const { return m_dropArea; }
    QLabel* DrawerCount() const { return m_drawerCount; }
    bool IsDrawerShowing() const;

    // The compact check: against the main window's content width.
    void UpdateCompactMode();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rebuildTiles();
    void refresh();
    void openEditing(FloorTile* tile);
    void followWindow();

    std::shared_ptr<FloorSelectorViewModel> m_vm;
    std::shared_ptr<IProjectInfo> m_projectInfo;
    std::shared_ptr<IOpenDudazaWindowService> m_windows;
    std::shared_ptr<IMessageBoxService> m_messages;
    std::shared_ptr<ILogger> m_logger;
    QVBoxLayout* m_floorLayout;
    QVBoxLayout* m_schemaLayout;
    QWidget* m_schemaArea;
    QWidget* m_drawerToggle;
    QLabel* m_drawerIcon;
    QLabel* m_drawerCount;
    ConnectionNumber* m_drawerBadge;
    QWidget* m_dropArea;
    std::vector<FloorTile*> m_floorTiles;
    std::vector<FloorTile*> m_schemaTiles;
    QPointer<QWidget> m_followed;
    std::vector<ScopedConnection> m_connections;
    std::shared_ptr<void> m_visualListener;
    ScopedConnection m_drawerWatch;
};

} // namespace vanrik

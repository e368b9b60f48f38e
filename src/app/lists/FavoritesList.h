#pragma once

#include "app/navigation/Page.h"
#include "data/viewmodel/lists/SortingOption.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <memory>
#include <vector>

class QActionGroup;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QToolButton;

namespace vanrik {

class FavoritesListVM;
class IOpenDudazaWindowService;
class IStateSaver;
class IVanrikAnalytics;
class PlanElement;

// The favourite elements of the project in one of eight orders: a row per element with its symbol, number, type,
// room and location; a row opens the element's properties, selects it on the plan or leaves the favourites.
class FavoritesList : public Page
{
    Q_OBJECT
public:
    static constexpr const char* kStatePrefix = "favoritesList";
    static constexpr const char* kSortingOrderKey = "SortingOrder";

    explicit FavoritesList(QWidget* parent = nullptr);
    ~FavoritesList() override;

    const std::shared_ptr<FavoritesListVM>& ViewModel() const { return m_vm; }
    // The remembered order: the member of exactly the stored name; anything else gives Type.
    static SortingOption RestoredOrder(const std::optional<QString>& stored);

    QCoro::Task<void> OpenEditSection(std::shared_ptr<PlanElement> element);
    void SelectElement(const std::shared_ptr<PlanElement>& element);
    void RemoveFavorite(const std::shared_ptr<PlanElement>& element);

    QListWidget* List() const { return m_list; }
    QLabel* EmptyMessage() const { return m_empty; }
    QLabel* CountText() const { return m_count; }
    QMenu* SortMenu() const { return m_sortMenu; }
    QMenu* RowMenu() const { return m_rowMenu; }
    // The hover buttons of a row (open, select, remove); shown while a mouse or pen is over the row.
    QWidget* HoverButtonsOf(int row) const;
    std::shared_ptr<PlanElement> ElementOf(int row) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void refreshHeader();
    void refreshSortState();
    void onLoaded();
    void onUnloaded();

    std::shared_ptr<FavoritesListVM> m_vm;
    std::shared_ptr<IOpenDudazaWindowService> m_windows;
    std::shared_ptr<IVanrikAnalytics> m_analytics;
    std::shared_ptr<IStateSaver> m_state;
    std::vector<ScopedConnection> m_connections;
    std::vector<ScopedConnection> m_rowConnections;

    QLabel* m_count = nullptr;
    QLabel* m_empty = nullptr;
    QToolButton* m_sortButton = nullptr;
    QMenu* m_sortMenu = nullptr;
    QMenu* m_rowMenu = nullptr;
    QActionGroup* m_sortGroup = nullptr;
    QListWidget* m_list = nullptr;
};

} // namespace vanrik

#pragma once

#include "data/viewmodel/lists/SortingOption.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"
#include "utility/collections/ObservableCollection.h"

#include <memory>

namespace vanrik {

class ElementTag;
class IProjectInfo;
class ITagRepository;
class IVanrikSelectionService;
class PlanElement;

// The elements tagged as favourite, in one of eight orders.
class FavoritesListVM : public ViewModelBase
{
public:
    static constexpr const char* FavoriteTagName = "_vanrik_favorite";
    static constexpr const char* SortingOrderProperty = "SortingOrder";
    static constexpr const char* IsSortedByTypeProperty = "IsSortedByType";
    static constexpr const char* IsSortedByFloorProperty = "IsSortedByFloor";
    static constexpr const char* IsSortedByRoomProperty = "IsSortedByRoom";
    static constexpr const char* IsSortedByNumberProperty = "IsSortedByNumber";
    static constexpr const char* NoElementsProperty = "NoElements";
    static constexpr const char* NumberOfElementsProperty = "NumberOfElements";

    // InvalidOperationError "Favorite Tag is broken" when the project has no favourite tag.
    FavoritesListVM(std::shared_ptr<ITagRepository> tags, std::shared_ptr<IVanrikSelectionService> selection,
                    std::shared_ptr<IProjectInfo> projectInfo);
    ~FavoritesListVM() override;

    ObservableCollection<PlanElement*>& Favorites() noexcept { return m_favorites; }
    const std::shared_ptr<IVanrikSelectionService>& SelectionService() const noexcept { return m_selection; }

    SortingOption SortingOrder() const noexcept { return m_sortingOrder; }
    void setSortingOrder(SortingOption value);
    // Choosing the criterion it is sorted by ascending turns it descending; anything else sorts ascending.
    void SetEnumSort(bool isChecked, SortingOption ascending, SortingOption descending);

    bool NoElements() const;
    int NumberOfElements() const;
    bool IsSortedByType() const { return is(SortingOption::Type, SortingOption::Type_DESC); }
    bool IsSortedByFloor() const { return is(SortingOption::Floor, SortingOption::Floor_DESC); }
    bool IsSortedByRoom() const { return is(SortingOption::Room, SortingOption::Room_DESC); }
    bool IsSortedByNumber() const { return is(SortingOption::Number, SortingOption::Number_DESC); }
    bool InViewerMode() const;

    // NotImplementedError for an order outside the eight.
    void UpdateViewModelList();

private:
    bool is(SortingOption a, SortingOption b) const { return m_sortingOrder == a || m_sortingOrder == b; }

    std::shared_ptr<ITagRepository> m_tags;
    std::shared_ptr<IVanrikSelectionService> m_selection;
    std::shared_ptr<IProjectInfo> m_projectInfo;
    std::shared_ptr<ElementTag> m_favoriteTag;
    ObservableCollection<PlanElement*> m_favorites;
    SortingOption m_sortingOrder = SortingOption::Type;
    ScopedConnection m_tagSubscription;
};

} // namespace vanrik

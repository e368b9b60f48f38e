#include "data/viewmodel/lists/FavoritesListVM.h"

#include "data/model/ElementTag.h"
#include "data/model/Floor.h"
#include "data/model/PlanElement.h"
#include "data/model/PlanElementType.h"
#include "data/repositories/ITagRepository.h"
#include "data/service/IProjectInfo.h"
#include "utility/Errors.h"
#include "utility/NotImplementedError.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <limits>

namespace vanrik {

namespace {

QString typeName(const PlanElement* e)
{
    return e->ElementType() ? e->ElementType()->Name().value_or(QString()) : QString();
}

// The sort index of the first floor the element was placed on; elements on no floor come first.
int floorKey(const PlanElement* e)
{
    const auto floors = e->GetFloors();
    return floors.isEmpty() || !floors.front() ? std::numeric_limits<int>::min() : floors.front()->SortIndex();
}

} // namespace

FavoritesListVM::FavoritesListVM(std::shared_ptr<ITagRepository> tags, std::shared_ptr<IVanrikSelectionService> selection,
                                 std::shared_ptr<IProjectInfo> projectInfo)
    : m_tags(std::move(tags)), m_selection(std::move(selection)), m_projectInfo(std::move(projectInfo))
{
    if (m_tags)
        m_favoriteTag = m_tags->GetTag(QString::fromLatin1(FavoriteTagName));
    if (!m_favoriteTag)
        throw InvalidOperationError(QStringLiteral("Favorite Tag is broken"));
    m_tagSubscription = m_favoriteTag->Elements().CollectionChanged.connect([this](const auto&) {
        UpdateViewModelList();
        OnPropertyChanged(NoElementsProperty);
        OnPropertyChanged(NumberOfElementsProperty);
    });
    UpdateViewModelList();
}

FavoritesListVM::~FavoritesListVM() = default;

bool FavoritesListVM::NoElements() const
{
    return m_favoriteTag->Elements().Count() == 0;
}

int FavoritesListVM::NumberOfElements() const
{
    return m_favoriteTag->Elements().Count();
}

bool FavoritesListVM::InViewerMode() const
{
    return m_projectInfo && m_projectInfo->InViewerMode();
}

void FavoritesListVM::setSortingOrder(SortingOption value)
{
    if (m_sortingOrder == value)
        return;
    m_sortingOrder = value;
    OnPropertyChanged(IsSortedByTypeProperty);
    OnPropertyChanged(IsSortedByFloorProperty);
    OnPropertyChanged(IsSortedByRoomProperty);
    OnPropertyChanged(IsSortedByNumberProperty);
    OnPropertyChanged(SortingOrderProperty);
    UpdateViewModelList();
}

void FavoritesListVM::SetEnumSort(bool isChecked, SortingOption ascending, SortingOption descending)
{
    if (!isChecked)
        return;
    setSortingOrder(m_sortingOrder == ascending ? descending : ascending);
}

void FavoritesListVM::UpdateViewModelList()
{
    if (int(m_sortingOrder) < 0 || int(m_sortingOrder) > int(SortingOption::Number_DESC))
        throw NotImplementedError(QStringLiteral("Unknown sorting order"));
    std::vector<PlanElement*> elements = m_favoriteTag->Elements().items();
    QCollator collator{QLocale()};
    const auto byNumber = [&](const PlanElement* a, const PlanElement* b) {
        return collator.compare(a->OrderableNumber(), b->OrderableNumber());
    };
    // Primary key with its direction, then the number ascending; the sort is stable.
    const auto order = [&](auto primary, bool descending) {
        std::stable_sort(elements.begin(), elements.end(), [&](const PlanElement* a, const PlanElement* b) {
            const int c = primary(a, b);
            if (c != 0)
                return descending ? c > 0 : c < 0;
            return byNumber(a, b) < 0;
        });
    };
    const auto byType = [&](const PlanElement* a, const PlanElement* b) {
        return collator.compare(typeName(a), typeName(b));
    };
    const auto byFloor = [](const PlanElement* a, const PlanElement* b) {
        const int fa = floorKey(a);
        const int fb = floorKey(b);
        return fa < fb ? -1 : (fa > fb ? 1 : 0);
    };
    const auto byRoom = [&](const PlanElement* a, const PlanElement* b) {
        return collator.compare(a->LocationInRoom().value_or(QString()), b->LocationInRoom().value_or(QString()));
    };
    switch (m_sortingOrder) {
    case SortingOption::Type: order(byType, false); break;
    case SortingOption::Type_DESC: order(byType, true); break;
    case SortingOption::Floor: order(byFloor, false); break;
    case SortingOption::Floor_DESC: order(byFloor, true); break;
    case SortingOption::Room: order(byRoom, false); break;
    case SortingOption::Room_DESC: order(byRoom, true); break;
    case SortingOption::Number:
        std::stable_sort(elements.begin(), elements.end(), [&](auto a, auto b) { return byNumber(a, b) < 0; });
        break;
    case SortingOption::Number_DESC:
        std::stable_sort(elements.begin(), elements.end(), [&](auto a, auto b) { return byNumber(a, b) > 0; });
        break;
    }
    m_favorites.Clear();
    for (PlanElement* e : elements)
        m_favorites.Add(e);
}

} // namespace vanrik

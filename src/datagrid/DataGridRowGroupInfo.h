#pragma once

#include "datagrid/DataGridEnums.h"
#include "datagrid/ICollectionViewGroup.h"

#include <memory>

namespace vanrik {

// What the grid knows of one group header: its group, whether it is expanded, its level and its slots.
class DataGridRowGroupInfo
{
public:
    DataGridRowGroupInfo(std::shared_ptr<ICollectionViewGroup> group, Visibility visibility, int level, int slot,
                         int lastSubItemSlot)
        : CollectionViewGroup(std::move(group)), GroupVisibility(visibility), Level(level), Slot(slot),
          LastSubItemSlot(lastSubItemSlot) {}

    std::shared_ptr<ICollectionViewGroup> CollectionViewGroup;
    Visibility GroupVisibility;
    int Level;
    int Slot;
    int LastSubItemSlot;
};

} // namespace vanrik

#pragma once

#include <memory>

namespace vanrik {

class ISelectable;
class PlanElement;

// What a bulk change of connections puts aside and gives back: the selection and whether the drawer was shown.
struct SelectionAndDrawerState
{
    std::shared_ptr<ISelectable> SelectedElement;
    std::shared_ptr<PlanElement> SelectedSubElement;
    bool ShowDrawer = false;
};

} // namespace vanrik

#pragma once

#include "utility/Signal.h"
#include "utility/ViewModelBase.h"

#include <memory>

namespace vanrik {

class ISelectable;
class PlanElement;
class PlanFlag;
class VanrikSystem;
class Zone;

// The single selection of a project window, with an optional child alarm state chosen while its parent stays
// selected.
class IVanrikSelectionService : public ViewModelBase
{
public:
    static constexpr const char* SelectedElementProperty = "SelectedElement";
    static constexpr const char* SelectedSubElementProperty = "SelectedSubElement";
    static constexpr const char* SelectedPlanElementProperty = "SelectedPlanElement";
    static constexpr const char* SelectedZoneProperty = "SelectedZone";
    static constexpr const char* SelectedSystemProperty = "SelectedSystem";
    static constexpr const char* SelectedPlanFlagProperty = "SelectedPlanFlag";
    static constexpr const char* IsZoneSelectedProperty = "IsZoneSelected";
    static constexpr const char* IsSensorSelectedProperty = "IsSensorSelected";
    static constexpr const char* IsActorSelectedProperty = "IsActorSelected";
    static constexpr const char* IsPlanElementSelectedProperty = "IsPlanElementSelected";
    static constexpr const char* IsSystemSelectedProperty = "IsSystemSelected";
    static constexpr const char* IsPlanFlagSelectedProperty = "IsPlanFlagSelected";

    ~IVanrikSelectionService() override = default;

    virtual std::shared_ptr<ISelectable> SelectedElement() const = 0;
    virtual void SetSelectedElement(std::shared_ptr<ISelectable> value) = 0;
    virtual std::shared_ptr<PlanElement> SelectedSubElement() const = 0;
    virtual void SetSelectedSubElement(std::shared_ptr<PlanElement> value) = 0;

    virtual std::shared_ptr<PlanElement> SelectedPlanElement() const = 0;
    virtual std::shared_ptr<Zone> SelectedZone() const = 0;
    virtual std::shared_ptr<VanrikSystem> SelectedSystem() const = 0;
    virtual std::shared_ptr<PlanFlag> SelectedPlanFlag() const = 0;
    virtual bool IsZoneSelected() const = 0;
    virtual bool IsSensorSelected() const = 0;
    virtual bool IsActorSelected() const = 0;
    virtual bool IsPlanElementSelected() const = 0;
    virtual bool IsSystemSelected() const = 0;
    virtual bool IsPlanFlagSelected() const = 0;

    // New selection, old selection.
    Signal<const std::shared_ptr<ISelectable>&, const std::shared_ptr<ISelectable>&> SelectionChanged;
};

} // namespace vanrik

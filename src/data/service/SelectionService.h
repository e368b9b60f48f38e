#pragma once

#include "data/service/IVanrikSelectionService.h"

namespace vanrik {

class SelectionService : public IVanrikSelectionService
{
public:
    SelectionService();

    std::shared_ptr<ISelectable> SelectedElement() const override { return m_selected; }
    void SetSelectedElement(std::shared_ptr<ISelectable> value) override;
    std::shared_ptr<PlanElement> SelectedSubElement() const override { return m_subElement; }
    void SetSelectedSubElement(std::shared_ptr<PlanElement> value) override;

    std::shared_ptr<PlanElement> SelectedPlanElement() const override;
    std::shared_ptr<Zone> SelectedZone() const override;
    std::shared_ptr<VanrikSystem> SelectedSystem() const override;
    std::shared_ptr<PlanFlag> SelectedPlanFlag() const override;
    bool IsZoneSelected() const override;
    bool IsSensorSelected() const override;
    bool IsActorSelected() const override;
    bool IsPlanElementSelected() const override;
    bool IsSystemSelected() const override;
    bool IsPlanFlagSelected() const override;

private:
    std::shared_ptr<ISelectable> m_selected;
    std::shared_ptr<PlanElement> m_subElement;
    ScopedConnection m_ownHandler;
};

} // namespace vanrik

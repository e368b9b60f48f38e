#pragma once

#include "utility/ViewModelBase.h"

namespace vanrik {

// The display switches of one project window's plan view. Four are per-user settings that survive
// restarts; the six show/hide switches live as long as the window.
class IDrawingCanvasSettings : public ViewModelBase
{
public:
    static constexpr const char* OptimizePlansProperty = "OptimizePlans";
    static constexpr const char* DisplayLabelProperty = "DisplayLabel";
    static constexpr const char* DisplayZoneLabelProperty = "DisplayZoneLabel";
    static constexpr const char* ShowZoneLegendProperty = "ShowZoneLegend";
    static constexpr const char* ShowSensorsOnPlanProperty = "ShowSensorsOnPlan";
    static constexpr const char* ShowActuatorsOnPlanProperty = "ShowActuatorsOnPlan";
    static constexpr const char* ShowZonesOnPlanProperty = "ShowZonesOnPlan";
    static constexpr const char* ShowCommentsCountProperty = "ShowCommentsCount";
    static constexpr const char* ShowFlagsOnPlanProperty = "ShowFlagsOnPlan";
    static constexpr const char* ShowResolvedFlagsOnPlanProperty = "ShowResolvedFlagsOnPlan";

    ~IDrawingCanvasSettings() override = default;

    virtual bool OptimizePlans() const = 0;
    virtual void SetOptimizePlans(bool value) = 0;
    virtual bool DisplayLabel() const = 0;
    virtual void SetDisplayLabel(bool value) = 0;
    virtual bool DisplayZoneLabel() const = 0;
    virtual void SetDisplayZoneLabel(bool value) = 0;
    virtual bool ShowZoneLegend() const = 0;
    virtual void SetShowZoneLegend(bool value) = 0;

    virtual bool ShowSensorsOnPlan() const = 0;
    virtual void SetShowSensorsOnPlan(bool value) = 0;
    virtual bool ShowActuatorsOnPlan() const = 0;
    virtual void SetShowActuatorsOnPlan(bool value) = 0;
    virtual bool ShowZonesOnPlan() const = 0;
    virtual void SetShowZonesOnPlan(bool value) = 0;
    virtual bool ShowCommentsCount() const = 0;
    virtual void SetShowCommentsCount(bool value) = 0;
    virtual bool ShowFlagsOnPlan() const = 0;
    virtual void SetShowFlagsOnPlan(bool value) = 0;
    virtual bool ShowResolvedFlagsOnPlan() const = 0;
    virtual void SetShowResolvedFlagsOnPlan(bool value) = 0;
};

} // namespace vanrik

#pragma once

#include "data/viewmodel/canvas/IDrawingCanvasSettings.h"

#include <memory>

namespace vanrik {

class IAppSettings;

class DrawingCanvasSettings : public IDrawingCanvasSettings
{
public:
    explicit DrawingCanvasSettings(std::shared_ptr<IAppSettings> settings);

    bool OptimizePlans() const override { return read(OptimizePlansProperty); }
    void SetOptimizePlans(bool value) override { write(OptimizePlansProperty, value); }
    bool DisplayLabel() const override { return read(DisplayLabelProperty); }
    void SetDisplayLabel(bool value) override { write(DisplayLabelProperty, value); }
    bool DisplayZoneLabel() const override { return read(DisplayZoneLabelProperty); }
    void SetDisplayZoneLabel(bool value) override { write(DisplayZoneLabelProperty, value); }
    bool ShowZoneLegend() const override { return read(ShowZoneLegendProperty); }
    void SetShowZoneLegend(bool value) override { write(ShowZoneLegendProperty, value); }

    bool ShowSensorsOnPlan() const override { return m_showSensors; }
    void SetShowSensorsOnPlan(bool value) override { Set(m_showSensors, value, ShowSensorsOnPlanProperty); }
    bool ShowActuatorsOnPlan() const override { return m_showActuators; }
    void SetShowActuatorsOnPlan(bool value) override { Set(m_showActuators, value, ShowActuatorsOnPlanProperty); }
    bool ShowZonesOnPlan() const override { return m_showZones; }
    void SetShowZonesOnPlan(bool value) override { Set(m_showZones, value, ShowZonesOnPlanProperty); }
    bool ShowCommentsCount() const override { return m_showCommentsCount; }
    void SetShowCommentsCount(bool value) override { Set(m_showCommentsCount, value, ShowCommentsCountProperty); }
    bool ShowFlagsOnPlan() const override { return m_showFlags; }
    void SetShowFlagsOnPlan(bool value) override { Set(m_showFlags, value, ShowFlagsOnPlanProperty); }
    bool ShowResolvedFlagsOnPlan() const override { return m_showResolvedFlags; }
    void SetShowResolvedFlagsOnPlan(bool value) override { Set(m_showResolvedFlags, value, ShowResolvedFlagsOnPlanProperty); }

private:
    bool read(const char* key) const;
    // Writes and announces only a real change.
    void write(const char* key, bool value);

    std::shared_ptr<IAppSettings> m_settings;
    bool m_showSensors = true;
    bool m_showActuators = true;
    bool m_showZones = true;
    bool m_showCommentsCount = true;
    bool m_showFlags = true;
    bool m_showResolvedFlags = false;
};

} // namespace vanrik

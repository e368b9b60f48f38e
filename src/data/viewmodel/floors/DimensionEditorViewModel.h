#pragma once

#include "utility/ViewModelBase.h"

#include <QVector2D>
#include <memory>
#include <optional>

namespace vanrik {

class IProjectInfo;

// The paper size of a plan in millimetres: two sides, an optional locked aspect ratio, the ISO landscape presets
// with one undo step, and a reset to the PDF page's own size.
class DimensionEditorViewModel : public ViewModelBase
{
public:
    static constexpr const char* CurrentWidthProperty = "CurrentWidth";
    static constexpr const char* CurrentHeightProperty = "CurrentHeight";
    static constexpr const char* IsUndoStateProperty = "IsUndoState";
    static constexpr const char* IsLockButtonEnabledProperty = "IsLockButtonEnabled";
    static constexpr const char* CanResizeToPresetDimensionProperty = "CanResizeToPresetDimension";
    static constexpr const char* CanResizeToOriginalDimensionProperty = "CanResizeToOriginalDimension";

    explicit DimensionEditorViewModel(std::shared_ptr<IProjectInfo> projectInfo);

    float CurrentWidth() const noexcept { return m_width; }
    float CurrentHeight() const noexcept { return m_height; }
    // A value that is no finite number is refused: the side keeps its value.
    void SetCurrentWidth(float value);
    void SetCurrentHeight(float value);
    void SetDimensions(QVector2D size);

    bool IsAspectRatioLocked() const noexcept { return m_locked; }
    const std::optional<float>& AspectRatio() const noexcept { return m_ratio; }
    bool IsUndoState() const noexcept { return m_undo.has_value(); }
    std::optional<QVector2D> PdfDimension;
    bool InViewerMode() const;
    bool IsLockButtonEnabled() const;
    bool CanResizeToOriginalDimension() const;

    void PresetDimension(int width, int height);
    void UndoDimension();
    void ResetToPdfSize();
    void UpdateCurrentDimensionByParent(QVector2D size);
    void UpdateAspectRatioLock(bool locked);
    std::optional<float> CalculateAspectRatio() const;
    void DisableUndoState();
    void NotifyDimensionDependentProperties();

    // The ISO 216 landscape sizes the preset buttons offer: A3, A2, A1, A0.
    static constexpr int kPresets[4][2] = {{420, 297}, {594, 420}, {841, 594}, {1189, 841}};
    // To one decimal, halves to the even neighbour; values of 1E16 and beyond stay as they are.
    static float RoundToOneDecimal(float value);

private:
    std::shared_ptr<IProjectInfo> m_projectInfo;
    float m_width = 0;
    float m_height = 0;
    bool m_locked = false;
    std::optional<float> m_ratio;
    std::optional<QVector2D> m_undo;
};

} // namespace vanrik

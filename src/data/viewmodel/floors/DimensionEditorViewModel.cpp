#include "data/viewmodel/floors/DimensionEditorViewModel.h"

#include "data/service/IProjectInfo.h"

#include <cmath>

namespace vanrik {

DimensionEditorViewModel::DimensionEditorViewModel(std::shared_ptr<IProjectInfo> projectInfo)
    : m_projectInfo(std::move(projectInfo))
{
}

bool DimensionEditorViewModel::InViewerMode() const
{
    return m_projectInfo && m_projectInfo->InViewerMode();
}

void DimensionEditorViewModel::SetCurrentWidth(float value)
{
    if (value != m_width)
        SetDimensions(QVector2D(value, m_height));
}

void DimensionEditorViewModel::SetCurrentHeight(float value)
{
    if (value != m_height)
        SetDimensions(QVector2D(m_width, value));
}

float DimensionEditorViewModel::RoundToOneDecimal(float value)
{
    const double wide = value;
    if (std::abs(wide) >= 1e16)
        return value;
    return float(std::nearbyint(wide * 10.0) / 10.0);
}

void DimensionEditorViewModel::SetDimensions(QVector2D size)
{
    // A cleared number box or an overflow must never reach the floor's paper size.
    if (!std::isfinite(size.x()) || !std::isfinite(size.y()))
        return;
    float width = size.x();
    float height = size.y();
    if (m_locked && m_ratio) {
        if (width != m_width)
            height = RoundToOneDecimal(width / *m_ratio);
        else if (height != m_height)
            width = RoundToOneDecimal(height * *m_ratio);
    }
    m_width = width;
    m_height = height;
    DisableUndoState();
    if (IsLockButtonEnabled() && m_locked && !m_ratio)
        m_ratio = CalculateAspectRatio();
    NotifyDimensionDependentProperties();
}

bool DimensionEditorViewModel::IsLockButtonEnabled() const
{
    return (CalculateAspectRatio() || m_ratio) && !InViewerMode();
}

bool DimensionEditorViewModel::CanResizeToOriginalDimension() const
{
    if (InViewerMode() || !PdfDimension)
        return false;
    const auto truncated = [](float v) { return qint32(v); };
    if (m_ratio)
        return truncated(PdfDimension->y()) != truncated(m_height);
    return truncated(PdfDimension->x()) != truncated(m_width) || truncated(PdfDimension->y()) != truncated(m_height);
}

void DimensionEditorViewModel::PresetDimension(int width, int height)
{
    const QVector2D before(m_width, m_height);
    if (m_locked && m_ratio) {
        SetCurrentHeight(float(height));
    } else {
        m_width = float(width);
        m_height = float(height);
        NotifyDimensionDependentProperties();
    }
    m_undo = before;
    OnPropertyChanged(IsUndoStateProperty);
}

void DimensionEditorViewModel::UndoDimension()
{
    if (!m_undo)
        return;
    m_width = m_undo->x();
    m_height = m_undo->y();
    DisableUndoState();
    NotifyDimensionDependentProperties();
}

void DimensionEditorViewModel::ResetToPdfSize()
{
    if (PdfDimension)
        PresetDimension(qint32(PdfDimension->x()), qint32(PdfDimension->y()));
}

void DimensionEditorViewModel::UpdateCurrentDimensionByParent(QVector2D size)
{
    if (size.x() == m_width && size.y() == m_height)
        return;
    m_width = size.x();
    m_height = size.y();
    m_ratio = m_locked ? CalculateAspectRatio() : std::nullopt;
    DisableUndoState();
    NotifyDimensionDependentProperties();
}

void DimensionEditorViewModel::UpdateAspectRatioLock(bool locked)
{
    m_locked = locked;
    m_ratio = locked ? CalculateAspectRatio() : std::nullopt;
    OnPropertyChanged(IsLockButtonEnabledProperty);
    OnPropertyChanged(CanResizeToPresetDimensionProperty);
    OnPropertyChanged(CanResizeToOriginalDimensionProperty);
}

std::optional<float> DimensionEditorViewModel::CalculateAspectRatio() const
{
    if (m_width > 0 && m_height > 0)
        return m_width / m_height;
    return std::nullopt;
}

void DimensionEditorViewModel::DisableUndoState()
{
    if (!m_undo)
        return;
    m_undo.reset();
    OnPropertyChanged(IsUndoStateProperty);
}

void DimensionEditorViewModel::NotifyDimensionDependentProperties()
{
    OnPropertyChanged(CurrentWidthProperty);
    OnPropertyChanged(CurrentHeightProperty);
    OnPropertyChanged(CanResizeToPresetDimensionProperty);
    OnPropertyChanged(CanResizeToOriginalDimensionProperty);
    OnPropertyChanged(IsLockButtonEnabledProperty);
}

} // namespace vanrik

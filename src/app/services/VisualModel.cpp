#include "app/services/VisualModel.h"

#include "utility/Errors.h"

namespace vanrik {

VisualModel::VisualModel(std::shared_ptr<IModelInitializationService> modelInitialization,
                         std::shared_ptr<vanrik::ProjectInfo> projectInfo)
    : m_modelInitialization(std::move(modelInitialization)), m_projectInfo(std::move(projectInfo))
{
    if (!m_modelInitialization)
        throw ArgumentNullError(QStringLiteral("modelInitialization"));
    if (!m_projectInfo)
        throw ArgumentNullError(QStringLiteral("projectInfo"));
}

void VisualModel::Initialize(bool inViewerMode, const QString& projectName, bool fileIsReadOnly, bool inQuilletMode)
{
    SetProjectName(projectName);
    m_projectInfo->SetInViewerMode(inViewerMode);
    m_projectInfo->SetFileIsReadOnly(fileIsReadOnly);
    m_projectInfo->SetInQuilletMode(inQuilletMode);
    OnPropertyChanged(WindowTitleProperty);
    ModelReady.emit();
}

QCoro::Task<void> VisualModel::RestoreModel(std::function<void(double)> progress, bool isNew,
                                            std::stop_token cancellation)
{
    auto restore = m_modelInitialization->RestoreModel(std::move(progress), isNew, std::move(cancellation));
    auto floor = co_await std::move(restore);
    SetSelectedFloor(std::move(floor));
}

void VisualModel::SetLoadTime(std::optional<TickDuration> value)
{
    if (m_loadTime == value)
        return;
    m_loadTime = value;
    OnPropertyChanged(LoadTimeProperty);
}

void VisualModel::SetSelectedFloor(std::shared_ptr<Floor> value)
{
    if (m_selectedFloor == value)
        return;
    m_selectedFloor = std::move(value);
    OnPropertyChanged(SelectedFloorProperty);
}

} // namespace vanrik

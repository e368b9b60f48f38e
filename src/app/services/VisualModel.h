#pragma once

#include "app/services/IVisualModel.h"
#include "data/service/IModelInitializationService.h"
#include "data/service/IProjectInfo.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"

#include <memory>

namespace vanrik {

class Floor;

// The least of the plan page's model that opening a project needs: the project's name and kind, the floor shown
// first and the load time.
class VisualModel : public ViewModelBase, public IVisualModel
{
public:
    static constexpr const char* ProjectNameProperty = "ProjectName";
    static constexpr const char* WindowTitleProperty = "WindowTitle";
    static constexpr const char* SelectedFloorProperty = "SelectedFloor";
    static constexpr const char* LoadTimeProperty = "LoadTime";

    VisualModel(std::shared_ptr<IModelInitializationService> modelInitialization, std::shared_ptr<vanrik::ProjectInfo> projectInfo);

    Signal<> ModelReady;

    void Initialize(bool inViewerMode, const QString& projectName, bool fileIsReadOnly, bool inQuilletMode) override;
    QCoro::Task<void> RestoreModel(std::function<void(double)> progress, bool isNew,
                                   std::stop_token cancellation) override;
    std::optional<TickDuration> LoadTime() const override { return m_loadTime; }
    void SetLoadTime(std::optional<TickDuration> value) override;

    const QString& ProjectName() const { return m_projectName; }
    void SetProjectName(const QString& value) { Set(m_projectName, value, ProjectNameProperty); }
    // The window shows the project's name.
    QString WindowTitle() const { return m_projectName; }
    const std::shared_ptr<Floor>& SelectedFloor() const { return m_selectedFloor; }
    void SetSelectedFloor(std::shared_ptr<Floor> value);
    const std::shared_ptr<vanrik::ProjectInfo>& Info() const { return m_projectInfo; }

private:
    std::shared_ptr<IModelInitializationService> m_modelInitialization;
    std::shared_ptr<vanrik::ProjectInfo> m_projectInfo;
    QString m_projectName;
    std::shared_ptr<Floor> m_selectedFloor;
    std::optional<TickDuration> m_loadTime;
};

} // namespace vanrik

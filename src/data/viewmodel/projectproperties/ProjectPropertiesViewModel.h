#pragma once

#include "data/model/Project.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"

#include <QCoroTask>
#include <memory>
#include <optional>

namespace vanrik {

class IElementRepository;
class IMessageBoxService;
class IProjectInfo;
class IProjectRepository;

// The basic project properties: the page edits the open project's entity directly (the repository writes
// every change through); this model adds the viewer-mode rule and the question when detector types are
// hidden while some sensor carries one of its own.
class ProjectPropertiesViewModel : public ViewModelBase
{
public:
    ProjectPropertiesViewModel(std::shared_ptr<IProjectRepository> projectRepository,
                               std::shared_ptr<IProjectInfo> projectInfo,
                               std::shared_ptr<IElementRepository> elementRepository,
                               std::shared_ptr<IMessageBoxService> messages);
    ~ProjectPropertiesViewModel() override;

    const std::shared_ptr<vanrik::Project>& Project() const noexcept { return m_project; }
    bool Editable() const noexcept { return m_editable; }
    std::optional<qint64> WindowId() const noexcept { return m_windowId; }
    void SetWindowId(std::optional<qint64> value) { m_windowId = value; }

    // Whether a sensor's detector type differs from its type's (set individually).
    static bool HasIndividualDetectorType(const IElementRepository& elements);

    void Dispose();

private:
    void onProjectChanged(const QString& name);
    static QCoro::Task<void> askAboutHiddenDetectorTypes(std::shared_ptr<vanrik::Project> project,
                                                         std::shared_ptr<IMessageBoxService> messages,
                                                         std::optional<qint64> windowId);

    std::shared_ptr<vanrik::Project> m_project;
    std::shared_ptr<IElementRepository> m_elements;
    std::shared_ptr<IMessageBoxService> m_messages;
    bool m_editable = true;
    std::optional<qint64> m_windowId;
    ScopedConnection m_projectChanged;
};

} // namespace vanrik

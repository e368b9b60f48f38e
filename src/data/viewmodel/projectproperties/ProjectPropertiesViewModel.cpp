#include "data/viewmodel/projectproperties/ProjectPropertiesViewModel.h"

#include "data/model/Sensor.h"
#include "data/model/Sensortype.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IProjectRepository.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IProjectInfo.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"

namespace vanrik {

ProjectPropertiesViewModel::ProjectPropertiesViewModel(std::shared_ptr<IProjectRepository> projectRepository,
                                                       std::shared_ptr<IProjectInfo> projectInfo,
                                                       std::shared_ptr<IElementRepository> elementRepository,
                                                       std::shared_ptr<IMessageBoxService> messages)
    : m_elements(std::move(elementRepository)), m_messages(std::move(messages))
{
    if (!projectRepository || !projectRepository->Project())
        throw InvalidOperationError(QStringLiteral("ProjectRepository must supply a valid project for this ViewModel"));
    m_project = projectRepository->Project();
    m_editable = !(projectInfo && projectInfo->InViewerMode());
    m_projectChanged = m_project->PropertyChanged.connect([this](const QString& name) { onProjectChanged(name); });
}

ProjectPropertiesViewModel::~ProjectPropertiesViewModel() = default;

void ProjectPropertiesViewModel::Dispose()
{
    m_projectChanged.disconnect();
}

bool ProjectPropertiesViewModel::HasIndividualDetectorType(const IElementRepository& elements)
{
    for (const auto& sensor : elements.GetListOfSensors()) {
        const auto type = std::dynamic_pointer_cast<Sensortype>(sensor->ElementType());
        if (type && sensor->DetectorType() != type->DetectorTyp())
            return true;
    }
    return false;
}

void ProjectPropertiesViewModel::onProjectChanged(const QString& name)
{
    // The repository has already stored the new value; a Cancel stores the old one again.
    if (name != QLatin1String(vanrik::Project::ShowDetectorTypeForSensorsProperty) || m_project->ShowDetectorTypeForSensors())
        return;
    if (!m_elements || !m_messages || !HasIndividualDetectorType(*m_elements))
        return;
    fireAndForget(askAboutHiddenDetectorTypes(m_project, m_messages, m_windowId));
}

QCoro::Task<void> ProjectPropertiesViewModel::askAboutHiddenDetectorTypes(std::shared_ptr<vanrik::Project> project,
                                                                          std::shared_ptr<IMessageBoxService> messages,
                                                                          std::optional<qint64> windowId)
{
    const QString text = QStringLiteral("Es sind noch Warnungen in diesem Projekt zu Quellen vorhanden, deren Melderart "
                                        "individuell festgelegt wurde.\n\nDiese Einstellung wird nicht empfohlen, bis "
                                        "diese Warnungen behoben sind.");
    auto question = messages->ShowOkCancel(text, QStringLiteral("Warnungen vorhanden"), std::nullopt, std::nullopt,
                                           QVariant(), windowId);
    const MessageBoxResult answer = co_await std::move(question);
    if (answer != MessageBoxResult::OK)
        project->setShowDetectorTypeForSensors(true);
}

} // namespace vanrik

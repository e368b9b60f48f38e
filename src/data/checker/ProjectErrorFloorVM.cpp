#include "data/checker/ProjectErrorFloorVM.h"

#include "data/model/Floor.h"

namespace vanrik {

ProjectErrorFloorVM::ProjectErrorFloorVM(std::shared_ptr<vanrik::Floor> floor, QString message,
                                         std::shared_ptr<IProjectCheckerRules> rule)
    : ProjectErrorBase(std::move(rule), std::move(message)), m_floor(std::move(floor))
{
    if (m_floor) {
        m_targetConnection = m_floor->PropertyChanged.connect([this](const QString& name) {
            if (name == vanrik::Floor::ShortNameProperty)
                OnPropertyChanged(NameProperty);
        });
    }
}

std::shared_ptr<ISelectable> ProjectErrorFloorVM::PreviewElement() const
{
    return m_floor;
}

QString ProjectErrorFloorVM::Name() const
{
    return m_floor ? m_floor->ShortName() : QString();
}

} // namespace vanrik

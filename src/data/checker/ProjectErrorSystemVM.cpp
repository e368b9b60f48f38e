#include "data/checker/ProjectErrorSystemVM.h"

#include "data/model/VanrikSystem.h"

namespace vanrik {

ProjectErrorSystemVM::ProjectErrorSystemVM(std::shared_ptr<VanrikSystem> system, std::shared_ptr<IProjectCheckerRules> rule,
                                           QString message)
    : ProjectErrorBase(std::move(rule), std::move(message)), m_system(std::move(system))
{
    if (m_system) {
        m_targetConnection = m_system->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(ElementTag::NameProperty)) {
                OnPropertyChanged(NameProperty);
                OnPropertyChanged(FullNameProperty);
            }
        });
    }
}

std::shared_ptr<ISelectable> ProjectErrorSystemVM::Element() const
{
    return m_system;
}

QString ProjectErrorSystemVM::Name() const
{
    return m_system ? m_system->BeautifulName() : QString();
}

} // namespace vanrik

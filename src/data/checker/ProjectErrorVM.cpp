#include "data/checker/ProjectErrorVM.h"

#include "data/model/Floor.h"
#include "data/model/PlanElement.h"
#include "data/model/Zone.h"

#include <QStringList>

namespace vanrik {

namespace {

template <typename T, typename Name>
QString joinNames(const std::vector<std::shared_ptr<T>>& items, const Name& nameOf)
{
    QStringList names;
    for (const auto& item : items)
        names << (item ? nameOf(*item).trimmed() : QString());
    return names.join(QStringLiteral(", "));
}

} // namespace

ProjectErrorVM::ProjectErrorVM(std::shared_ptr<PlanElement> element, const std::vector<std::shared_ptr<Zone>>& zones,
                               const std::vector<std::shared_ptr<Floor>>& floors, QString message,
                               std::shared_ptr<IProjectCheckerRules> rule, std::shared_ptr<PlanElement> childElement)
    : ProjectErrorVM(std::move(element), std::move(message), std::move(rule), std::move(childElement),
                     joinNames(zones, [](const Zone& z) { return z.Name(); }),
                     joinNames(floors, [](const Floor& f) { return f.ShortName(); }))
{
}

ProjectErrorVM::ProjectErrorVM(std::shared_ptr<PlanElement> element, QString message,
                               std::shared_ptr<IProjectCheckerRules> rule, std::shared_ptr<PlanElement> childElement,
                               QString zoneNames, QString floorNames)
    : ProjectErrorBase(std::move(rule), std::move(message)), m_floorNames(std::move(floorNames)),
      m_zoneNames(std::move(zoneNames)), m_element(std::move(element)), m_childElement(std::move(childElement))
{
    if (m_element) {
        m_targetConnection = m_element->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(PlanElement::NumberProperty))
                OnPropertyChanged(NameProperty);
            else if (name == QLatin1String(PlanElement::FullNameProperty))
                OnPropertyChanged(FullNameProperty);
        });
    }
}

std::shared_ptr<ISelectable> ProjectErrorVM::Element() const
{
    return m_element;
}

QString ProjectErrorVM::Name() const
{
    return m_element ? m_element->Number().value_or(QString()) : QString();
}

QString ProjectErrorVM::FullName() const
{
    return m_element ? m_element->FullName() : QString();
}

NText ProjectErrorVM::FloorNamesZoneNamesConcat() const
{
    if (!m_zoneNames.isEmpty())
        return m_zoneNames + u' ' + m_floorNames;
    return m_floorNames;
}

bool ProjectErrorVM::Equals(const IProjectError* other) const
{
    if (!ProjectErrorBase::Equals(other))
        return false;
    const auto* vm = dynamic_cast<const ProjectErrorVM*>(other);
    return m_childElement == (vm ? vm->m_childElement : nullptr);
}

std::size_t ProjectErrorVM::GetHashCode() const
{
    std::size_t seed = ProjectErrorBase::GetHashCode();
    seed ^= std::hash<const void*>()(m_childElement.get()) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    return seed;
}

} // namespace vanrik

#include "data/checker/ProjectErrorZoneVM.h"

#include "data/model/Floor.h"
#include "data/model/Zone.h"
#include "data/strings/Resources.h"
#include "utility/Errors.h"

#include <QStringList>

namespace vanrik {

ProjectErrorZoneVM::ProjectErrorZoneVM(std::shared_ptr<vanrik::Zone> zone, QString message,
                                       std::shared_ptr<IProjectCheckerRules> rule)
    : ProjectErrorBase(std::move(rule), std::move(message)), m_zone(std::move(zone))
{
    if (!m_zone)
        throw ArgumentError(QStringLiteral("Value cannot be null."), QStringLiteral("zone"));
    QStringList names;
    for (const auto& floor : m_zone->GetFloors())
        names << (floor ? floor->ShortName() : QString());
    m_floorNames = names.join(QStringLiteral(", "));
    m_targetConnection = m_zone->PropertyChanged.connect([this](const QString& name) {
        if (name == vanrik::Zone::LongNameProperty)
            OnPropertyChanged(NameProperty);
        else if (name == vanrik::Zone::NameProperty)
            OnPropertyChanged(FullNameProperty);
    });
}

std::shared_ptr<ISelectable> ProjectErrorZoneVM::Element() const
{
    return m_zone;
}

QString ProjectErrorZoneVM::Name() const
{
    return m_zone->LongName();
}

QString ProjectErrorZoneVM::FullName() const
{
    return Resources::Text(u"ProjectErrorZoneVM_FullNamePrefix") + m_zone->LongName();
}

} // namespace vanrik

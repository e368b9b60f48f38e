#include "app/services/ServiceCollection.h"

#include <algorithm>

namespace vanrik {

bool ServiceCollection::Contains(std::type_index service) const
{
    return std::any_of(m_registrations.begin(), m_registrations.end(),
                       [&](const ServiceRegistration& r) { return r.service == service; });
}

} // namespace vanrik

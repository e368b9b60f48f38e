#include "data/import/ImportMapping.h"

namespace vanrik {

ImportMapping::ImportMapping(QString name, std::optional<PlanElementProperty> property, QStringList aliases,
                             bool ignore, QString columnHeader)
    : m_name(std::move(name)), m_property(property), m_aliases(std::move(aliases)), m_ignore(ignore),
      m_columnHeader(std::move(columnHeader))
{
}

void ImportMapping::setValueAliases(std::optional<ImportAliasTable> value)
{
    if (m_valueAliases == value)
        return;
    m_valueAliases = std::move(value);
    OnPropertyChanged(ValueAliasesProperty);
}

} // namespace vanrik

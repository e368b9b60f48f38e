#include "data/model/ElementTag.h"

namespace vanrik {

void ElementTag::CopyValuesFrom(const ElementTag& source)
{
    m_name = source.m_name;
    m_type = source.m_type;
    m_tagId = source.m_tagId;
}

void ElementTag::setName(const QString& value)
{
    // Ordinal, and a null name differs from an empty one.
    if (m_name.isNull() == value.isNull() && ordinalEquals(m_name, value))
        return;
    m_name = value;
    OnPropertyChanged(NameProperty);
    onNameChanged();
}

} // namespace vanrik

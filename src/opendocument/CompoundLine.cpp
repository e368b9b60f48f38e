#include "opendocument/CompoundLine.h"

namespace vanrik::opendocument {

QString CompoundLine::ToString() const
{
    return m_width.ToString() + u' ' + GetStringValue(m_style) + u' ' + m_color.ToString();
}

} // namespace vanrik::opendocument

#include "opendocument/Color.h"

namespace vanrik::opendocument {

QString Color::ToString() const
{
    if (m_transparent)
        return QStringLiteral("transparent");
    static constexpr char kHex[] = "0123456789ABCDEF";
    const char text[7] = {'#', kHex[m_red >> 4], kHex[m_red & 15], kHex[m_green >> 4], kHex[m_green & 15],
                          kHex[m_blue >> 4], kHex[m_blue & 15]};
    return QString::fromLatin1(text, 7);
}

} // namespace vanrik::opendocument

#include "data/viewmodel/BlogPost.h"

#include <QLocale>

namespace vanrik {

QString BlogPost::PublishedFormatted() const
{
    if (!Published)
        return QString();
    return QLocale().toString(Published->toQDateTime().date(), QStringLiteral("dddd, dd.MM.yy"));
}

} // namespace vanrik

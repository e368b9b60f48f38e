#include "data/viewmodel/start/BlogPost.h"

#include "data/strings/Resources.h"

#include <QLocale>

namespace vanrik {

QString BlogPost::PublishedFormatted() const
{
    if (!Published)
        return QString();
    // The weekday in the language the program speaks: German unless the interface is English.
    const QLocale locale = Resources::InterfaceCulture(QLocale());
    return locale.toString(Published->toQDateTime().date(), QStringLiteral("dddd, dd.MM.yy"));
}

} // namespace vanrik

#include "data/json/JsonWebAddress.h"

#include <QUrl>

namespace vanrik {

bool JsonWebAddress::IsHttpAddress(QStringView text)
{
    const QUrl url(text.toString(), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == u"http" || scheme == u"https";
}

NText JsonWebAddress::Read(const JsonElement& element)
{
    NText text = element.getNText();
    if (text && !IsHttpAddress(*text))
        return std::nullopt;
    return text;
}

} // namespace vanrik

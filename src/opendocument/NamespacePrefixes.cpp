#include "opendocument/NamespacePrefixes.h"

#include <array>

namespace vanrik::opendocument {

namespace {

struct Entry
{
    const char16_t* prefix;
    const char16_t* name;
};

constexpr std::array<Entry, 12> kPrefixes{{
    {u"table", u"urn:oasis:names:tc:opendocument:xmlns:table:1.0"},
    {u"office", u"urn:oasis:names:tc:opendocument:xmlns:office:1.0"},
    {u"style", u"urn:oasis:names:tc:opendocument:xmlns:style:1.0"},
    {u"text", u"urn:oasis:names:tc:opendocument:xmlns:text:1.0"},
    {u"draw", u"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"},
    {u"fo", u"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"},
    {u"xlink", u"http://www.w3.org/1999/xlink"},
    {u"dc", u"http://purl.org/dc/elements/1.1/"},
    {u"number", u"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"},
    {u"svg", u"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"},
    {u"of", u"urn:oasis:names:tc:opendocument:xmlns:of:1.2"},
    {u"manifest", u"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"},
}};

} // namespace

NamespacePrefixes::PrefixedNamespace NamespacePrefixes::FindPrefixedNamespace(QStringView prefix)
{
    for (const Entry& e : kPrefixes)
        if (prefix == QStringView(e.prefix))
            return {QString::fromUtf16(e.prefix), QString::fromUtf16(e.name)};
    return {QStringLiteral("style"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0")};
}

QString NamespacePrefixes::PrefixOf(QStringView namespaceName)
{
    for (const Entry& e : kPrefixes)
        if (namespaceName == QStringView(e.name))
            return QString::fromUtf16(e.prefix);
    return QString();
}

QString NamespacePrefixes::XmlnsNamespace()
{
    return QStringLiteral("http://www.w3.org/2000/xmlns/");
}

} // namespace vanrik::opendocument

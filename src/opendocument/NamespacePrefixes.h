#pragma once

#include <QString>
#include <QStringView>

namespace vanrik::opendocument {

// The namespace prefixes the files use and their namespace names.
class NamespacePrefixes
{
public:
    NamespacePrefixes() = delete;

    struct PrefixedNamespace
    {
        QString prefix;
        QString namespaceName;
    };

    // The prefix and its namespace name; a missing prefix or one not in the table is "style".
    static PrefixedNamespace FindPrefixedNamespace(QStringView prefix);
    // The prefix of a namespace name; empty when it is not in the table.
    static QString PrefixOf(QStringView namespaceName);
    // "http://www.w3.org/2000/xmlns/", under which namespace declarations are given.
    static QString XmlnsNamespace();
};

} // namespace vanrik::opendocument

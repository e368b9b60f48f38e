#pragma once

#include "opendocument/SerializedMember.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace vanrik::opendocument {

class OpenDocumentXmlWriter;

// An attribute written right after an element's start tag: a namespace declaration (its namespace is the
// xmlns namespace and its name the prefix) or a root attribute such as office:version.
struct NamespaceAttribute
{
    QString namespaceName;
    QString localName;
    QString value;

    // The declaration of a prefix of the prefix table.
    static NamespaceAttribute Declaration(const QString& prefix);
};

// Base of every element of the files. An element has a local name, a prefix and a table of its serialised
// members, built once per class: scalar members become attributes, element members become children, both in
// the table's order.
class OpenDocumentWritable
{
public:
    using Callback = std::function<void(OpenDocumentXmlWriter&)>;

    virtual ~OpenDocumentWritable() = default;

    virtual QString OpenDocumentElementName() const = 0;
    // No prefix means "style".
    virtual QString NamespaceName() const { return QString(); }
    virtual QList<NamespaceAttribute> NamespaceDefinitions() const { return {}; }
    // Written as the element's content in place of its children.
    virtual std::optional<QString> TextContent() const { return std::nullopt; }
    // The member table of the element's class.
    virtual const SerializedMembers& GetSerializers() const = 0;

    // Writes the element and everything below it. `afterAttributes` runs once the attributes are written,
    // `afterChildren` once the children are, before the end tag.
    virtual void WriteTo(OpenDocumentXmlWriter& writer, const Callback& afterAttributes = {},
                         const Callback& afterChildren = {}) const;
    void WriteTo(OpenDocumentXmlWriter* writer, const Callback& afterAttributes = {},
                 const Callback& afterChildren = {}) const;
};

} // namespace vanrik::opendocument

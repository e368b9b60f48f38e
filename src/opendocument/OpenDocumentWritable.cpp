#include "opendocument/OpenDocumentWritable.h"

#include "opendocument/NamespacePrefixes.h"
#include "opendocument/OpenDocumentXmlWriter.h"
#include "utility/Errors.h"

namespace vanrik::opendocument {

NamespaceAttribute NamespaceAttribute::Declaration(const QString& prefix)
{
    return {
        NamespacePrefixes::XmlnsNamespace(), prefix, NamespacePrefixes::FindPrefixedNamespace(prefix).namespaceName};
}

QString SerializedMember::RequireName() const
{
    if (!name)
        throw InvalidOperationError(QStringLiteral("OpenDocumentNameAttribute missing"));
    return QString::fromUtf16(name);
}

void detail::writeFragment(const std::optional<QByteArray>& fragment, OpenDocumentXmlWriter& w)
{
    if (fragment)
        w.WriteRaw(*fragment);
}

void OpenDocumentWritable::WriteTo(
    OpenDocumentXmlWriter* writer, const Callback& afterAttributes, const Callback& afterChildren) const
{
    if (!writer)
        throw ArgumentNullError(QStringLiteral("writer"));
    WriteTo(*writer, afterAttributes, afterChildren);
}

void OpenDocumentWritable::WriteTo(
    OpenDocumentXmlWriter& writer, const Callback& afterAttributes, const Callback& afterChildren) const
{
    writer.StartElement(NamespaceName(), OpenDocumentElementName(), false);
    for (const NamespaceAttribute& a : NamespaceDefinitions()) {
        if (a.namespaceName == NamespacePrefixes::XmlnsNamespace())
            writer.DeclarePrefix(a.localName);
        else
            writer.WriteAttribute(NamespacePrefixes::PrefixOf(a.namespaceName), a.localName, a.value);
    }
    writer.DeclarePrefix(NamespaceName());
    const SerializedMembers& members = GetSerializers();
    for (const SerializedMember& m : members) {
        if (!m.value)
            continue;
        const std::optional<QString> value = m.value(*this);
        const QString name = m.RequireName();
        if (!value)
            continue;
        writer.WriteAttribute(m.prefix ? QStringView(m.prefix) : QStringView(), name, *value);
    }
    if (afterAttributes)
        afterAttributes(writer);
    if (const std::optional<QString> text = TextContent()) {
        writer.WriteText(*text);
    } else {
        for (const SerializedMember& m : members)
            if (m.children)
                m.children(*this, writer);
    }
    if (afterChildren)
        afterChildren(writer);
    writer.EndElement();
}

} // namespace vanrik::opendocument

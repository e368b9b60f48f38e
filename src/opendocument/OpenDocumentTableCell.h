#pragma once

#include "opendocument/OpenDocumentFrame.h"
#include "opendocument/OpenDocumentWritable.h"
#include "utility/NText.h"

#include <optional>

namespace vanrik::opendocument {

// A plain sheet cell element; the package writes its padding cells with it.
class OpenDocumentTableCell : public OpenDocumentWritable
{
public:
    NText StyleName;
    NText ValueType;
    NText Formula;
    std::optional<double> Value;
    std::optional<int> NumberColumnsRepeated;
    std::optional<int> NumberColumnsSpanned;
    std::optional<int> NumberRowsSpanned;
    std::optional<OpenDocumentFrame> Frame;

    QString OpenDocumentElementName() const override { return QStringLiteral("table-cell"); }
    QString NamespaceName() const override { return QStringLiteral("table"); }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    // The counts come first, as spreadsheet programs write them.
    static const SerializedMembers& Serializers();
};

} // namespace vanrik::opendocument

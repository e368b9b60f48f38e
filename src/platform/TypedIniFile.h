#pragma once

#include "platform/TypedIniValue.h"

#include <QString>
#include <map>
#include <optional>

namespace vanrik {

// A file of typed values, one "Name=value" a line (TypedIniValue gives the value forms). Lines
// starting with ';' or '#' and section headers are ignored. Names are case-sensitive.
class TypedIniFile
{
public:
    // Every value; an absent file has none. An unreadable file raises IOError.
    static std::map<QString, TypedIniValue> Read(const QString& path);
    static std::optional<TypedIniValue> ReadValue(const QString& path, const QString& name);

    // Writes or (with none) deletes one value, keeping the others. The change is made under a lock
    // file beside the file and saved through an atomic rename, so processes that write different
    // values at once lose none of them. Raises IOError when the file cannot be written.
    static void WriteValue(const QString& path, const QString& name, const std::optional<TypedIniValue>& value);
};

} // namespace vanrik

#pragma once

#include "platform/TypedIniValue.h"

#include <QString>
#include <map>
#include <optional>
#include <utility>
#include <vector>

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
    // The same for several values at once, in their order, in one write of the file.
    static void WriteValues(const QString& path,
                            const std::vector<std::pair<QString, std::optional<TypedIniValue>>>& values);
    // ArgumentError for a name the file cannot hold (empty, with "=" or a line break, framed by blanks, or read as
    // a comment or a section).
    static void CheckName(const QString& name);
};

} // namespace vanrik

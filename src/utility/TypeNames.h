#pragma once

#include <QString>

#include <exception>
#include <typeindex>

namespace vanrik {

// A run-time type's name as written in the code, namespaces included: "vanrik::FormatError".
QString qualifiedTypeName(std::type_index type);
// The same without the namespaces outside template arguments: "FormatError", "SafeEnumerator<Actuator>".
QString simpleTypeName(std::type_index type);
// A failure told with its kind and its message: "FormatError: Unexpected end of input.".
QString kindAndMessage(const std::exception& error);

} // namespace vanrik

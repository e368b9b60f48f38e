#include "utility/TypeNames.h"

#include "utility/Errors.h"

#include <cxxabi.h>
#include <cstdlib>

namespace vanrik {

QString qualifiedTypeName(std::type_index type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString name = QString::fromUtf8(status == 0 && demangled ? demangled : type.name());
    std::free(demangled);
    return name;
}

QString simpleTypeName(std::type_index type)
{
    const QString name = qualifiedTypeName(type);
    const int templateStart = name.indexOf(u'<');
    const int lastScope = name.lastIndexOf(QStringLiteral("::"), templateStart < 0 ? -1 : templateStart);
    return lastScope < 0 ? name : name.mid(lastScope + 2);
}

QString kindAndMessage(const std::exception& error)
{
    const auto* own = dynamic_cast<const VanrikError*>(&error);
    return simpleTypeName(typeid(error)) + QStringLiteral(": ") + (own ? own->message() : QString::fromUtf8(error.what()));
}

} // namespace vanrik

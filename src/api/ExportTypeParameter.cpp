#include "api/ExportTypeParameter.h"

namespace vanrik::api {

std::optional<ExportType> ExportTypeParameter::Parse(const QString& text)
{
    const QString trimmed = text.trimmed();
    for (const auto& [member, name] : kExportTypeNames)
        if (trimmed == QStringView(name.data(), qsizetype(name.size())))
            return member;
    bool ok = false;
    const int number = trimmed.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return static_cast<ExportType>(number);
}

} // namespace vanrik::api

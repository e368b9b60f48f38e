#pragma once

#include "data/export/ExportType.h"

#include <QString>
#include <optional>

namespace vanrik::api {

// An export kind in a request: a member name in its exact letters, or any integer (also one without member).
class ExportTypeParameter
{
public:
    static std::optional<ExportType> Parse(const QString& text);
};

} // namespace vanrik::api

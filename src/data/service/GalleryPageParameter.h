#pragma once

#include <QtGlobal>
#include <optional>

namespace vanrik {

// Navigation parameter. SubPage 0 shows the actuator types; the ids preselect a category and an element type.
struct GalleryPageParameter
{
    std::optional<qint32> SubPage;
    std::optional<qint64> CategoryId;
    std::optional<qint64> ElementTypeId;
};

} // namespace vanrik

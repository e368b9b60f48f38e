#pragma once

#include "app/services/FilePickerRequest.h"

#include <QCoroTask>
#include <optional>

namespace vanrik {

// Shows the dialog of a picker and answers the chosen path, or none when the user cancelled. Tests answer
// in place of the user.
class IFilePickerBackend
{
public:
    virtual ~IFilePickerBackend() = default;
    virtual QCoro::Task<std::optional<QString>> Pick(FilePickerRequest request) = 0;
};

} // namespace vanrik

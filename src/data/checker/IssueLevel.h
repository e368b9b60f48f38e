#pragma once

namespace vanrik {

// How serious a finding of the project check is.
enum class IssueLevel : int { Information = 0, Warning = 1, Error = 2 };

} // namespace vanrik

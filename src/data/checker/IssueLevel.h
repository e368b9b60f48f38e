#pragma once

namespace vanrik {

// How serious a finding of the project check is.
enum class IssueLevel : int { Info = 0, Warning = 1, Error = 2 };

} // namespace vanrik

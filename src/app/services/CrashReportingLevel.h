#pragma once

namespace vanrik {

// The levels of the crash-reporting client's own diagnostic messages.
enum class CrashReportingLevel { Debug, Info, Warning, Error, Fatal };

} // namespace vanrik

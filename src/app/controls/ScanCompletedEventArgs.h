#pragma once

#include <QString>

namespace vanrik {

// The text a scan read, exactly as the scanner page sent it.
struct ScanCompletedEventArgs
{
    QString Code;
};

} // namespace vanrik

#pragma once

#include "data/service/WindowKind.h"

#include <any>

namespace vanrik {

// One window request: the kind and its navigation parameter record (never empty from the Open operations).
struct OpenWindowEventArgs
{
    WindowKind Kind = WindowKind::Export;
    std::any Parameter;
};

} // namespace vanrik

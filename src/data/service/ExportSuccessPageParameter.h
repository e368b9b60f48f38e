#pragma once

#include "utility/NText.h"

namespace vanrik {

// Navigation parameter of the success page: the file the finished export wrote, which the page offers to open;
// none when the result is no file.
struct ExportSuccessPageParameter
{
    NText Result;
};

} // namespace vanrik

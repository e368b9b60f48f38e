#pragma once

namespace vanrik {

// Navigation parameter of pages that need nothing.
struct EmptyPageParameter
{
};

} // namespace vanrik

#pragma once

#include "opendocument/OpenDocumentStyle.h"

#include <memory>
#include <vector>

namespace vanrik {

class IMatrixDesign;

// The named styles every spreadsheet export starts with, and the ones the inspection body's design adds. Each
// call makes new style objects.
class DefaultStyles
{
public:
    using StylePtr = std::shared_ptr<opendocument::OpenDocumentStyle>;

    DefaultStyles() = delete;

    // Rows, columns, cells, "ta1" and "companyLogo": 70 styles in a fixed order; the three "ce3" fills and their
    // text colours follow the design.
    static std::vector<StylePtr> Get(const IMatrixDesign& design);
    // The fifteen styles of the inspection body's header and thick frames.
    static std::vector<StylePtr> GetTuevStyles(const IMatrixDesign& design);
};

} // namespace vanrik

#pragma once

#include "app/devtools/MenuDocumentationParagraph.h"

#include <vector>

namespace vanrik {

// The menu outline of the program, built from its own backstage and main menu; one per open project.
class IDocumentationGeneration
{
public:
    virtual ~IDocumentationGeneration() = default;
    // Builds the outline anew from fresh instances of the menus.
    virtual void InitializeDocumentation() = 0;
    // The top-level entries of the last build; empty before the first.
    virtual const std::vector<MenuDocumentationParagraph>& Paragraphs() const = 0;
};

} // namespace vanrik

#pragma once

#include "app/devtools/MenuDocumentationParagraph.h"

#include <QString>
#include <vector>

class QTextDocument;

namespace vanrik {

// The menu outline numbered "1.", "1.3." ...: as a page for the help site's block editor, and as rich text for
// the documentation window. Titles and descriptions are HTML-escaped.
class MenuDocumentationRenderer
{
public:
    MenuDocumentationRenderer() = delete;

    // One block-editor piece per line, lines ending with CRLF.
    static QString RenderHTML(const std::vector<MenuDocumentationParagraph>& paragraphs);
    // Replaces the document's content with the outline.
    static void RenderFlowDoc(const std::vector<MenuDocumentationParagraph>& paragraphs, QTextDocument* document);
};

} // namespace vanrik

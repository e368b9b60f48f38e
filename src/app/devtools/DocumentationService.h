#pragma once

#include "utility/NText.h"

class QObject;

namespace vanrik {

// The two markers that menu entries and buttons carry for the help site's menu outline, kept as Qt dynamic
// properties on the action, menu or button: "ShowInDocumentation" (on unless set false; off leaves out the
// entry and everything below it) and "DocumentationTitle" (the title of a backstage button in place of its text).
class DocumentationService
{
public:
    static constexpr const char* ShowInDocumentationProperty = "ShowInDocumentation";
    static constexpr const char* DocumentationTitleProperty = "DocumentationTitle";

    static bool GetShowInDocumentation(const QObject* element);
    static void SetShowInDocumentation(QObject* element, bool value);
    static NText GetDocumentationTitle(const QObject* element);
    static void SetDocumentationTitle(QObject* element, const NText& title);
};

} // namespace vanrik

#include "app/devtools/DocumentationService.h"

#include <QObject>
#include <QVariant>

namespace vanrik {

bool DocumentationService::GetShowInDocumentation(const QObject* element)
{
    if (!element)
        return true;
    const QVariant value = element->property(ShowInDocumentationProperty);
    return !value.isValid() || value.toBool();
}

void DocumentationService::SetShowInDocumentation(QObject* element, bool value)
{
    if (element)
        element->setProperty(ShowInDocumentationProperty, value);
}

NText DocumentationService::GetDocumentationTitle(const QObject* element)
{
    if (!element)
        return std::nullopt;
    const QVariant value = element->property(DocumentationTitleProperty);
    return value.isValid() ? NText(value.toString()) : NText();
}

void DocumentationService::SetDocumentationTitle(QObject* element, const NText& title)
{
    if (element)
        element->setProperty(DocumentationTitleProperty, title ? QVariant(*title) : QVariant());
}

} // namespace vanrik

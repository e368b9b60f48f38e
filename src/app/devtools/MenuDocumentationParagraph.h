#pragma once

#include <QString>
#include <vector>

namespace vanrik {

// One entry of the menu outline: its title (access-key marks removed), its tooltip and its sub-entries.
struct MenuDocumentationParagraph
{
    QString Title;
    // Empty when the entry has no tooltip.
    QString Description;
    // The backstage's entries, gathered under "Projekt".
    bool IsProjectMenu = false;
    std::vector<MenuDocumentationParagraph> Children;

    bool operator==(const MenuDocumentationParagraph&) const = default;
};

} // namespace vanrik

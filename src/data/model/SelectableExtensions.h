#pragma once

#include <QString>

namespace vanrik {

class IColorDisplayNameProvider;
class ISelectable;

// Natural-language sentences about project items, German under a German interface and English otherwise. The
// wording is fixed: the sentence is what the search by meaning embeds and caches, so any change of a literal
// changes the results.
class SelectableExtensions
{
public:
    // One sentence about an element, zone, system, floor or comment; "Item named '...'" for anything else.
    // The colour provider names zone colours (without one, the hexadecimal form alone). Reads the model: call
    // it on the thread that owns the model. ArgumentNullError "item" for a null item.
    static QString GetSemanticDescription(const ISelectable* item, const IColorDisplayNameProvider* colorNames);
};

} // namespace vanrik

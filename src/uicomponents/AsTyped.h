#pragma once

#include <QString>

namespace vanrik {

// Outside text (a name a planner typed, a file brought, a server sent) made to show as typed in the places
// that Qt reads for more than text. Labels need nothing: PlainTextLabels makes them plain.
struct AsTyped
{
    // A tool tip: Qt reads one as rich text when it looks like markup; such a text is escaped, with its spaces
    // and line breaks kept.
    static QString ToolTip(const QString& text);
    // The caption of a button, check box, menu entry, tab or group box, where "&" marks the mnemonic key.
    static QString Caption(const QString& text);
};

} // namespace vanrik

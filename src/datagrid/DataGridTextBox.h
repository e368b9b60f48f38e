#pragma once

#include "utility/Signal.h"

#include <QString>

namespace vanrik {

// A text column's editing element: the text being edited and its selection. The grid prepares, reverts and
// commits it; the view shows it in a line edit and writes what the user types back with SetTextFromEditor.
class DataGridTextBox
{
public:
    const QString& Text() const { return m_text; }
    int SelectionStart() const { return m_selectionStart; }
    int SelectionLength() const { return m_selectionLength; }

    // Changes made by the grid: the editor on screen follows through Changed.
    void SetText(const QString& text);
    void Select(int start, int length);
    // What the user typed: nothing to follow.
    void SetTextFromEditor(const QString& text, int selectionStart, int selectionLength);

    Signal<> Changed;

private:
    QString m_text;
    int m_selectionStart = 0;
    int m_selectionLength = 0;
};

} // namespace vanrik

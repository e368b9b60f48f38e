#pragma once

namespace vanrik {

// A key press as the grid handles it: the Qt key code and the modifiers taken from the key event itself, so
// that a deferred key runs with the modifiers it was pressed with.
struct DataGridKeyEventArgs
{
    int Key = 0;
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
    // The press reached the grid itself, not one of its editors.
    bool FromGrid = true;
    // The focused editor is a text box that takes Return for a new line.
    bool TextBoxAcceptsReturn = false;
    bool Handled = false;
};

} // namespace vanrik

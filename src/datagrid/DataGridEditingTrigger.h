#pragma once

#include <QtCore/qnamespace.h>

namespace vanrik {

// What started a cell edit: a key (F2 puts the caret at the end, every other start selects the whole text),
// a tap, or the program itself.
struct DataGridEditingTrigger
{
    enum class Kind { Programmatic, Key, Tap };
    Kind TriggerKind = Kind::Programmatic;
    // The Qt key code of a key trigger.
    int Key = 0;

    static DataGridEditingTrigger FromKey(int key) { return {Kind::Key, key}; }
    static DataGridEditingTrigger Tap() { return {Kind::Tap, 0}; }
    bool IsF2() const { return TriggerKind == Kind::Key && Key == Qt::Key_F2; }
};

} // namespace vanrik

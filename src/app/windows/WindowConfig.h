#pragma once

#include <QString>

namespace vanrik {

// How an auxiliary window of one page type looks when it first opens: title, the prefix of its remembered
// placement, and its default and minimum client sizes in effective pixels.
struct WindowConfig
{
    QString Title;
    QString StateKey;
    int Width = 0;
    int Height = 0;
    int MinWidth = 400;
    int MinHeight = 250;

    bool operator==(const WindowConfig&) const = default;
};

} // namespace vanrik

#pragma once

namespace vanrik {

// The main window's title row: 0 shown (32 px); 1 collapsed with the alternative title area shown;
// 2 collapsed with the alternative title area hidden.
enum class TitleBarState
{
    Regular = 0,
    AlternativeTitle = 1,
    Hidden = 2,
};

} // namespace vanrik

#pragma once

#include <cstdint>

namespace vanrik {

// The grid's enumerations, with the numbers they are stored as.
enum class Visibility : std::int32_t { Visible = 0, Collapsed = 1 };
enum class DataGridClipboardCopyMode : std::int32_t { None = 0, ExcludeHeader = 1, IncludeHeader = 2 };
enum class DataGridGridLinesVisibility : std::int32_t { None = 0, Horizontal = 1, Vertical = 2, All = 3 };
// Bit 1: column headers, bit 2: row headers.
enum class DataGridHeadersVisibility : std::int32_t { None = 0, Column = 1, Row = 2, All = 3 };
enum class DataGridRowDetailsVisibilityMode : std::int32_t { VisibleWhenSelected = 0, Visible = 1, Collapsed = 2 };
enum class DataGridSelectionMode : std::int32_t { Extended = 0, Single = 1 };
enum class DataGridSelectionAction : std::int32_t {
    AddToSelection = 0,
    NoSelectionChange = 1,
    RemoveFromSelection = 2,
    SelectOnlyCurrent = 3,
    ExtendFromAnchor = 4,
};
enum class ScrollBarVisibility : std::int32_t { Disabled = 0, Auto = 1, Hidden = 2, Visible = 3 };
enum class IncrementalLoadingTrigger : std::int32_t { None = 0, Edge = 1 };
enum class DataGridEditAction : std::int32_t { Cancel = 0, Commit = 1 };

} // namespace vanrik

#pragma once

namespace vanrik {

// What caused the last change of the plan view; the canvas decides by it how to animate and log.
enum class DISPLAY_CHANGE_REASON : int {
    NONE = 0,
    BUTTON = 1,
    KEYBOARD = 2,
    MOUSE = 3,
    MOUSE_ZOOM = 4,
    CHANGE_FOCUS = 5,
};

} // namespace vanrik

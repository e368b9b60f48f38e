#pragma once

class QPalette;

namespace vanrik {

// The one look of every window: the Fusion style with a light or a dark palette. "Follow the system"
// uses the palette the platform gave the application at start.
class AppTheme
{
public:
    // 0 follow the system, 1 light, 2 dark; anything else is a NotSupportedError. Applied to the
    // application, so every open window takes it at once.
    static void Apply(int requestedTheme);
    static QPalette LightPalette();
    static QPalette DarkPalette();
    static bool IsDark(const QPalette& palette);
};

} // namespace vanrik

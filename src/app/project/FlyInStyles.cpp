#include "app/project/FlyInStyles.h"

namespace vanrik {

QString FlyInStyles::StyleSheet()
{
    return QStringLiteral(
        "vanrik--MoveableFlyIn { background: palette(window); border: 1px solid palette(mid); border-radius: 6px; }"
        "vanrik--MoveableFlyIn QWidget#FlyInHandle { background: palette(button); min-height: 14px;"
        " border-top-left-radius: 6px; border-top-right-radius: 6px; }"
        "vanrik--MoveableFlyIn QLabel#FlyInTitle { font-weight: bold; padding: 4px 8px; }");
}

} // namespace vanrik

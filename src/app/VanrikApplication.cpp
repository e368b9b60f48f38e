#include "app/VanrikApplication.h"

#include "app/controls/AccessibleComboBox.h"
#include "app/controls/ScannerButton.h"
#include "app/windows/AppIcon.h"
#include "uicomponents/PlainTextLabels.h"
#include "utility/UnhandledFailures.h"

namespace vanrik {

VanrikApplication::VanrikApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // Dialogs and message boxes carry the program's icon too; the desktop finds the launcher (and its icon)
    // by this name.
    setWindowIcon(AppIcon::Icon());
    setDesktopFileName(QStringLiteral("vanrik"));
    QAccessible::installFactory(&AccessibleComboBox::Factory);
    QAccessible::installFactory(&ScannerButton::AccessibleFactory);
    // Names, notes and server texts in labels show as typed, never as markup.
    PlainTextLabels::Install(*this);
}

bool VanrikApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportUnhandledFailure(std::current_exception());
        return false;
    }
}

} // namespace vanrik

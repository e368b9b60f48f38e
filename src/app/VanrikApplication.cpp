#include "app/VanrikApplication.h"

#include "app/controls/AccessibleComboBox.h"
#include "app/controls/ScannerButton.h"

#include "utility/UnhandledFailures.h"

namespace vanrik {

VanrikApplication::VanrikApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    QAccessible::installFactory(&AccessibleComboBox::Factory);
    QAccessible::installFactory(&ScannerButton::AccessibleFactory);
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

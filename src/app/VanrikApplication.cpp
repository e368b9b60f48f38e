#include "app/VanrikApplication.h"

#include "utility/UnhandledFailures.h"

namespace vanrik {

VanrikApplication::VanrikApplication(int& argc, char** argv) : QApplication(argc, argv) {}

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

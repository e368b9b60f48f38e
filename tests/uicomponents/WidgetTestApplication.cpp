#include "uicomponents/PlainTextLabels.h"

#include <QApplication>

#include <memory>

// The dialogs are real widgets: this binary runs under a widget application, whose labels show their texts as
// the program's do.
std::unique_ptr<QCoreApplication> createTestApplication(int& argc, char** argv)
{
    auto app = std::make_unique<QApplication>(argc, argv);
    vanrik::PlainTextLabels::Install(*app);
    return app;
}

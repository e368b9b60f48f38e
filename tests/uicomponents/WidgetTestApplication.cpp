#include <QApplication>

#include <memory>

// The dialogs are real widgets: this binary runs under a widget application.
std::unique_ptr<QCoreApplication> createTestApplication(int& argc, char** argv)
{
    return std::make_unique<QApplication>(argc, argv);
}

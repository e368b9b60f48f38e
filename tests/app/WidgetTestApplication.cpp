#include <QApplication>

#include <memory>

// The application's tests drive real widgets.
std::unique_ptr<QCoreApplication> createTestApplication(int& argc, char** argv)
{
    return std::make_unique<QApplication>(argc, argv);
}

#include <QCoreApplication>

#include <memory>

// The engine needs no windowing system: its tests run under a core application, without GUI or widgets.
std::unique_ptr<QCoreApplication> createTestApplication(int& argc, char** argv)
{
    return std::make_unique<QCoreApplication>(argc, argv);
}

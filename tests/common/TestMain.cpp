#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// A test binary of widgets defines this to run under a widget application; the others run under a
// plain GUI application and need not link the widget module.
__attribute__((weak)) std::unique_ptr<QCoreApplication> createTestApplication(int& argc, char** argv);

// Tests run headless; an application object lets timers, queued calls and QCoro tasks run.
int main(int argc, char** argv)
{
    // What the program keeps in the user's data folder (the registry of open projects, viewer copies) goes into a
    // folder of the run's own; tests that need another set it themselves. A test binary that a test starts as its
    // peer keeps the folder it was given.
    QTemporaryDir dataHome;
    if (qEnvironmentVariableIsEmpty("VANRIK_TEST_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
        qputenv("VANRIK_TEST_DATA_HOME", "1");
    }
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    std::unique_ptr<QCoreApplication> app = createTestApplication ? createTestApplication(argc, argv)
                                                                  : std::make_unique<QGuiApplication>(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

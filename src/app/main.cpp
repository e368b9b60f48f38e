#include "app/App.h"
#include "app/LoginRedirect.h"
#include "app/VanrikApplication.h"
#include "utility/FireAndForget.h"

#include <QCoreApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    // A process started for an account-login redirect only hands the address over and ends.
    if (const auto login = vanrik::LoginRedirect::FromArguments(arguments)) {
        QCoreApplication core(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("vanrik"));
        vanrik::LoginRedirect::TryForwardCallbackViaPipe(*login);
        return 0;
    }

    vanrik::VanrikApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vanrik"));
    vanrik::App app(vanrik::App::Options{QCoreApplication::arguments(), {}, {}, {}});
    // The program ends once the shutdown sequence has run (the usage statistics' last send among it), not at the
    // moment the main window closes.
    application.setQuitOnLastWindowClosed(false);
    QObject::connect(&app, &vanrik::App::ShutDown, &application, &QCoreApplication::quit, Qt::QueuedConnection);
    QTimer::singleShot(0, &app, [&app] { vanrik::fireAndForget(app.OnLaunched()); });
    const int status = QApplication::exec();
    app.ProcessExiting(status);
    return status;
}

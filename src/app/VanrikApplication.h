#pragma once

#include <QApplication>

namespace vanrik {

// The process's Qt application. A failure that escapes an event handler goes to the unhandled-failure
// handler (the application object reports it and ends the process) instead of unwinding through Qt.
class VanrikApplication : public QApplication
{
    Q_OBJECT
public:
    VanrikApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace vanrik

#pragma once

#include <QApplication>
#include <QSocketNotifier>
#include <QString>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace vanrik::test {

// The command pipe of a reader check's peer: one command a line on standard input ("quit", or the end of the input,
// ends the program), answers a line each on standard output.
class PeerCommands
{
public:
    using Handler = std::function<void(const QString& command)>;

    PeerCommands(QObject* context, Handler handler)
        : m_input(STDIN_FILENO, QSocketNotifier::Read), m_handler(std::move(handler))
    {
        QObject::connect(&m_input, &QSocketNotifier::activated, context, [this] { readCommands(); });
    }

    static void Answer(const QString& line)
    {
        std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
        std::fflush(stdout);
    }

private:
    void readCommands()
    {
        char buffer[256];
        const ssize_t read = ::read(STDIN_FILENO, buffer, sizeof(buffer) - 1);
        if (read <= 0) {
            QApplication::quit();
            return;
        }
        for (const QString& line : QString::fromUtf8(buffer, int(read)).split(u'\n', Qt::SkipEmptyParts)) {
            const QString command = line.trimmed();
            if (command == u"quit") {
                QApplication::quit();
                return;
            }
            m_handler(command);
        }
    }

    QSocketNotifier m_input;
    Handler m_handler;
};

} // namespace vanrik::test

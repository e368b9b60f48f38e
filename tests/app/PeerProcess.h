#pragma once

// Runs the test peer (tests/peer) and reads what it reports, line by line.

#include "app/ProgramPaths.h"

#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>

namespace vanrik::test {

class PeerProcess
{
public:
    // `environment` is set for the peer on top of this process's own (for example a data folder of its own).
    explicit PeerProcess(const QStringList& arguments, const QMap<QString, QString>& environment = {})
    {
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        if (!environment.isEmpty()) {
            QProcessEnvironment own = QProcessEnvironment::systemEnvironment();
            for (auto it = environment.begin(); it != environment.end(); ++it)
                own.insert(it.key(), it.value());
            m_process.setProcessEnvironment(own);
        }
        m_process.start(vanrik::test::testPeerPath(), arguments);
    }
    ~PeerProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    // Reads lines until `stop` says so for one of them (true) or the peer ends (false). Every line is kept.
    bool readUntil(const std::function<bool(const QString&)>& stop, int timeoutMs = 60000)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).chopped(1);
                lines.append(line);
                if (stop(line))
                    return true;
            }
            if (m_process.state() == QProcess::NotRunning || std::chrono::steady_clock::now() > deadline)
                return false;
            m_process.waitForReadyRead(100);
        }
    }

    // SIGKILL: no destructor, no flush, no unlocking.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
        // Whatever the pipe still holds was printed before the kill.
        readRest();
    }

    // Closes the peer's standard input and waits for it to end by itself.
    int finish()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(60000);
        readRest();
        return m_process.exitCode();
    }

    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }

    QStringList lines;

private:
    void readRest()
    {
        for (const QByteArray& line : m_process.readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                lines.append(QString::fromUtf8(line));
    }

    QProcess m_process;
};

} // namespace vanrik::test

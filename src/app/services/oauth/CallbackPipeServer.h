#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

namespace vanrik {

class FileLock;

// The URI-scheme channel of a browser login: a local socket in the user's runtime folder, reachable by the
// current user only, on which the second process started by the browser writes the redirect as one line.
// One login at a time holds it (a lock file beside the socket says so); a socket file that no live login holds is
// left over from a process that died and is replaced.
class CallbackPipeServer
{
public:
    // Far more than any redirect; a longer line is refused rather than read on without end.
    static constexpr qsizetype kMaxLine = 64 * 1024;

    // Listens at LoginRedirect::CallbackSocketPath(). IOError when another login listens there, or the socket
    // cannot be made.
    static std::unique_ptr<CallbackPipeServer> CreateCurrentUserPipeServer();
    ~CallbackPipeServer();
    CallbackPipeServer(const CallbackPipeServer&) = delete;
    CallbackPipeServer& operator=(const CallbackPipeServer&) = delete;

    // Takes the first connection and reads one line (UTF-8, a leading byte-order mark and the line end dropped):
    // a non-empty line goes to onLine; an empty line or the end of the stream reaches neither callback; a broken
    // read goes to onFailure. Later connections are not accepted.
    void AcceptOneLine(std::function<void(QString)> onLine, std::function<void(std::exception_ptr)> onFailure);

    QString Path() const { return m_path; }

private:
    CallbackPipeServer(QString path, std::unique_ptr<FileLock> lock);
    void onConnection();
    void onReadable();
    void finish(bool atEnd);

    QString m_path;
    std::unique_ptr<FileLock> m_lock;
    std::unique_ptr<QLocalServer> m_server;
    QPointer<QLocalSocket> m_socket;
    QByteArray m_buffer;
    bool m_done = false;
    std::function<void(QString)> m_onLine;
    std::function<void(std::exception_ptr)> m_onFailure;
};

} // namespace vanrik

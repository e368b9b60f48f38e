#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

class QLocalServer;

namespace vanrik {

// One process per project. The process that has a project open holds the project's key: a local server
// in the user's runtime folder named by the key's hash. Another process started for that project finds
// the server, asks it to come forward ("activate", answered by "ok") and ends. Find-or-register runs
// under a lock file, so two processes never both take a key; a socket left by a dead holder is removed.
class AppInstanceHelper : public QObject
{
    Q_OBJECT
public:
    static AppInstanceHelper& Instance();

    // The absolute, cleaned path: ".." segments meet, letter case is kept (paths are case-sensitive).
    static QString PathToKeyNormalization(const QString& path);

    // True when another process holds the path's key; otherwise this process holds it now. An empty path
    // is never open.
    bool IsProjectAlreadyOpen(const QString& path);
    // When another process holds the key: hands the activation over and reports true (the caller then
    // ends the process). Otherwise this process holds the key and the answer is false.
    QCoro::Task<bool> RedirectIfProjectIsAlreadyOpen(QString path);
    // Lets go of the key when it is the one held.
    void UnregisterKey(const QString& key);
    // The key this process holds, empty for none.
    QString HeldKey() const { return m_heldKey; }

    static QString ServerPathFor(const QString& key);

Q_SIGNALS:
    // Another process handed its activation to this one.
    void Activated();

private:
    AppInstanceHelper() = default;
    enum class Holder { This, Other, Failed };
    Holder findOrRegister(const QString& key);
    void release();
    void onConnection();

    QLocalServer* m_server = nullptr;
    QString m_heldKey;
};

} // namespace vanrik

#pragma once

#include <QString>
#include <QThread>
#include <QThreadPool>

namespace vanrik {

// A thread pool of its own for one kind of worker work, named so that its threads can be told apart (a profile, a
// debugger). Kept as a function's static, it is destroyed at exit after waiting for its work, as the global pool is.
class NamedThreadPool : public QThreadPool
{
public:
    explicit NamedThreadPool(const QString& name, int maxThreads = QThread::idealThreadCount())
    {
        setObjectName(name);
        setMaxThreadCount(maxThreads);
    }
};

} // namespace vanrik

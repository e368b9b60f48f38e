#include "utility/WorkerPriority.h"

#include <QCoreApplication>
#include <QThread>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vanrik {

namespace {

id_t currentThreadId()
{
    return id_t(syscall(SYS_gettid));
}

} // namespace

void WorkerPriority::LowerCurrentThread(int niceness)
{
    thread_local int lowered = 0;
    if (lowered >= niceness)
        return;
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread())
        return;
    lowered = niceness;
    // On Linux a niceness is each thread's own; raising it needs no privilege.
    if (CurrentNiceness() < niceness)
        setpriority(PRIO_PROCESS, currentThreadId(), niceness);
}

int WorkerPriority::CurrentNiceness()
{
    return getpriority(PRIO_PROCESS, currentThreadId());
}

} // namespace vanrik

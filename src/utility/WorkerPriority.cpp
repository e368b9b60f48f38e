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

void WorkerPriority::LowerCurrentThread()
{
    thread_local bool lowered = false;
    if (lowered)
        return;
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread())
        return;
    lowered = true;
    // On Linux a niceness is each thread's own; raising it needs no privilege.
    if (CurrentNiceness() < kWorkerNiceness)
        setpriority(PRIO_PROCESS, currentThreadId(), kWorkerNiceness);
}

int WorkerPriority::CurrentNiceness()
{
    return getpriority(PRIO_PROCESS, currentThreadId());
}

} // namespace vanrik

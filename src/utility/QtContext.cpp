#include "utility/QtContext.h"

#include "utility/Errors.h"

#include <QCoroFuture>
#include <QObject>
#include <QPromise>
#include <QThread>

namespace vanrik {

QtContext::QtContext(QObject* target) : m_target(target) {}

bool QtContext::Invoke(std::function<void()> action)
{
    if (!m_target)
        throw InvalidOperationError(QStringLiteral("The context has no dispatcher queue."));
    return QMetaObject::invokeMethod(m_target, std::move(action), Qt::QueuedConnection);
}

QCoro::Task<void> QtContext::InvokeAsync(std::function<void()> action)
{
    auto promise = std::make_shared<QPromise<void>>();
    auto failure = std::make_shared<std::exception_ptr>();
    promise->start();
    QFuture<void> future = promise->future();
    Invoke([promise, failure, action = std::move(action)]() {
        try {
            action();
        } catch (...) {
            *failure = std::current_exception();
        }
        promise->finish();
    });
    co_await future;
    if (*failure)
        std::rethrow_exception(*failure);
}

bool QtContext::isContextThread() const
{
    return m_target && m_target->thread() == QThread::currentThread();
}

} // namespace vanrik

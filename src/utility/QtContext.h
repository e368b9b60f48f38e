#pragma once

#include "utility/IContext.h"

#include <QPointer>

class QObject;

namespace vanrik {

// Runs actions on the thread of a QObject (normally the application object).
class QtContext final : public IContext
{
public:
    explicit QtContext(QObject* target);
    bool Invoke(std::function<void()> action) override;
    QCoro::Task<void> InvokeAsync(std::function<void()> action) override;
    bool isContextThread() const override;

private:
    QPointer<QObject> m_target;
};

} // namespace vanrik

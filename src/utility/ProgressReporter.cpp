#include "utility/ProgressReporter.h"

namespace vanrik {

void ProgressReporter::Report(double value)
{
    if (m_context && !m_context->isContextThread()) {
        std::weak_ptr<ProgressReporter> weak = weak_from_this();
        m_context->Invoke([weak, value] {
            if (auto self = weak.lock()) {
                self->m_last = value;
                self->ProgressChanged.emit(value);
            }
        });
        return;
    }
    m_last = value;
    ProgressChanged.emit(value);
}

std::function<void(double)> ProgressReporter::AsFunction()
{
    return [self = shared_from_this()](double value) { self->Report(value); };
}

} // namespace vanrik

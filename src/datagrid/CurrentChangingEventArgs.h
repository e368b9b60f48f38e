#pragma once

namespace vanrik {

// Announces that a view's current item is about to change; a cancelable change may be refused.
class CurrentChangingEventArgs
{
public:
    explicit CurrentChangingEventArgs(bool isCancelable = true) : m_isCancelable(isCancelable) {}
    bool IsCancelable() const { return m_isCancelable; }
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool cancel)
    {
        if (m_isCancelable)
            m_cancel = cancel;
    }

private:
    bool m_isCancelable;
    bool m_cancel = false;
};

} // namespace vanrik

#pragma once

#include <QLineEdit>
#include <functional>

namespace vanrik {

// A one-line text box that hands its text on when it loses the focus, not on every key.
class FocusCommitLineEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    std::function<void(const QString&)> Committed;

protected:
    void focusOutEvent(QFocusEvent* e) override
    {
        QLineEdit::focusOutEvent(e);
        if (Committed)
            Committed(text());
    }
};

} // namespace vanrik

#pragma once

#include <QPlainTextEdit>
#include <functional>

namespace vanrik {

// A text box of several lines (addresses) that hands its text on when it loses the focus; Tab moves on.
class FocusCommitTextEdit : public QPlainTextEdit
{
public:
    explicit FocusCommitTextEdit(QWidget* parent = nullptr) : QPlainTextEdit(parent) { setTabChangesFocus(true); }
    std::function<void(const QString&)> Committed;

    void SetTextIfChanged(const QString& text)
    {
        if (toPlainText() != text)
            setPlainText(text);
    }

protected:
    void focusOutEvent(QFocusEvent* e) override
    {
        QPlainTextEdit::focusOutEvent(e);
        if (Committed)
            Committed(toPlainText());
    }
};

} // namespace vanrik

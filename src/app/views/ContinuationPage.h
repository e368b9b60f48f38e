#pragma once

#include "app/views/Page.h"

#include <functional>

class QLabel;
class QPushButton;

namespace vanrik {

// A first-run page that the user leaves with one button, which runs the continuation its opener gave.
class ContinuationPage : public Page
{
    Q_OBJECT
public:
    explicit ContinuationPage(const QString& heading, QWidget* parent = nullptr);

    QPushButton* ContinueButton() const { return m_continue; }

protected:
    void SetContinuation(std::function<void()> continuation) { m_continuation = std::move(continuation); }

private:
    QLabel* m_heading;
    QPushButton* m_continue;
    std::function<void()> m_continuation;
};

} // namespace vanrik

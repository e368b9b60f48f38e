#pragma once

#include "app/views/Page.h"
#include "data/service/PageParameterHelpers.h"

#include <functional>
#include <optional>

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
    // Takes the continuation from the page's record (a record with a Continuation field); without a record
    // the button does nothing.
    template <typename Record>
    void TakeContinuation(const NavigationEventArgs& e)
    {
        std::optional<Record> record;
        if (PageParameterHelpers::IsExpectedPageParameters(e.Parameter, record))
            m_continuation = record->Continuation;
    }

private:
    QLabel* m_heading;
    QPushButton* m_continue;
    std::function<void()> m_continuation;
};

} // namespace vanrik

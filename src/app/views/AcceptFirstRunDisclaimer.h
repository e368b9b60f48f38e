#pragma once

#include "app/views/ContinuationPage.h"

namespace vanrik {

// First-run page; its parameter carries the step that follows it.
class AcceptFirstRunDisclaimer : public ContinuationPage
{
    Q_OBJECT
public:
    explicit AcceptFirstRunDisclaimer(QWidget* parent = nullptr);

protected:
    void OnNavigatedTo(const NavigationEventArgs& e) override;
};

} // namespace vanrik

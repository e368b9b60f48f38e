#pragma once

#include "app/views/ContinuationPage.h"

namespace vanrik {

// First-run page; its parameter carries the step that follows it.
class WelcomeView : public ContinuationPage
{
    Q_OBJECT
public:
    explicit WelcomeView(QWidget* parent = nullptr);

protected:
    void OnNavigatedTo(const NavigationEventArgs& e) override;
};

} // namespace vanrik

#include "app/views/WelcomeView.h"

#include "data/service/WelcomeViewPageParameter.h"

namespace vanrik {

WelcomeView::WelcomeView(QWidget* parent) : ContinuationPage(qtTrId("WelcomeView_Title"), parent)
{
    setObjectName(QStringLiteral("WelcomeView"));
}

void WelcomeView::OnNavigatedTo(const NavigationEventArgs& e)
{
    TakeContinuation<WelcomeViewPageParameter>(e);
}

} // namespace vanrik

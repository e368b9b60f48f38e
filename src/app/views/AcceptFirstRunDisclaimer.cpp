#include "app/views/AcceptFirstRunDisclaimer.h"

#include "data/service/AcceptFirstRunDisclaimerPageParameter.h"

namespace vanrik {

AcceptFirstRunDisclaimer::AcceptFirstRunDisclaimer(QWidget* parent) : ContinuationPage(qtTrId("AcceptFirstRunDisclaimer_Title"), parent)
{
    setObjectName(QStringLiteral("AcceptFirstRunDisclaimer"));
}

void AcceptFirstRunDisclaimer::OnNavigatedTo(const NavigationEventArgs& e)
{
    TakeContinuation<AcceptFirstRunDisclaimerPageParameter>(e);
}

} // namespace vanrik

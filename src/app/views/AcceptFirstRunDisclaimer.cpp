#include "app/views/AcceptFirstRunDisclaimer.h"

#include "data/service/AcceptFirstRunDisclaimerPageParameter.h"
#include "data/service/PageParameterHelpers.h"

namespace vanrik {

AcceptFirstRunDisclaimer::AcceptFirstRunDisclaimer(QWidget* parent) : ContinuationPage(qtTrId("AcceptFirstRunDisclaimer_Title"), parent)
{
    setObjectName(QStringLiteral("AcceptFirstRunDisclaimer"));
}

void AcceptFirstRunDisclaimer::OnNavigatedTo(const NavigationEventArgs& e)
{
    std::optional<AcceptFirstRunDisclaimerPageParameter> parameter;
    if (PageParameterHelpers::IsExpectedPageParameters(e.Parameter, parameter))
        SetContinuation(parameter->Continuation);
}

} // namespace vanrik

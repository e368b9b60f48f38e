#include "app/views/WelcomeView.h"

#include "data/service/WelcomeViewPageParameter.h"
#include "data/service/PageParameterHelpers.h"

namespace vanrik {

WelcomeView::WelcomeView(QWidget* parent) : ContinuationPage(qtTrId("WelcomeView_Title"), parent)
{
    setObjectName(QStringLiteral("WelcomeView"));
}

void WelcomeView::OnNavigatedTo(const NavigationEventArgs& e)
{
    std::optional<WelcomeViewPageParameter> parameter;
    if (PageParameterHelpers::IsExpectedPageParameters(e.Parameter, parameter))
        SetContinuation(parameter->Continuation);
}

} // namespace vanrik

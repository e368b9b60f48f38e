#include "app/views/ProjectView.h"

#include "data/service/PageParameterHelpers.h"

namespace vanrik {

ProjectView::ProjectView(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("ProjectView"));
}

void ProjectView::OnNavigatedTo(const NavigationEventArgs& e)
{
    PageParameterHelpers::IsExpectedPageParameters(e.Parameter, m_parameter);
}

} // namespace vanrik

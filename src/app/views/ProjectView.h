#pragma once

#include "app/views/IWindowAwarePage.h"
#include "app/views/Page.h"
#include "data/service/ProjectViewPageParameter.h"

#include <optional>

namespace vanrik {

// The start page: opening, creating and reopening projects.
class ProjectView : public Page, public IWindowAwarePage
{
    Q_OBJECT
public:
    explicit ProjectView(QWidget* parent = nullptr);

    VanrikWindow* CurrentWindow() const override { return m_window; }
    void SetCurrentWindow(VanrikWindow* window) override { m_window = window; }
    const std::optional<ProjectViewPageParameter>& Parameter() const { return m_parameter; }

protected:
    void OnNavigatedTo(const NavigationEventArgs& e) override;

private:
    VanrikWindow* m_window = nullptr;
    std::optional<ProjectViewPageParameter> m_parameter;
};

} // namespace vanrik

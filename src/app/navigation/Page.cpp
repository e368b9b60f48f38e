#include "app/navigation/Page.h"

namespace vanrik {

Page::Page(QWidget* parent) : QWidget(parent) {}

Page::~Page() = default;

void Page::OnNavigatedTo(const NavigationEventArgs&) {}

void Page::OnNavigatedFrom(const NavigationEventArgs&) {}

std::any Page::SaveState() const
{
    return {};
}

void Page::raiseLoaded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    Q_EMIT Loaded();
}

void Page::raiseUnloaded()
{
    if (!m_loaded)
        return;
    m_loaded = false;
    Q_EMIT Unloaded();
}

} // namespace vanrik

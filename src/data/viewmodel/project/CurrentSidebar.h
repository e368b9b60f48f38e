#pragma once

#include <memory>

namespace vanrik {

class SidebarVM;

// The sidebar view model of the open project's window, for the windows that edit the same rows (one per
// project scope; the sidebar puts its view model here when it is built).
class CurrentSidebar
{
public:
    std::shared_ptr<SidebarVM> Get() const { return m_vm.lock(); }
    void Set(const std::shared_ptr<SidebarVM>& vm) { m_vm = vm; }

private:
    std::weak_ptr<SidebarVM> m_vm;
};

} // namespace vanrik

#pragma once

#include "data/viewmodel/checker/IErrorCheckingListViewState.h"

#include <memory>

namespace vanrik {

class IStateSaver;
class IStateSaverFactory;

// Keeps "ErrorCheckingList_ZenMode" in the per-user view state. One per open project.
class ErrorCheckingListViewState final : public IErrorCheckingListViewState
{
public:
    static constexpr const char* kStateKey = "ErrorCheckingList";

    explicit ErrorCheckingListViewState(const std::shared_ptr<IStateSaverFactory>& stateSavers);

    bool ZenMode() const override { return m_zenMode; }
    void SetZenMode(bool value) override { Set(m_zenMode, value, ZenModeProperty); }
    void RestoreState() override;
    void SaveState() override;

private:
    std::shared_ptr<IStateSaver> m_saver;
    bool m_restored = false;
    bool m_zenMode = false;
};

} // namespace vanrik

#pragma once

#include "utility/NText.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"

#include <QCoroTask>
#include <memory>

namespace vanrik {

class IAttachmentRepository;
class PlanFlag;

// The view model of one plan flag's window: the flag, its tab and whether its primary image is there to show.
class PlanFlagPropertiesViewModel : public ViewModelBase
{
public:
    static constexpr const char* FlagProperty = "Flag";
    static constexpr const char* SelectedTabIndexProperty = "SelectedTabIndex";
    static constexpr const char* ShouldShowPlanFlagPrimaryImageProperty = "ShouldShowPlanFlagPrimaryImage";

    explicit PlanFlagPropertiesViewModel(std::shared_ptr<IAttachmentRepository> attachments);
    ~PlanFlagPropertiesViewModel() override;

    const std::shared_ptr<PlanFlag>& Flag() const noexcept { return m_flag; }
    void setFlag(std::shared_ptr<PlanFlag> value);
    int SelectedTabIndex() const noexcept { return m_selectedTabIndex; }
    void setSelectedTabIndex(int value) { Set(m_selectedTabIndex, value, SelectedTabIndexProperty); }
    const NText& ScrollToCommentId() const noexcept { return m_scrollToCommentId; }
    void setScrollToCommentId(const NText& value) { m_scrollToCommentId = value; }
    bool ShouldShowPlanFlagPrimaryImage() const;
    void Dispose();

private:
    QCoro::Task<void> loadPrimaryImage(std::shared_ptr<PlanFlag> flag);

    std::shared_ptr<IAttachmentRepository> m_attachments;
    std::shared_ptr<PlanFlag> m_flag;
    int m_selectedTabIndex = 0;
    NText m_scrollToCommentId;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    ScopedConnection m_flagChanged;
    ScopedConnection m_ownChanged;
};

} // namespace vanrik

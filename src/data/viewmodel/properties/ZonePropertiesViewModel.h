#pragma once

#include "utility/NText.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"

#include <QCoroTask>
#include <memory>

namespace vanrik {

class IAttachmentRepository;
class IProjectInfo;
class Zone;

// The view model of one zone's properties window. The page edits the zone itself; this adds the tab, the lock
// and whether the zone's primary image is there to show.
class ZonePropertiesViewModel : public ViewModelBase
{
public:
    static constexpr const char* ZoneProperty = "Zone";
    static constexpr const char* SelectedTabIndexProperty = "SelectedTabIndex";
    static constexpr const char* ReadOnlyProperty = "ReadOnly";
    static constexpr const char* ShouldShowZonePrimaryImageProperty = "ShouldShowZonePrimaryImage";

    ZonePropertiesViewModel(std::shared_ptr<IProjectInfo> projectInfo, std::shared_ptr<IAttachmentRepository> attachments);
    ~ZonePropertiesViewModel() override;

    const std::shared_ptr<vanrik::Zone>& Zone() const noexcept { return m_zone; }
    void setZone(std::shared_ptr<vanrik::Zone> value);
    int SelectedTabIndex() const noexcept { return m_selectedTabIndex; }
    void setSelectedTabIndex(int value) { Set(m_selectedTabIndex, value, SelectedTabIndexProperty); }
    const NText& ScrollToCommentId() const noexcept { return m_scrollToCommentId; }
    void setScrollToCommentId(const NText& value) { m_scrollToCommentId = value; }
    bool ReadOnly() const noexcept { return m_readOnly; }
    void setReadOnly(bool value) { Set(m_readOnly, value, ReadOnlyProperty); }
    bool InQuilletMode() const;
    bool ShowInspectionbookPreview() const { return !InQuilletMode(); }
    bool ShouldShowZonePrimaryImage() const;
    void Dispose();

private:
    QCoro::Task<void> loadPrimaryImage(std::shared_ptr<vanrik::Zone> zone);

    std::shared_ptr<IProjectInfo> m_projectInfo;
    std::shared_ptr<IAttachmentRepository> m_attachments;
    std::shared_ptr<vanrik::Zone> m_zone;
    int m_selectedTabIndex = 0;
    NText m_scrollToCommentId;
    bool m_readOnly = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    ScopedConnection m_zoneChanged;
    ScopedConnection m_ownChanged;
};

} // namespace vanrik

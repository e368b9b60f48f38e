#include "data/viewmodel/properties/ZonePropertiesViewModel.h"

#include "data/model/Zone.h"
#include "data/repositories/IAttachmentRepository.h"
#include "data/service/IProjectInfo.h"
#include "utility/FireAndForget.h"

namespace vanrik {

ZonePropertiesViewModel::ZonePropertiesViewModel(std::shared_ptr<IProjectInfo> projectInfo,
                                                 std::shared_ptr<IAttachmentRepository> attachments)
    : m_projectInfo(std::move(projectInfo)), m_attachments(std::move(attachments))
{
    m_ownChanged = PropertyChanged.connect([this](const QString& name) {
        if (name != QLatin1String(ZoneProperty))
            return;
        if (m_zone && m_attachments)
            fireAndForget(loadPrimaryImage(m_zone));
        else
            OnPropertyChanged(ShouldShowZonePrimaryImageProperty);
    });
}

ZonePropertiesViewModel::~ZonePropertiesViewModel()
{
    *m_alive = false;
}

void ZonePropertiesViewModel::setZone(std::shared_ptr<vanrik::Zone> value)
{
    if (value == m_zone)
        return;
    m_zoneChanged.disconnect();
    m_zone = std::move(value);
    OnPropertyChanged(ZoneProperty);
    if (m_zone)
        m_zoneChanged = m_zone->PropertyChanged.connect([this](const QString& name) {
            if (name == vanrik::Zone::PrimaryImageProperty)
                OnPropertyChanged(ShouldShowZonePrimaryImageProperty);
        });
}

bool ZonePropertiesViewModel::InQuilletMode() const
{
    return m_projectInfo && m_projectInfo->InQuilletMode();
}

bool ZonePropertiesViewModel::ShouldShowZonePrimaryImage() const
{
    return m_zone && m_zone->PrimaryImage();
}

void ZonePropertiesViewModel::Dispose()
{
    m_zoneChanged.disconnect();
    m_ownChanged.disconnect();
}

QCoro::Task<void> ZonePropertiesViewModel::loadPrimaryImage(std::shared_ptr<vanrik::Zone> zone)
{
    auto alive = m_alive;
    co_await zone->LoadPrimaryImage(m_attachments.get());
    if (*alive)
        OnPropertyChanged(ShouldShowZonePrimaryImageProperty);
}

} // namespace vanrik

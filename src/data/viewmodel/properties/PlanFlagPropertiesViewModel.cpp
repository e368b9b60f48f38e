#include "data/viewmodel/properties/PlanFlagPropertiesViewModel.h"

#include "data/model/PlanFlag.h"
#include "data/repositories/IAttachmentRepository.h"
#include "utility/FireAndForget.h"

namespace vanrik {

PlanFlagPropertiesViewModel::PlanFlagPropertiesViewModel(std::shared_ptr<IAttachmentRepository> attachments)
    : m_attachments(std::move(attachments))
{
    m_ownChanged = PropertyChanged.connect([this](const QString& name) {
        if (name == QLatin1String(FlagProperty) && m_flag && m_attachments)
            fireAndForget(loadPrimaryImage(m_flag));
    });
}

PlanFlagPropertiesViewModel::~PlanFlagPropertiesViewModel()
{
    *m_alive = false;
}

void PlanFlagPropertiesViewModel::setFlag(std::shared_ptr<PlanFlag> value)
{
    if (value == m_flag)
        return;
    m_flagChanged.disconnect();
    m_flag = std::move(value);
    OnPropertyChanged(FlagProperty);
    if (m_flag)
        m_flagChanged = m_flag->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(PlanFlag::PrimaryImageProperty))
                OnPropertyChanged(ShouldShowPlanFlagPrimaryImageProperty);
        });
}

bool PlanFlagPropertiesViewModel::ShouldShowPlanFlagPrimaryImage() const
{
    return m_flag && m_flag->PrimaryImage();
}

void PlanFlagPropertiesViewModel::Dispose()
{
    m_flagChanged.disconnect();
    m_ownChanged.disconnect();
}

QCoro::Task<void> PlanFlagPropertiesViewModel::loadPrimaryImage(std::shared_ptr<PlanFlag> flag)
{
    auto alive = m_alive;
    co_await flag->LoadPrimaryImage(m_attachments.get());
    if (*alive)
        OnPropertyChanged(ShouldShowPlanFlagPrimaryImageProperty);
}

} // namespace vanrik

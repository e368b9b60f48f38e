#pragma once

#include "data/repositories/OwnerLookup.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/service/IVanrikTelemetry.h"
#include "utility/ILogger.h"

#include <QString>
#include <memory>

namespace vanrik {

class IElementRepository;
class IPlanFlagRepository;
class ITagRepository;
class IZoneRepository;

// What the comment and attachment repositories share: the repositories of the owners their items belong to,
// and where they log and count.
class OwnedItemRepositoryBase
{
protected:
    OwnedItemRepositoryBase(std::shared_ptr<IZoneRepository> zoneRepository,
                            std::shared_ptr<IElementRepository> elementRepository,
                            std::shared_ptr<ITagRepository> tagRepository,
                            std::shared_ptr<IPlanFlagRepository> planFlagRepository, std::shared_ptr<ILogger> logger,
                            std::shared_ptr<IVanrikTelemetry> telemetry, std::shared_ptr<IVanrikAnalytics> analytics)
        : m_zoneRepository(std::move(zoneRepository)), m_elementRepository(std::move(elementRepository)),
          m_tagRepository(std::move(tagRepository)), m_planFlagRepository(std::move(planFlagRepository)),
          m_logger(logger ? std::move(logger) : nullLogger()), m_telemetry(std::move(telemetry)),
          m_analytics(analytics ? std::move(analytics) : std::make_shared<NullVanrikAnalytics>())
    {
    }
    ~OwnedItemRepositoryBase() = default;

    OwnerLookup Owners() const
    {
        return OwnerLookup(m_elementRepository.get(), m_zoneRepository.get(), m_tagRepository.get(),
                           m_planFlagRepository.get(), *m_logger);
    }
    // Counted unless the user has switched telemetry off.
    void TrackEvent(const QString& name) const
    {
        if (!m_telemetry || !m_telemetry->TelemetryDisabled())
            m_analytics->TrackEvent(name);
    }

    std::shared_ptr<IZoneRepository> m_zoneRepository;
    std::shared_ptr<IElementRepository> m_elementRepository;
    std::shared_ptr<ITagRepository> m_tagRepository;
    std::shared_ptr<IPlanFlagRepository> m_planFlagRepository;
    std::shared_ptr<ILogger> m_logger;
    std::shared_ptr<IVanrikTelemetry> m_telemetry;
    std::shared_ptr<IVanrikAnalytics> m_analytics;
};

} // namespace vanrik

#pragma once

#include "data/service/IVanrikAnalytics.h"

#include <QStringList>

namespace vanrik::test {

// Notes the name of every event tracked.
class RecordingAnalytics final : public IVanrikAnalytics
{
public:
    QStringList events;
    void TrackEvent(const QString& name, const QMap<QString, QString>&) noexcept override { events.append(name); }
};

} // namespace vanrik::test

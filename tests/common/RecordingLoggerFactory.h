#pragma once

#include "utility/ILogger.h"

#include <QStringList>

namespace vanrik::test {

// Remembers the category of every logger made; the loggers write nowhere.
class RecordingLoggerFactory final : public ILoggerFactory
{
public:
    std::shared_ptr<ILogger> CreateLogger(const QString& category) override
    {
        categories << category;
        return nullLogger();
    }
    QStringList categories;
};

} // namespace vanrik::test

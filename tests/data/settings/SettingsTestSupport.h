#pragma once

#include "common/SqliteCli.h"
#include "common/TestSupport.h"
#include "data/settings/AppSettings.h"
#include "data/settings/UnpackagedAppSettingsEnvironment.h"
#include "utility/ManualClock.h"
#include "utility/MemoryLogger.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace vanrik::test {

inline QString settingsFile()
{
    return UnpackagedAppSettingsEnvironment().GetSettingsDatabasePath();
}

inline QString storedSetting(const QString& key)
{
    return sqliteCli(settingsFile(), QStringLiteral("SELECT Value FROM Settings WHERE Key='%1';").arg(key));
}

struct SettingsFixture
{
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<MemoryLogger> log = std::make_shared<MemoryLogger>();

    std::shared_ptr<AppSettings> make(std::shared_ptr<ISecretStorage> secrets = nullptr)
    {
        AppSettingsOptions options;
        options.logger = log;
        options.clock = clock;
        options.sleep = [](std::chrono::milliseconds) {};
        return std::make_shared<AppSettings>(std::move(secrets), std::make_shared<UnpackagedAppSettingsEnvironment>(),
                                             options);
    }
};

} // namespace vanrik::test

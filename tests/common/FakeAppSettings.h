#pragma once

#include "data/settings/IAppSettings.h"

#include <QStringList>
#include <optional>

namespace vanrik::test {

// Settings that remember the recent projects added and answer the newest journal entry they are given.
class FakeAppSettings : public IAppSettings
{
public:
    QStringList recent;
    std::optional<RecentProjectEntry> newest;
    Signal<const QString&> changed;

    void Save() override {}
    bool ReloadFromStoreIfChanged() override { return false; }
    void ResetTeachingSettings() override {}
    std::vector<RecentProjectEntry> GetRecentProjects() override { return {}; }
    std::optional<RecentProjectEntry> GetMostRecentProject() override { return newest; }
    void AddRecentProject(const QString& path) override { recent.append(path); }
    void RemoveRecentProject(const QString&) override {}
    void SetMostRecentProjectClosed() override {}
    QString ProxyPassword() override { return {}; }
    void SetProxyPassword(const NText&) override {}
    QString HelpPassword() override { return {}; }
    void SetHelpPassword(const NText&) override {}
    Signal<const QString&>& PropertyChanged() override { return changed; }
    std::shared_future<void> InitializationTask() const override { return {}; }
    std::any GetValue(const QString&, const SettingType&, std::any d) override { return d; }
    void SetValue(const QString&, const SettingType&, std::any) override {}
};

} // namespace vanrik::test

#include "app/account/AccountServices.h"
#include "app/services/InstallationRegion.h"
#include "app/services/LocalSecretManager.h"
#include "app/services/ServiceContainer.h"
#include "app/services/ShellServices.h"
#include "common/TestSupport.h"
#include "data/service/IUserRegion.h"
#include "platform/PolicySettingsService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace vanrik;

namespace {

void writeRegionFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

} // namespace

// The installation's configuration, then the administrator's policy over it, then the system locale's country;
// with none of them a German installation.
TEST(InstallationRegionTest, PolicyThenConfigurationThenTheLocalesCountry)
{
    struct Case
    {
        const char* name;
        const char* installation; // installation.json, or none
        const char* policy;       // policies.ini, or none
        QLocale locale;
        const char* region;
    };
    const QLocale germany(QLocale::German, QLocale::Germany);
    const Case cases[] = {
        {"configuration", R"({"Channel":"public","Region":"de-CH"})", nullptr, germany, "de-CH"},
        {"policy", nullptr, "Region=\"de-CH\"\n", germany, "de-CH"},
        {"policy over configuration", R"({"Region":"de-CH"})", "Region=\"de-DE\"\n", germany, "de-DE"},
        {"locale", nullptr, nullptr, QLocale(QLocale::German, QLocale::Switzerland), "de-CH"},
        {"locale, other language", nullptr, nullptr, QLocale(QLocale::French, QLocale::Switzerland), "de-CH"},
        {"configuration over locale", R"({"Region":"de-DE"})", nullptr, QLocale(QLocale::German, QLocale::Switzerland), "de-DE"},
        {"none", nullptr, nullptr, germany, "de-DE"},
        {"none, abroad", R"({"Channel":"public"})", nullptr, QLocale(QLocale::English, QLocale::UnitedStates), "de-DE"},
        {"unknown values count as unset", R"({"Region":"CH"})", "Region=dword:1\n", germany, "de-DE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempXdg xdg;
        const QString installation = xdg.file(QStringLiteral("program/installation.json"));
        const QString policies = xdg.file(QStringLiteral("policies"));
        if (c.installation) {
            ASSERT_NO_FATAL_FAILURE(writeRegionFile(installation, c.installation));
        }
        if (c.policy) {
            ASSERT_NO_FATAL_FAILURE(writeRegionFile(policies + QStringLiteral("/policies.ini"), c.policy));
        }
        InstallationRegion region(LocalSecretManager(installation).Fetch().Region,
                                  std::make_shared<PolicySettingsService>(policies, QStringLiteral("planner")), c.locale);
        EXPECT_EQ(region.Region(), QString::fromLatin1(c.region));
    }
}

// The program's own registration asks the registered policies.
TEST(InstallationRegionTest, TheRegisteredRegionFollowsThePolicy)
{
    test::TempXdg xdg;
    const QString policies = xdg.file(QStringLiteral("policies"));
    ASSERT_NO_FATAL_FAILURE(writeRegionFile(policies + QStringLiteral("/policies.ini"), "Region=\"de-CH\"\n"));
    ServiceCollection services;
    ShellServices::Register(services);
    AccountServices::Register(services);
    services.Add<IPolicySettingsService>(ServiceLifetime::Singleton, [policies](ServiceResolver&) {
        return std::make_shared<PolicySettingsService>(policies, QStringLiteral("planner"));
    });
    ServiceContainer root(services);
    EXPECT_EQ(GetRequiredService<IUserRegion>(&root)->Region(), QStringLiteral("de-CH"));
    root.Dispose();
}

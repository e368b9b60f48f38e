#include "app/AppServices.h"
#include "app/navigation/Frame.h"
#include "app/navigation/NavigationFailureReport.h"
#include "app/navigation/TestPages.h"
#include "app/services/ICrashReportingClient.h"
#include "app/services/ServiceContainer.h"
#include "app/settings/About.h"
#include "app/settings/SettingsNavigation.h"
#include "app/windows/MainWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// Keeps what reached crash reporting, in order: "crumb:<text>" and "capture".
struct RecordingCrashReporting final : ICrashReportingClient
{
    QStringList events;
    bool IsEnabled() const override { return true; }
    void AddBreadcrumb(const QString& message, const QMap<QString, QString>&) noexcept override
    {
        events << QStringLiteral("crumb:") + message;
    }
    Guid CaptureException(const std::exception_ptr&, bool = true) override
    {
        events << QStringLiteral("capture");
        return Guid::newGuid();
    }
};

struct CrashHost
{
    std::shared_ptr<RecordingCrashReporting> crashes = std::make_shared<RecordingCrashReporting>();
    std::unique_ptr<ServiceContainer> root;
    IServiceProvider* previous = AppServices::Provider();
    CrashHost()
    {
        ServiceCollection s;
        s.Add<ICrashReportingClient>(ServiceLifetime::Singleton, [c = crashes](ServiceResolver&) { return c; });
        root = std::make_unique<ServiceContainer>(s);
        AppServices::SetProvider(root.get());
    }
    ~CrashHost() { AppServices::SetProvider(previous); }
};

} // namespace

// Every window's frame leaves its own breadcrumb before the failure is reported, then throws the failure on.
TEST(NavigationFailureReportTest, AFailedNavigationLeavesItsBreadcrumbBeforeTheReport)
{
    struct Case
    {
        const char* breadcrumb;
        std::function<std::unique_ptr<QWidget>(Frame*&)> make;
    };
    const Case cases[] = {
        {"MainWindow NavigationFailed",
         [](Frame*& frame) {
             auto window = std::make_unique<MainWindow>(std::make_shared<CategoryLogger<MainWindow>>(nullptr), nullptr,
                                                        nullptr, nullptr, nullptr);
             frame = window->ContentFrame();
             return std::unique_ptr<QWidget>(std::move(window));
         }},
        {"SettingsNavigation NavigationFailed",
         [](Frame*& frame) {
             auto page = std::make_unique<SettingsNavigation>();
             frame = page->ContentFrame();
             return std::unique_ptr<QWidget>(std::move(page));
         }},
        {"About NavigationFailed",
         [](Frame*& frame) {
             auto page = std::make_unique<About>();
             frame = page->ContentFrame();
             return std::unique_ptr<QWidget>(std::move(page));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.breadcrumb);
        CrashHost h;
        Frame* frame = nullptr;
        const auto owner = c.make(frame);
        ASSERT_TRUE(frame);
        QString thrown;
        try {
            frame->Navigate(PageType::Of<ThrowingPage>());
        } catch (const InvalidOperationError& e) {
            thrown = e.message();
        }
        EXPECT_EQ(thrown, QStringLiteral("page broke"));
        EXPECT_EQ(h.crashes->events, (QStringList{QStringLiteral("crumb:") + QLatin1String(c.breadcrumb),
                                                  QStringLiteral("capture")}));
    }
}

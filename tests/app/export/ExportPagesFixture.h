#pragma once

// The export pages in their window over a real project file, with a scripted picker, a clock at 14:07:09 local
// time on 5 March 2024, usage events and view state in memory.
#include "app/AppServices.h"
#include "app/ProjectScopeSupport.h"
#include "app/export/ExportPagesServices.h"
#include "app/services/FakeFilePickerBackend.h"
#include "app/services/ICrashReportingClient.h"
#include "app/export/ExportCSV.h"
#include "app/export/ExportPDFPage.h"
#include "app/navigation/Frame.h"
#include "app/export/JsonExport.h"
#include "app/navigation/NavigationFailureReport.h"
#include "app/WindowEvidence.h"
#include "app/windows/AuxWindow.h"
#include "app/windows/WindowTestSupport.h"
#include "common/MemoryAppSettings.h"
#include "common/TestFiles.h"
#include "data/model/Actor.h"
#include "data/model/Sensor.h"
#include "data/service/IProjectInfo.h"
#include "utility/ManualClock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vanrik::test {

// Keeps the failures it is sent.
struct FakeCrashReporting final : ICrashReportingClient
{
    std::vector<std::exception_ptr> captured;
    bool IsEnabled() const override { return true; }
    void AddBreadcrumb(const QString&, const QMap<QString, QString>&) noexcept override {}
    Guid CaptureException(const std::exception_ptr& failure, bool = true) override
    {
        captured.push_back(failure);
        return Guid::newGuid();
    }
};

struct ExportHost
{
    TempXdg xdg;
    QTemporaryDir dir{QDir::current().filePath(QStringLiteral("export-pages-XXXXXX"))};
    ScopedPages pages;
    bool pagesKept = (pages.add(PageType::Of<ExportCSV>()), pages.add(PageType::Of<JsonExport>()),
                      pages.add(PageType::Of<ExportPDFPage>()), true);
    std::shared_ptr<MemoryStateSaverFactory> states = std::make_shared<MemoryStateSaverFactory>();
    std::shared_ptr<FakeFilePickerBackend> pickers = std::make_shared<FakeFilePickerBackend>();
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    std::shared_ptr<FakeCrashReporting> crashes = std::make_shared<FakeCrashReporting>();
    // What a test sets is read back (the company logo, the creator).
    std::shared_ptr<MemoryAppSettings> settings = std::make_shared<MemoryAppSettings>();
    // 14:07:09 local time on 5 March 2024.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(DateTime(2024, 3, 5, 13, 7, 9, 0, DateTimeKind::Utc), 60);
    ProjectHost host{LogLevel::Debug, [this](ServiceCollection& s) {
                         ExportPagesServices::Register(s);
                         s.Add<IStateSaverFactory>(ServiceLifetime::Singleton, [p = states](ServiceResolver&) { return p; });
                         s.Add<IFilePickerBackend>(ServiceLifetime::Singleton, [p = pickers](ServiceResolver&) { return p; });
                         s.Add<IVanrikAnalytics>(ServiceLifetime::Singleton, [a = analytics](ServiceResolver&) { return a; });
                         s.Add<IClock>(ServiceLifetime::Singleton, [c = clock](ServiceResolver&) { return c; });
                         s.Add<ICrashReportingClient>(ServiceLifetime::Singleton, [c = crashes](ServiceResolver&) { return c; });
                         s.Add<IAppSettings>(ServiceLifetime::Singleton, [m = settings](ServiceResolver&) { return m; });
                         s.AddLogger<NavigationFailureReport>(QStringLiteral("Vanrik.Dudaza.NavigationFailureReport"));
                     }};
    std::shared_ptr<ServiceScope> scope = host.root->CreateScope();
    IServiceProvider* previous = AppServices::Provider();
    std::unique_ptr<AuxWindow> window;

    explicit ExportHost(bool viewerMode = false)
    {
        openProject(*scope, file(QStringLiteral("p.vanrik")), true, PreferredIcons::International);
        if (viewerMode)
            get<ProjectInfo>(*scope)->SetInViewerMode(true);
        AppServices::SetProvider(scope.get());
    }
    ~ExportHost()
    {
        window.reset();
        settle();
        AppServices::SetProvider(previous);
        ProjectServices::CloseProject(*scope);
    }

    QString file(const QString& name) const { return dir.filePath(name); }

    // Two sensors and two actuators; sensor 1 triggers actuator 2.
    void fill()
    {
        auto types = get<IElementTypeRepository>(*scope);
        auto elements = get<IElementRepository>(*scope);
        auto zones = get<IZoneRepository>(*scope);
        auto floor = get<IFloorRepository>(*scope)->AllFloors().first();
        const auto place = [&](std::shared_ptr<PlanElement> e, const QString& number, float x) {
            e->setNumber(number);
            e->SetPosition(floor, QVector2D(x, 50), zones.get());
            runSync(elements->AddElement(e, true, true));
        };
        auto s1 = std::make_shared<Sensor>(types->Sensortypes().at(0));
        place(s1, QStringLiteral("1"), 10);
        place(std::make_shared<Sensor>(types->Sensortypes().at(0)), QStringLiteral("2"), 20);
        place(std::make_shared<Actor>(types->Actortypes().at(0)), QStringLiteral("A1"), 30);
        auto a2 = std::make_shared<Actor>(types->Actortypes().at(0));
        place(a2, QStringLiteral("A2"), 40);
        s1->AddRelatedElement(a2);
        settle();
    }

    template <typename P>
    P* open()
    {
        window = std::make_unique<AuxWindow>(PageType::Of<P>(), std::any(), nullptr, false, 0, std::nullopt,
                                             testEnvironment(states));
        window->resize(800, 620);
        window->Activate();
        settle();
        return qobject_cast<P*>(window->ContentFrame()->Content());
    }

    int tracked(const QString& name) const
    {
        int count = 0;
        for (const auto& event : analytics->events)
            count += event.first == name;
        return count;
    }

    static void settle(int rounds = 10)
    {
        for (int i = 0; i < rounds; ++i)
            QCoreApplication::processEvents();
    }
    static bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 10000); }
};

// A click on the button's circle, where a planner clicks.
inline void choose(QRadioButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

} // namespace vanrik::test

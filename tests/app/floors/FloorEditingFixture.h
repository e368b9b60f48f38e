#pragma once

#include "app/AppServices.h"
#include "app/ProjectScopeSupport.h"
#include "app/services/FakeFilePickerBackend.h"
#include "app/floors/FloorEditingServices.h"
#include "app/floors/FloorEditing.h"
#include "app/floors/FloorEditingNavigation.h"
#include "app/navigation/Frame.h"
#include "app/floors/PdfPageSelector.h"
#include "app/windows/AuxWindow.h"
#include "app/windows/WindowTestSupport.h"
#include "data/service/DudazaWindowsInFrames.h"
#include "data/service/FloorEditingPageParameter.h"
#include "data/service/IProjectInfo.h"
#include "data/viewmodel/floors/FloorSelectorViewModel.h"
#include "data/viewmodel/project/VisualModel.h"
#include "utility/QtContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>
#include <functional>

namespace vanrik::test {

// Records the floor editing windows asked for.
class FloorEditingWindows : public DudazaWindowsInFrames
{
public:
    FloorEditingWindows() : DudazaWindowsInFrames(nullptr, nullptr, QUrl()) {}
    QStringList opened;
    QCoro::Task<void> OpenFloorEditing(QString subPage) override
    {
        opened.append(subPage);
        co_return;
    }
};

// A new project open in its scope, with the floor editing window's services, an in-memory view-state store, a
// scripted picker and the usage events recorded.
struct FloorEditingHost
{
    TempXdg xdg;
    QTemporaryDir dir;
    // The registrations below are global; what was registered before comes back afterwards.
    ScopedPages pages;
    bool pagesKept = (pages.add(PageType::Of<FloorEditingNavigation>()), pages.add(PageType::Of<PdfPageSelector>()), true);
    std::shared_ptr<MemoryStateSaverFactory> states = std::make_shared<MemoryStateSaverFactory>();
    std::shared_ptr<FakeFilePickerBackend> pickers = std::make_shared<FakeFilePickerBackend>();
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    std::shared_ptr<FloorEditingWindows> windows = std::make_shared<FloorEditingWindows>();
    ProjectHost host{LogLevel::Debug, [this](ServiceCollection& s) {
                         FloorEditingServices::Register(s);
                         s.Add<IStateSaverFactory>(ServiceLifetime::Singleton, [p = states](ServiceResolver&) { return p; });
                         s.Add<IFilePickerBackend>(ServiceLifetime::Singleton, [p = pickers](ServiceResolver&) { return p; });
                         s.Add<IOpenDudazaWindowService>(ServiceLifetime::Singleton, [w = windows](ServiceResolver&) { return w; });
                         s.Add<IVanrikAnalytics>(ServiceLifetime::Singleton, [a = analytics](ServiceResolver&) { return a; });
                         s.Add<IContext>(ServiceLifetime::Singleton,
                                         [](ServiceResolver&) { return std::make_shared<QtContext>(qApp); });
                     }};
    std::shared_ptr<ServiceScope> scope = host.root->CreateScope();
    IServiceProvider* previous = AppServices::Provider();
    std::unique_ptr<AuxWindow> window;

    explicit FloorEditingHost(const std::function<void(ProjectInfo&)>& mode = {})
    {
        openProject(*scope, dir.filePath(QStringLiteral("p.vanrik")), true, PreferredIcons::International);
        if (mode)
            mode(*get<ProjectInfo>(*scope));
        AppServices::SetProvider(scope.get());
    }
    ~FloorEditingHost()
    {
        window.reset();
        settle();
        AppServices::SetProvider(previous);
        ProjectServices::CloseProject(*scope);
    }

    // Closes the project and opens its file again, so what follows reads what the file holds.
    void reopen()
    {
        window.reset();
        settle();
        ProjectServices::CloseProject(*scope);
        scope = host.root->CreateScope();
        openProject(*scope, dir.filePath(QStringLiteral("p.vanrik")), false);
        AppServices::SetProvider(scope.get());
    }

    int tracked(const QString& name) const
    {
        int count = 0;
        for (const auto& event : analytics->events)
            count += event.first == name;
        return count;
    }

    // The floor editing window as the window service opens it.
    FloorEditingNavigation* open(const QString& subPage = QStringLiteral("floor"))
    {
        window = std::make_unique<AuxWindow>(PageType::Of<FloorEditingNavigation>(), FloorEditingPageParameter{subPage},
                                             nullptr, false, 0, std::nullopt, testEnvironment(states));
        window->resize(1000, 700);
        window->Activate();
        settle();
        return navigation();
    }
    FloorEditingNavigation* navigation() const
    {
        return qobject_cast<FloorEditingNavigation*>(window->ContentFrame()->Content());
    }
    FloorEditing* editing() const { return navigation()->Editing(); }

    std::shared_ptr<FloorSelectorViewModel> vm() { return get<FloorSelectorViewModel>(*scope); }
    std::shared_ptr<VisualModel> visual() { return get<VisualModel>(*scope); }
    std::shared_ptr<FakeMessageBox> boxes() { return std::dynamic_pointer_cast<FakeMessageBox>(get<IMessageBoxService>(*scope)); }
    std::shared_ptr<IFloorRepository> floors() { return get<IFloorRepository>(*scope); }

    static void settle(int rounds = 5)
    {
        for (int i = 0; i < rounds; ++i)
            QCoreApplication::processEvents();
    }
    // Runs the event loop until the condition holds (workers finish in their own time), at most ten seconds.
    static bool waitFor(const std::function<bool()>& condition)
    {
        return QTest::qWaitFor(condition, 10000);
    }

    QString file(const QString& name) const { return dir.filePath(name); }
    QString writePng(const QString& name, QSize size) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.save(file(name), "PNG");
        return file(name);
    }
    // Pages of the given sizes in millimetres, each with its number written large on it.
    QString writePdf(const QString& name, const QList<QSizeF>& pages) const
    {
        QPdfWriter writer(file(name));
        writer.setResolution(72);
        writer.setPageSize(QPageSize(pages.first(), QPageSize::Millimeter));
        QPainter painter(&writer);
        for (int i = 0; i < pages.size(); ++i) {
            if (i > 0) {
                writer.setPageSize(QPageSize(pages[i], QPageSize::Millimeter));
                writer.newPage();
            }
            const QRect area = painter.viewport();
            painter.setPen(QPen(Qt::black, 3));
            painter.drawRect(area.adjusted(20, 20, -20, -20));
            painter.drawLine(area.topLeft() + QPoint(20, 20), area.bottomRight() - QPoint(20, 20));
            QFont font = painter.font();
            font.setPixelSize(area.height() / 4);
            painter.setFont(font);
            painter.drawText(area, Qt::AlignCenter, QString::number(i + 1));
        }
        painter.end();
        return file(name);
    }
};

} // namespace vanrik::test

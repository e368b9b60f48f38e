#pragma once

#include "app/AppServices.h"
#include "app/ProjectScopeSupport.h"
#include "app/controls/CollectionListModel.h"
#include "app/gallery/ListDetailsView.h"
#include "app/converters/ImageResourceHelper.h"
#include "app/services/FakeFilePickerBackend.h"
#include "app/gallery/GalleryServices.h"
#include "app/gallery/CreatePlanElement.h"
#include "app/navigation/Frame.h"
#include "app/gallery/Gallery.h"
#include "app/windows/AuxWindow.h"
#include "app/windows/WindowTestSupport.h"
#include "data/model/ActorCategory.h"
#include "data/model/Actortype.h"
#include "data/model/Sensortype.h"
#include "data/service/CreateElementTypePageParameter.h"
#include "data/service/GalleryPageParameter.h"
#include "data/service/IProjectInfo.h"
#include "data/viewmodel/gallery/GalleryVM.h"
#include "utility/QtContext.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QListView>
#include <QPointer>
#include <QTest>
#include <functional>

namespace vanrik::test {

// A project open in its scope with the gallery's services, a scripted picker, an in-memory view-state store and
// the usage events recorded; the gallery and the editor open as the window service opens them.
struct GalleryHost
{
    TempXdg xdg;
    QTemporaryDir dir;
    ScopedPages pages;
    bool pagesKept = (pages.add(PageType::Of<Gallery>()), pages.add(PageType::Of<CreatePlanElement>()), true);
    std::shared_ptr<MemoryStateSaverFactory> states = std::make_shared<MemoryStateSaverFactory>();
    std::shared_ptr<FakeFilePickerBackend> pickers = std::make_shared<FakeFilePickerBackend>();
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    ProjectHost host{LogLevel::Debug, [this](ServiceCollection& s) {
                         GalleryServices::Register(s);
                         s.Add<IStateSaverFactory>(ServiceLifetime::Singleton, [p = states](ServiceResolver&) { return p; });
                         s.Add<IFilePickerBackend>(ServiceLifetime::Singleton, [p = pickers](ServiceResolver&) { return p; });
                         s.Add<IVanrikAnalytics>(ServiceLifetime::Singleton, [a = analytics](ServiceResolver&) { return a; });
                         s.Add<IContext>(ServiceLifetime::Singleton,
                                         [](ServiceResolver&) { return std::make_shared<QtContext>(qApp); });
                     }};
    std::shared_ptr<ServiceScope> scope = host.root->CreateScope();
    IServiceProvider* previous = AppServices::Provider();
    // The window deletes itself when it closes (the editor closes it after saving).
    QPointer<AuxWindow> window;

    explicit GalleryHost(const std::function<void(ProjectInfo&)>& mode = {})
    {
        openProject(*scope, dir.filePath(QStringLiteral("p.vanrik")), true, PreferredIcons::International);
        if (mode)
            mode(*get<ProjectInfo>(*scope));
        AppServices::SetProvider(scope.get());
    }
    ~GalleryHost()
    {
        delete window.data();
        settle();
        AppServices::SetProvider(previous);
        ProjectServices::CloseProject(*scope);
    }

    // Closes the project and opens its file again, so what follows reads what the file holds.
    void reopen()
    {
        delete window.data();
        settle();
        ProjectServices::CloseProject(*scope);
        scope = host.root->CreateScope();
        openProject(*scope, dir.filePath(QStringLiteral("p.vanrik")), false);
        AppServices::SetProvider(scope.get());
    }

    template <typename Parameter>
    Page* openPage(const PageType& type, Parameter parameter)
    {
        delete window.data();
        window = new AuxWindow(type, std::move(parameter), nullptr, false, 0, std::nullopt, testEnvironment(states));
        window->resize(1000, 700);
        window->Activate();
        settle();
        return window->ContentFrame()->Content();
    }
    Gallery* open(std::optional<qint32> subPage = 0, std::optional<qint64> typeId = std::nullopt,
                  std::optional<qint64> categoryId = std::nullopt)
    {
        GalleryPageParameter parameter;
        parameter.SubPage = subPage;
        parameter.ElementTypeId = typeId;
        parameter.CategoryId = categoryId;
        openPage(PageType::Of<Gallery>(), parameter);
        return gallery();
    }
    CreatePlanElement* openEditor(std::shared_ptr<PlanElementType> type = nullptr, std::optional<bool> sensor = std::nullopt)
    {
        openPage(PageType::Of<CreatePlanElement>(), CreateElementTypePageParameter{std::move(type), sensor});
        return editor();
    }
    Gallery* gallery() const { return window ? qobject_cast<Gallery*>(window->ContentFrame()->Content()) : nullptr; }
    CreatePlanElement* editor() const
    {
        return window ? qobject_cast<CreatePlanElement*>(window->ContentFrame()->Content()) : nullptr;
    }

    std::shared_ptr<IElementTypeRepository> types() { return get<IElementTypeRepository>(*scope); }
    std::shared_ptr<FakeMessageBox> boxes() { return std::dynamic_pointer_cast<FakeMessageBox>(get<IMessageBoxService>(*scope)); }

    static QByteArray png(QSize size, QColor color = Qt::darkRed)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(color);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    QString writePng(const QString& name, QSize size, QColor color = Qt::darkRed) const
    {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(png(size, color));
        return file.fileName();
    }

    std::shared_ptr<Sensortype> sensor(const QString& name)
    {
        auto t = std::make_shared<Sensortype>();
        t->setName(name);
        t->setIcon(std::make_shared<const VanrikImage>(png(QSize(32, 32), Qt::darkBlue)));
        runSync(types()->InsertSensorType(t));
        return t;
    }
    std::shared_ptr<Actortype> actuator(const QString& name, const std::shared_ptr<ActorCategory>& category = nullptr)
    {
        auto t = std::make_shared<Actortype>();
        t->setName(name);
        t->setIcon(std::make_shared<const VanrikImage>(png(QSize(32, 32), Qt::darkGreen)));
        t->setActorCategory(category);
        runSync(types()->InsertActorType(t, std::nullopt));
        return t;
    }
    std::shared_ptr<ActorCategory> category(const QString& name) { return runSync(types()->InsertCategory(name)); }

    // The row of the item in a list of the gallery; -1 when it is not listed.
    static int rowOf(ListDetailsView* list, const std::function<bool(const QVariant&)>& test)
    {
        auto* model = static_cast<CollectionListModel*>(list->ItemsSource());
        const QModelIndex index = model->Find(test);
        return index.isValid() ? index.row() : -1;
    }
    template <typename T>
    static int rowOf(ListDetailsView* list, const std::shared_ptr<T>& item)
    {
        return rowOf(list, [&item](const QVariant& v) { return v.value<std::shared_ptr<T>>() == item; });
    }
    template <typename T>
    static std::shared_ptr<T> selected(ListDetailsView* list)
    {
        return list->SelectedItem().data(CollectionListModel::ItemRole).template value<std::shared_ptr<T>>();
    }

    static void settle(int rounds = 5)
    {
        for (int i = 0; i < rounds; ++i)
            QCoreApplication::processEvents();
    }
    static bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 10000); }
};

} // namespace vanrik::test

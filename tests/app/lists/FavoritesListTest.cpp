#include "app/AppServices.h"
#include "app/services/ServiceContainer.h"
#include "app/lists/FavoritesList.h"
#include "app/windows/WindowTestSupport.h"
#include "data/model/ElementTag.h"
#include "data/model/Sensor.h"
#include "data/model/Sensortype.h"
#include "data/repositories/ITagRepository.h"
#include "data/service/DudazaWindowsInFrames.h"
#include "data/service/IProjectInfo.h"
#include "data/service/SelectionService.h"
#include "data/viewmodel/lists/FavoritesListVM.h"

#include <QEnterEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointingDevice>
#include <QTest>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

class Tags : public ITagRepository
{
public:
    std::vector<std::shared_ptr<ElementTag>> tags;
    std::vector<std::shared_ptr<ElementTag>> GetTags() const override { return tags; }
    std::shared_ptr<ElementTag> GetTag(const QString& name) const override
    {
        for (const auto& t : tags)
            if (t->Name() == name)
                return t;
        return nullptr;
    }
    QCoro::Task<std::shared_ptr<VanrikSystem>> CreateSystem(QString, std::shared_ptr<ActorCategory>) override
    {
        co_return std::shared_ptr<VanrikSystem>();
    }
    QCoro::Task<void> DeleteSystem(std::shared_ptr<VanrikSystem>) override { co_return; }
};

class OpenedProperties : public DudazaWindowsInFrames
{
public:
    OpenedProperties() : DudazaWindowsInFrames(nullptr, nullptr, QUrl()) {}
    std::vector<std::shared_ptr<PlanElement>> opened;
    QCoro::Task<void> OpenElementPropertiesPage(std::shared_ptr<PlanElement> element, NText, CommentPtr) override
    {
        opened.push_back(element);
        co_return;
    }
};

// The favourites page over a tag of its own; elements are made favourites by that tag.
struct FavoritesHost
{
    std::shared_ptr<Tags> tags = std::make_shared<Tags>();
    std::shared_ptr<ElementTag> favorite = std::make_shared<ElementTag>(QString::fromLatin1(FavoritesListVM::FavoriteTagName));
    std::shared_ptr<SelectionService> selection = std::make_shared<SelectionService>();
    std::shared_ptr<OpenedProperties> windows = std::make_shared<OpenedProperties>();
    std::shared_ptr<MemoryStateSaverFactory> states = std::make_shared<MemoryStateSaverFactory>();
    std::shared_ptr<ProjectInfo> info = std::make_shared<ProjectInfo>();
    std::vector<std::shared_ptr<PlanElement>> elements;
    std::unique_ptr<ServiceContainer> root;
    IServiceProvider* previous = AppServices::Provider();

    FavoritesHost()
    {
        tags->tags.push_back(favorite);
        ServiceCollection s;
        s.Add<ITagRepository>(ServiceLifetime::Singleton, [t = tags](ServiceResolver&) { return t; });
        s.Add<IVanrikSelectionService>(ServiceLifetime::Singleton, [v = selection](ServiceResolver&) { return v; });
        s.Add<IOpenDudazaWindowService>(ServiceLifetime::Singleton, [w = windows](ServiceResolver&) { return w; });
        s.Add<IStateSaverFactory>(ServiceLifetime::Singleton, [p = states](ServiceResolver&) { return p; });
        s.Add<IProjectInfo>(ServiceLifetime::Singleton, [i = info](ServiceResolver&) { return i; });
        s.Add<FavoritesListVM>(ServiceLifetime::Transient, [](ServiceResolver& r) {
            return std::make_shared<FavoritesListVM>(r.Require<ITagRepository>(), r.Get<IVanrikSelectionService>(),
                                                     r.Get<IProjectInfo>());
        });
        root = std::make_unique<ServiceContainer>(s);
        AppServices::SetProvider(root.get());
    }
    ~FavoritesHost() { AppServices::SetProvider(previous); }

    std::shared_ptr<PlanElement> add(const QString& typeName, const QString& number)
    {
        auto type = std::make_shared<Sensortype>();
        type->setName(typeName);
        auto element = std::make_shared<Sensor>(type);
        element->setNumber(number);
        element->setFavoriteTag(favorite);
        element->setIsFavorite(true);
        elements.push_back(element);
        return element;
    }
    QString stored() const
    {
        const auto it = states->values->find(QStringLiteral("favoritesList_SortingOrder"));
        return it == states->values->end() ? QString() : it->second.text;
    }
};

QStringList numbers(FavoritesList& page)
{
    QStringList result;
    for (int row = 0; row < page.List()->count(); ++row)
        result << page.List()->itemWidget(page.List()->item(row))->findChild<QLabel*>(QStringLiteral("Number"))->text();
    return result;
}

QAction* sortEntry(FavoritesList& page, const char* name)
{
    return page.SortMenu()->findChild<QAction*>(QLatin1String(name));
}

} // namespace

TEST(FavoritesListTest, SortMenuSwitchesOrderAndDirectionAndTheOrderIsRememberedOnce)
{
    FavoritesHost h;
    h.add(QStringLiteral("Rauchmelder"), QStringLiteral("10"));
    h.add(QStringLiteral("Handmelder"), QStringLiteral("3"));
    h.add(QStringLiteral("Rauchmelder"), QStringLiteral("2"));
    {
        FavoritesList page;
        EXPECT_EQ(numbers(page), (QStringList{"3", "2", "10"}));
        EXPECT_TRUE(sortEntry(page, "SortByType")->isChecked());
        EXPECT_EQ(page.CountText()->text(), qtTrId("FavoritesList_Count").arg(3));
        EXPECT_FALSE(page.EmptyMessage()->isVisibleTo(&page));

        struct Step
        {
            const char* entry;
            SortingOption order;
            QStringList numbers;
        };
        for (const Step& step : {Step{"SortByType", SortingOption::Type_DESC, {"2", "10", "3"}},
                                 Step{"SortByType", SortingOption::Type, {"3", "2", "10"}},
                                 Step{"SortByNumber", SortingOption::Number, {"2", "3", "10"}},
                                 Step{"SortByNumber", SortingOption::Number_DESC, {"10", "3", "2"}}}) {
            sortEntry(page, step.entry)->trigger();
            EXPECT_EQ(page.ViewModel()->SortingOrder(), step.order) << step.entry;
            EXPECT_EQ(numbers(page), step.numbers) << step.entry;
            EXPECT_TRUE(sortEntry(page, step.entry)->isChecked());
        }
        Q_EMIT page.Unloaded();
        EXPECT_EQ(h.stored(), QStringLiteral("Number_DESC"));
    }
    FavoritesList again;
    EXPECT_EQ(again.ViewModel()->SortingOrder(), SortingOption::Number_DESC);
    EXPECT_EQ(h.stored(), QString());
}

TEST(FavoritesListTest, AStoredOrderOfNoKnownNameReadsAsType)
{
    for (const QString& text : {QStringLiteral("Floor_DESC"), QStringLiteral("floor_desc"), QStringLiteral("7"), QString()}) {
        FavoritesHost h;
        h.states->setText(QStringLiteral("favoritesList_SortingOrder"), text);
        FavoritesList page;
        EXPECT_EQ(page.ViewModel()->SortingOrder(), text == u"Floor_DESC" ? SortingOption::Floor_DESC : SortingOption::Type)
            << text.toStdString();
        EXPECT_EQ(h.stored(), QString());
    }
    EXPECT_EQ(FavoritesList::RestoredOrder(std::nullopt), SortingOption::Type);
}

TEST(FavoritesListTest, RowsOpenSelectAndLeaveTheFavourites)
{
    FavoritesHost h;
    const auto first = h.add(QStringLiteral("Handmelder"), QStringLiteral("1"));
    const auto second = h.add(QStringLiteral("Rauchmelder"), QStringLiteral("2"));
    FavoritesList page;
    page.resize(800, 400);
    page.show();
    ASSERT_EQ(page.List()->count(), 2);

    page.List()->setCurrentRow(0);
    QTest::keyClick(page.List(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(h.windows->opened.size(), 1u);
    EXPECT_EQ(h.windows->opened[0], first);

    page.List()->setCurrentRow(1);
    page.RowMenu()->findChild<QAction*>(QStringLiteral("SelectEntry"))->trigger();
    EXPECT_EQ(h.selection->SelectedElement(), second);
    page.RowMenu()->findChild<QAction*>(QStringLiteral("RemoveEntry"))->trigger();
    EXPECT_FALSE(second->IsFavorite());
    EXPECT_EQ(numbers(page), QStringList{"1"});
    EXPECT_EQ(page.CountText()->text(), qtTrId("FavoritesList_Count").arg(1));

    // The hover buttons come with a mouse or a pen, never with touch.
    QWidget* row = page.List()->itemWidget(page.List()->item(0));
    QPointingDevice touch(QStringLiteral("touch"), 99, QInputDevice::DeviceType::TouchScreen, QPointingDevice::PointerType::Finger,
                          QInputDevice::Capability::Position, 1, 0);
    struct Case
    {
        const QPointingDevice* device;
        bool shown;
    };
    for (const Case& c : {Case{&touch, false}, Case{QPointingDevice::primaryPointingDevice(), true}}) {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), row->mapToGlobal(QPointF(5, 5)), c.device);
        QCoreApplication::sendEvent(row, &enter);
        EXPECT_EQ(page.HoverButtonsOf(0)->isVisible(), c.shown);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(row, &leave);
        EXPECT_FALSE(page.HoverButtonsOf(0)->isVisible());
    }

    first->setIsFavorite(false);
    EXPECT_EQ(page.List()->count(), 0);
    EXPECT_TRUE(page.EmptyMessage()->isVisible());
}

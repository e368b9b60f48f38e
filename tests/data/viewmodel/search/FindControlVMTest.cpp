#include "data/model/ElementModelTestSupport.h"
#include "data/service/ProjectModelFixture.h"
#include "data/viewmodel/search/FindControlVM.h"

#include <QTemporaryDir>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>
#include <qcorosignal.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// Answers each query with the item named by it after a pause, and remembers whether it was cancelled meanwhile.
struct SlowSemanticSearch final : ISemanticSearchService
{
    std::map<QString, std::shared_ptr<ISelectable>> answers;
    std::map<QString, bool> cancelled;
    int calls = 0;

    QCoro::Task<void> WarmUpAsync(std::vector<SemanticSearchItem>, std::stop_token) override { co_return; }
    QCoro::Task<std::vector<ScoredResult>> SearchAsync(std::vector<std::shared_ptr<ISelectable>>, QString query, int,
                                                       std::vector<std::shared_ptr<ISelectable>>,
                                                       std::stop_token token) override
    {
        ++calls;
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(50);
        co_await qCoro(&timer, &QTimer::timeout);
        cancelled[query] = token.stop_requested();
        co_return std::vector<ScoredResult>{{answers[query], 0.9f}};
    }
};

} // namespace

TEST(FindControlVMTest, ANewerTermCancelsTheOlderSearchByMeaningAndDropsItsLateHits)
{
    QTemporaryDir dir;
    ProjectModel model(dir.filePath(QStringLiteral("find.vanrik")));
    model.initialize(true);
    auto floor = model.restore(true);
    auto semantic = std::make_shared<SlowSemanticSearch>();
    auto other = runSync(model.floors->CreateFloorBelow(QStringLiteral("Dach")));
    semantic->answers[QStringLiteral("ab")] = floor;
    semantic->answers[QStringLiteral("cd")] = other;
    FindControlVM vm({model.elements, model.tags, model.zones, model.floors, model.projectInfo, model.comments,
                      nullptr, nullptr, semantic, nullptr, nullptr});

    vm.SetSearchTerm(QStringLiteral("ab"));
    ASSERT_TRUE(waitFor([&] { return semantic->calls == 1; }));
    vm.SetSearchTerm(QStringLiteral("cd"));
    ASSERT_TRUE(waitFor([&] { return semantic->cancelled.size() == 2 && !vm.IsSearching(); }));

    EXPECT_TRUE(semantic->cancelled[QStringLiteral("ab")]);
    EXPECT_FALSE(semantic->cancelled[QStringLiteral("cd")]);
    ASSERT_EQ(vm.SearchResults().Count(), 1);
    EXPECT_EQ(vm.SearchResults()[0]->Result(), other);
    EXPECT_EQ(vm.SearchResults()[0]->SearchTerm(), QStringLiteral("cd"));
    EXPECT_TRUE(vm.SearchResults()[0]->IsSemanticResult());

    // After disposal a change searches no more.
    vm.Dispose();
    vm.SetSearchTerm(QStringLiteral("ab"));
    QCoreApplication::processEvents();
    EXPECT_EQ(semantic->calls, 2);
}

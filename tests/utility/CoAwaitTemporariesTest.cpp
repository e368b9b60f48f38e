// g++ 12 destroys a temporary of a co_await expression twice when it is a conditional expression of class type,
// an aggregate built in place or a lambda capturing by value. The code keeps those in statements of their own and
// relies on the shapes below staying sound; each one really suspends before it uses its argument.
#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <coroutine>
#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

std::deque<std::coroutine_handle<>> g_suspended;
std::set<const void*> g_alive;
int g_made = 0;
int g_destroyed = 0;
int g_faults = 0;

struct Later
{
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> h) { g_suspended.push_back(h); }
    void await_resume() const {}
};

struct Tracked
{
    int value = 0;
    explicit Tracked(int v) : value(v) { made(); }
    Tracked(const Tracked& o) : value(o.Value()) { made(); }
    Tracked(Tracked&& o) noexcept : value(o.Value()) { made(); }
    ~Tracked()
    {
        if (!g_alive.erase(this))
            ++g_faults;
        ++g_destroyed;
    }
    int Value() const
    {
        if (!g_alive.count(this))
            ++g_faults;
        return value;
    }

private:
    void made()
    {
        g_alive.insert(this);
        ++g_made;
    }
};

Tracked make(int v) { return Tracked(v); }
QCoro::Task<int> byValue(Tracked t) { co_await Later{}; co_return t.Value(); }
QCoro::Task<int> byConstRef(const Tracked& t) { co_await Later{}; co_return t.Value(); }
QCoro::Task<int> byVector(int v, std::vector<Tracked> more) { co_await Later{}; co_return v + int(more.size()); }
QCoro::Task<int> byFunction(std::function<int()> f) { co_await Later{}; co_return f(); }
QCoro::Task<int> byShared(std::shared_ptr<Tracked> t) { co_await Later{}; co_return t ? t->Value() : -1; }

std::shared_ptr<Tracked> g_shared;
bool g_choose = true;

QCoro::Task<int> callResultByValue() { co_return co_await byValue(make(1)); }
QCoro::Task<int> temporaryToConstRef() { const int r = co_await byConstRef(Tracked(1)); co_return r; }
QCoro::Task<int> emptyBracesOfAClass() { co_return co_await byVector(1, {}); }
QCoro::Task<int> lambdaByReference()
{
    Tracked t(1);
    const int r = co_await byFunction([&t] { return t.Value(); });
    co_return r;
}
QCoro::Task<int> namedLambdaByValue()
{
    Tracked t(1);
    auto read = [t] { return t.Value(); };
    co_return co_await byFunction(std::move(read));
}
QCoro::Task<int> conditionalChosenFirst()
{
    std::shared_ptr<Tracked> chosen = g_choose ? g_shared : nullptr;
    co_return co_await byShared(std::move(chosen));
}
QCoro::Task<int> taskMadeFirst()
{
    auto task = byValue(g_choose ? Tracked(1) : Tracked(2));
    co_return co_await std::move(task);
}

QCoro::Task<void> awaitShape(QCoro::Task<int> (*shape)(), int& result)
{
    result = co_await shape();
}

struct Shape
{
    const char* name;
    QCoro::Task<int> (*run)();
    int expected;
};

void PrintTo(const Shape& shape, std::ostream* os) { *os << shape.name; }

class CoAwaitTemporaries : public ::testing::TestWithParam<Shape>
{};

TEST_P(CoAwaitTemporaries, EveryObjectIsDestroyedOnceAndOnlyAfterUse)
{
    g_made = g_destroyed = g_faults = 0;
    g_shared = std::make_shared<Tracked>(7);
    const long owners = g_shared.use_count();
    int result = 0;
    {
        auto outer = awaitShape(GetParam().run, result);
        while (!g_suspended.empty()) {
            auto h = g_suspended.front();
            g_suspended.pop_front();
            h.resume();
        }
        EXPECT_TRUE(outer.isReady());
    }
    EXPECT_EQ(result, GetParam().expected);
    EXPECT_EQ(g_faults, 0);
    EXPECT_EQ(g_shared.use_count(), owners);
    g_shared.reset();
    EXPECT_EQ(g_made, g_destroyed);
}

INSTANTIATE_TEST_SUITE_P(SoundShapes, CoAwaitTemporaries,
                         ::testing::Values(Shape{"CallResultByValue", callResultByValue, 1},
                                           Shape{"TemporaryToConstRef", temporaryToConstRef, 1},
                                           Shape{"EmptyBracesOfAClass", emptyBracesOfAClass, 1},
                                           Shape{"LambdaByReference", lambdaByReference, 1},
                                           Shape{"NamedLambdaByValue", namedLambdaByValue, 1},
                                           Shape{"ConditionalChosenFirst", conditionalChosenFirst, 7},
                                           Shape{"TaskMadeFirst", taskMadeFirst, 1}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

} // namespace

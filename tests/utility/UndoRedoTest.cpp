#include "common/TestSupport.h"
#include "utility/ManualDelay.h"
#include "utility/PropertyUndoTracker.h"
#include "utility/ViewModelBase.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace std::chrono_literals;

namespace {

class EditedSystem : public ViewModelBase
{
public:
    QString name() const { return m_name; }
    void setName(const QString& v) { Set(m_name, v, "Name"); }
    bool sub() const { return m_sub; }
    void setSub(bool v) { Set(m_sub, v, "IsSubSystem"); }

private:
    QString m_name = QStringLiteral("A");
    bool m_sub = false;
};

void pump()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

struct Fixture
{
    std::shared_ptr<ManualDelay> delay = std::make_shared<ManualDelay>();
    UndoRedoManager manager;
    EditedSystem system;
    std::optional<PropertyUndoTracker> tracker;
    int stateChanges = 0;
    ScopedConnection counting{manager.StateChanged.connect([this](UndoRedoManager&) { ++stateChanges; })};

    explicit Fixture(int nameDebounce = 500)
    {
        tracker.emplace(manager, delay);
        tracker->Track<QString>(system.PropertyChanged, QStringLiteral("Name"), [this] { return system.name(); },
                                [this](const QString& v) { system.setName(v); }, QStringLiteral("Change system name"),
                                nameDebounce);
        tracker->Track<bool>(system.PropertyChanged, QStringLiteral("IsSubSystem"), [this] { return system.sub(); },
                             [this](const bool& v) { system.setSub(v); }, QStringLiteral("Toggle sub-system"));
    }
    void advance(std::chrono::milliseconds by)
    {
        delay->advance(by);
        pump();
    }
};

// An action whose undo changes a property, to show that the change is not recorded.
struct ThrowingAction : IUndoableAction
{
    void Undo() override { throw InvalidOperationError(QStringLiteral("broken")); }
    void Redo() override {}
    QString Description() const override { return {}; }
};

} // namespace

TEST(UndoRedoTest, DebouncedBurstIsOneActionFromFirstToLastValue)
{
    Fixture f;
    f.system.setName(QStringLiteral("B"));
    f.advance(200ms);
    f.system.setName(QStringLiteral("C"));
    f.advance(499ms);
    EXPECT_FALSE(f.manager.CanUndo());
    f.advance(1ms);
    ASSERT_EQ(f.manager.UndoCount(), 1u);
    EXPECT_EQ(f.manager.PeekUndo()->Description(), QStringLiteral("Change system name"));

    f.manager.Undo();
    EXPECT_EQ(f.system.name(), QStringLiteral("A"));
    EXPECT_FALSE(f.manager.CanUndo());
    f.manager.Redo();
    EXPECT_EQ(f.system.name(), QStringLiteral("C"));
    // The undo's own change was not recorded.
    EXPECT_EQ(f.manager.UndoCount(), 1u);
    EXPECT_FALSE(f.manager.CanRedo());
}

TEST(UndoRedoTest, BurstBackToStartIsStillOneAction)
{
    Fixture f;
    f.system.setName(QStringLiteral("B"));
    f.system.setName(QStringLiteral("A"));
    f.advance(500ms);
    ASSERT_EQ(f.manager.UndoCount(), 1u);
    auto* action = dynamic_cast<SimpleUndoAction<QString>*>(f.manager.PeekUndo().get());
    ASSERT_TRUE(action);
    EXPECT_EQ(action->OldValue(), QStringLiteral("A"));
    EXPECT_EQ(action->NewValue(), QStringLiteral("A"));
}

TEST(UndoRedoTest, UndoDuringPendingBurstUndoesTheBurstFirst)
{
    Fixture f;
    f.system.setSub(true);
    f.system.setName(QStringLiteral("B"));
    f.advance(100ms);
    f.manager.Undo();
    EXPECT_EQ(f.system.name(), QStringLiteral("A"));
    EXPECT_TRUE(f.system.sub());
    f.advance(1000ms); // the cancelled wait records nothing more
    EXPECT_EQ(f.manager.UndoCount(), 1u);
    EXPECT_EQ(f.manager.RedoCount(), 1u);
}

TEST(UndoRedoTest, PendingBurstOfOnePropertyLiesBelowAnotherPropertysAction)
{
    Fixture f;
    f.system.setName(QStringLiteral("B"));
    f.system.setSub(true);
    ASSERT_EQ(f.manager.UndoCount(), 2u);
    EXPECT_EQ(f.manager.PeekUndo()->Description(), QStringLiteral("Toggle sub-system"));
}

TEST(UndoRedoTest, EqualValuesOtherPropertiesAndEmptyStacksRecordNothing)
{
    Fixture f(0);
    f.system.setName(QStringLiteral("A"));
    f.system.PropertyChanged.emit(QStringLiteral("Other"));
    f.manager.Undo();
    f.manager.Redo();
    f.manager.Clear();
    EXPECT_EQ(f.stateChanges, 0);

    f.system.setName(QStringLiteral("B"));
    f.system.setName(QStringLiteral("C"));
    EXPECT_EQ(f.manager.UndoCount(), 2u);
    f.manager.Undo();
    f.system.setSub(true);
    EXPECT_FALSE(f.manager.CanRedo());
}

TEST(UndoRedoTest, FailingUndoLeavesTheActionOnNeitherStack)
{
    UndoRedoManager m;
    int changed = 0;
    ScopedConnection c(m.StateChanged.connect([&](UndoRedoManager&) { ++changed; }));
    m.Push(std::make_shared<ThrowingAction>());
    EXPECT_THROW(m.Undo(), InvalidOperationError);
    EXPECT_FALSE(m.CanUndo() || m.CanRedo() || m.IsBusy());
    EXPECT_EQ(changed, 2);
}

TEST(UndoRedoTest, DisposeRecordsPendingBurstThenClearsAndStopsTracking)
{
    Fixture f;
    f.system.setName(QStringLiteral("B"));
    f.tracker->Dispose();
    EXPECT_FALSE(f.manager.CanUndo() || f.manager.CanRedo());
    f.system.setSub(true);
    f.advance(1000ms);
    EXPECT_FALSE(f.manager.CanUndo());
}

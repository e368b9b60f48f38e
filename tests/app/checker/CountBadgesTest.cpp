#include "app/controls/ConnectionNumber.h"
#include "app/controls/SystemsNumber.h"
#include "app/checker/WarningNumber.h"
#include "data/viewmodel/checker/IErrorCheckingListVM.h"

#include <gtest/gtest.h>

using namespace vanrik;

namespace {

class ErrorList final : public IErrorCheckingListVM
{
public:
    int count = 0;
    bool zen = false;
    int BindableProjectErrorsCount() const override { return count; }
    bool ZenMode() const override { return zen; }
    void setCount(int n)
    {
        count = n;
        FindingsChanged.emit();
    }
    void setZen(bool z)
    {
        zen = z;
        OnPropertyChanged(ZenModeProperty);
    }
};

} // namespace

TEST(CountBadgesTest, TheWarningBadgeFollowsTheFindingsAndZenMode)
{
    auto list = std::make_shared<ErrorList>();
    WarningNumber badge;
    badge.SetErrorCheckingList(list);
    EXPECT_FALSE(badge.BadgeVisible());
    list->setCount(1);
    EXPECT_TRUE(badge.BadgeVisible());
    EXPECT_EQ(badge.NumberText(), QStringLiteral("1"));
    list->setZen(true);
    EXPECT_FALSE(badge.FrameVisible());
    EXPECT_TRUE(badge.BadgeVisible());
    list->setCount(0);
    EXPECT_FALSE(badge.BadgeVisible());
}

TEST(CountBadgesTest, SystemsNumberSharesDefaultsAndConnectionNumberSwitchesItsState)
{
    SystemsNumber a;
    SystemsNumber b;
    EXPECT_EQ(&a.CogFill(), &b.CogFill());
    EXPECT_EQ(a.CogFill().color(), QColor(Qt::black));
    EXPECT_EQ(a.CogBorder().color(), QColor(Qt::white));
    a.SetCogFill(QBrush(Qt::red));
    EXPECT_EQ(b.CogFill().color(), QColor(Qt::black));

    ConnectionNumber n;
    n.SetAllConnected(true);
    EXPECT_TRUE(n.VisualState().isEmpty()); // not shown yet
    n.show();
    EXPECT_EQ(n.VisualState(), QStringLiteral("AllConnected"));
    n.SetAllConnected(false);
    EXPECT_EQ(n.VisualState(), QStringLiteral("Normal"));
}

#include "common/TestSupport.h"
#include "platform/XdgPaths.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace vanrik;

TEST(XdgPaths, FollowsEnvironment)
{
    test::TempXdg xdg;
    EXPECT_EQ(XdgPaths::dataFolder(), xdg.path() + QStringLiteral("/data/vanrik"));
    EXPECT_TRUE(QFileInfo(XdgPaths::dataSubFolder(QStringLiteral("Logs"))).isDir());
    EXPECT_EQ(XdgPaths::configFolder(), xdg.path() + QStringLiteral("/config/vanrik"));
}

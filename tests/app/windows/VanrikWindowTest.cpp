#include "app/services/ThemeSelectionService.h"
#include "app/windows/AppIcon.h"
#include "app/windows/AppTheme.h"
#include "app/windows/VanrikWindow.h"
#include "common/FakeAppSettings.h"
#include "common/SourcePaths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStyle>
#include "utility/Errors.h"
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

TEST(VanrikWindowTest, AThemeChangeRepalettesEveryOpenWindow)
{
    auto settings = std::make_shared<FakeAppSettings>();
    auto themes = std::make_shared<ThemeSelectionService>(settings);
    VanrikWindow first(themes, nullptr);
    VanrikWindow second(themes, nullptr);
    first.show();
    second.show();

    themes->SetCurrentRequestedTheme(IThemeSelectionService::Dark);
    EXPECT_TRUE(AppTheme::IsDark(first.palette()));
    EXPECT_TRUE(AppTheme::IsDark(second.palette()));
    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));

    themes->SetCurrentRequestedTheme(IThemeSelectionService::Light);
    EXPECT_FALSE(AppTheme::IsDark(first.palette()));
    EXPECT_FALSE(AppTheme::IsDark(second.palette()));
    EXPECT_THROW(AppTheme::Apply(7), NotSupportedError);
}

TEST(VanrikWindowTest, MinimumSizeFollowsItsProperties)
{
    VanrikWindow window(nullptr, nullptr);
    std::vector<QString> changes;
    auto c = window.PropertyChanged.connect([&](const QString& name) { changes.push_back(name); });
    window.show();
    window.SetMinWidth(800);
    window.SetMinWidth(800);
    window.resize(100, 100);
    EXPECT_EQ(window.width(), 800);
    EXPECT_EQ(window.height(), VanrikWindow::kDefaultMinHeight);
    EXPECT_EQ(changes, std::vector<QString>{QStringLiteral("MinWidth")});
    EXPECT_EQ(window.GetWindowState(), 2);
}

namespace {

// The half that runs in a child process whose offscreen screen is scaled to 150 %.
class VanrikWindowScaledChild : public ::testing::Test
{
public:
    void TestBody() override
    {
        VanrikWindow window(nullptr, nullptr);
        window.show();
        ASSERT_DOUBLE_EQ(window.devicePixelRatioF(), 1.5);
        window.resize(10, 10);
        const auto [width, height] = window.GetSizeRaw();
        EXPECT_GE(width, 960);
        EXPECT_GE(height, 517);
        window.SetSizeRaw(1500, 900);
        EXPECT_EQ(window.GetSizeRaw(), std::make_pair(1500, 900));
        EXPECT_EQ(VanrikWindow::GetDpiForWindow(&window), 144u);
    }
};

// Registered only in that child, so that an ordinary run neither runs nor lists it.
[[maybe_unused]] const bool scaledChildRegistered = [] {
    if (!std::getenv("VANRIK_SCALED_CHILD"))
        return false;
    ::testing::RegisterTest("VanrikWindowScaledChild", "MinimumInRawPixels", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> VanrikWindowScaledChild* { return new VanrikWindowScaledChild; });
    return true;
}();

} // namespace

TEST(VanrikWindowTest, MinimumHoldsInRawPixelsOnAScaledScreen)
{
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"screens": [{"name": "Scaled", "x": 0, "y": 0, "width": 2880, "height": 1620,
                  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1.5}]})");
    file.close();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    env.insert(QStringLiteral("VANRIK_SCALED_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=VanrikWindowScaledChild.*")});
    // A loaded machine may be slow to start the child; say why when it never ran or never ended.
    ASSERT_TRUE(child.waitForStarted(60000)) << child.errorString().toStdString();
    const bool finished = child.waitForFinished(120000);
    const QString output = QString::fromUtf8(child.readAll());
    ASSERT_TRUE(finished) << child.errorString().toStdString() << "\n" << output.toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

// Every window shows the program's icon, in each size the desktop asks for; the launcher names the same icon,
// which the icon theme folder beside the executable holds under that name.
TEST(VanrikWindowTest, EveryWindowCarriesTheProgramIconInEachSize)
{
    VanrikWindow window(nullptr, nullptr);
    const QIcon icon = window.windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (int size : AppIcon::Sizes()) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
        const QImage shipped(AppIcon::PngPath(QDir(shippedAssets()).filePath(QStringLiteral("icons")), size));
        ASSERT_EQ(shipped.size(), QSize(size, size));
        EXPECT_EQ(icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32),
                  shipped.convertToFormat(QImage::Format_ARGB32));
    }

    QFile launcher(QDir(shippedAssets()).filePath(QStringLiteral("vanrik.desktop")));
    ASSERT_TRUE(launcher.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(launcher.readAll()).split(u'\n').contains(QStringLiteral("Icon=vanrik")));
}

#include "app/controls/AnimatedVisualPlayer.h"
#include "app/controls/InfoBarExtensions.h"
#include "app/export/ExportSuccess.h"
#include "app/navigation/Frame.h"
#include "app/navigation/FrameExtensions.h"
#include "data/service/ExportPageParameter.h"
#include "data/service/ExportSuccessPageParameter.h"
#include "utility/Errors.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace vanrik;

namespace {

// The files the page asked to open, answered with `opens`.
struct RecordingFileLauncher
{
    QStringList asked;
    bool opens = true;
    std::function<bool(const QString&)> previous = InfoBarExtensions::FileLauncher();
    RecordingFileLauncher()
    {
        InfoBarExtensions::FileLauncher() = [this](const QString& path) {
            asked << path;
            return opens;
        };
    }
    ~RecordingFileLauncher() { InfoBarExtensions::FileLauncher() = previous; }
};

} // namespace

// Given the file an export wrote, the page offers to open it; without a file to open (or without a parameter, as
// after an import) it offers nothing but closing.
TEST(ExportSuccessTest, OffersToOpenTheFileTheExportWrote)
{
    QTemporaryDir dir;
    const QString written = dir.filePath(QStringLiteral("Matrix.ods"));
    {
        QFile file(written);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("PK");
    }
    struct Case
    {
        const char* name;
        std::any parameter;
        bool offered;
        const char* text;
    };
    const Case cases[] = {
        {"a written file", ExportSuccessPageParameter{written}, true, "ExportSuccess_Text"},
        {"a file that is gone", ExportSuccessPageParameter{dir.filePath(QStringLiteral("gone.ods"))}, false,
         "ExportSuccess_Text"},
        {"a folder", ExportSuccessPageParameter{dir.path()}, false, "ExportSuccess_Text"},
        {"no file", ExportSuccessPageParameter{std::nullopt}, false, "ExportSuccess_Text"},
        {"no parameter", std::any(), false, "ImportPage_SuccessText"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame frame;
        ASSERT_TRUE(frame.Navigate(PageType::Of<ExportSuccess>(), c.parameter));
        auto* page = qobject_cast<ExportSuccess*>(frame.Content());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->OpenFileButton()->isHidden(), !c.offered);
        EXPECT_EQ(page->Text()->text(), qtTrId(c.text));
    }

    RecordingFileLauncher launcher;
    Frame frame;
    ASSERT_TRUE(FrameExtensions::NavigateWithParameter<ExportSuccess>(&frame, ExportSuccessPageParameter{written}));
    auto* page = qobject_cast<ExportSuccess*>(frame.Content());
    ASSERT_TRUE(page);
    QTest::mouseClick(page->OpenFileButton(), Qt::LeftButton);
    EXPECT_EQ(launcher.asked, QStringList{written});
    EXPECT_TRUE(page->OpenFailedText()->isHidden());
    // A file no program takes says so on the page.
    launcher.opens = false;
    QTest::mouseClick(page->OpenFileButton(), Qt::LeftButton);
    EXPECT_FALSE(page->OpenFailedText()->isHidden());

    // A parameter of another kind fails the navigation.
    Frame other;
    QString failure;
    auto failed = other.NavigationFailed.connect([&](NavigationFailedEventArgs& e) {
        e.Handled = true;
        try {
            std::rethrow_exception(e.Exception);
        } catch (const VanrikError& error) {
            failure = error.message();
        }
    });
    EXPECT_FALSE(other.Navigate(PageType::Of<ExportSuccess>(), ExportPageParameter{QStringLiteral("matrix"), std::nullopt}));
    EXPECT_EQ(failure, QStringLiteral("Invalid parameter type passed to page."));
}

// The page celebrates: the confetti plays over it once it is shown, and lets clicks through to its buttons.
TEST(ExportSuccessTest, TheConfettiPlaysOverThePage)
{
    Frame frame;
    frame.resize(600, 400);
    ASSERT_TRUE(frame.Navigate(PageType::Of<ExportSuccess>(), ExportSuccessPageParameter{std::nullopt}));
    auto* page = qobject_cast<ExportSuccess*>(frame.Content());
    ASSERT_TRUE(page);
    frame.show();
    QCoreApplication::processEvents();
    AnimatedVisualPlayer* confetti = page->Celebration();
    ASSERT_TRUE(confetti && confetti->Visual());
    EXPECT_TRUE(confetti->IsPlaying());
    EXPECT_EQ(confetti->geometry(), page->rect());
    EXPECT_TRUE(confetti->testAttribute(Qt::WA_TransparentForMouseEvents));
    confetti->SetProgress(0.4);
    QDir().mkpath(QStringLiteral("evidence"));
    EXPECT_TRUE(frame.grab().save(QStringLiteral("evidence/export-success.png")));
}

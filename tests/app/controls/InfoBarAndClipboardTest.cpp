#include "app/services/ClipboardExtensions.h"
#include "app/controls/InfoBar.h"
#include "app/controls/InfoBarExtensions.h"
#include "common/TestSupport.h"
#include "data/model/PlanImages.h"
#include "utility/MemoryLogger.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// Replaces the clipboard for one test.
struct FakeClipboard
{
    ClipboardExtensions::Backend saved = ClipboardExtensions::Clipboard();
    std::unique_ptr<QMimeData> content;
    std::function<void()> fail;

    FakeClipboard()
    {
        ClipboardExtensions::Clipboard() = {
            [this](QMimeData* data) {
                std::unique_ptr<QMimeData> owned(data);
                if (fail)
                    fail();
                content = std::move(owned);
            },
            [this]() -> const QMimeData* {
                if (fail)
                    fail();
                return content.get();
            },
        };
    }
    ~FakeClipboard() { ClipboardExtensions::Clipboard() = saved; }
};

QByteArray jpeg()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

} // namespace

TEST(InfoBarTest, TheActionRunsAndClosesWhileAClosedBarCallsTheDismissOnce)
{
    InfoBar bar;
    int actions = 0;
    int dismissals = 0;
    const auto show = [&] {
        InfoBarExtensions::ShowWithActionButton(
            &bar, QStringLiteral("Gelöscht"),
            [&]() -> QCoro::Task<void> {
                ++actions;
                co_return;
            },
            [&] { ++dismissals; }, QStringLiteral("Rückgängig"));
    };

    show();
    EXPECT_TRUE(bar.IsOpen());
    EXPECT_EQ(bar.GetSeverity(), InfoBar::Severity::Informational);
    EXPECT_TRUE(bar.Title().isEmpty());
    QTest::mouseClick(bar.ActionButton(), Qt::LeftButton);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(dismissals, 0);
    EXPECT_FALSE(bar.IsOpen());

    // Closed by the user: the dismiss callback, once, and no action.
    show();
    QTest::mouseClick(bar.CloseButton(), Qt::LeftButton);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(dismissals, 1);
    show();
    bar.SetIsOpen(false);
    bar.SetIsOpen(true);
    bar.SetIsOpen(false);
    EXPECT_EQ(dismissals, 2);

    // An error over an action notification hides the old button.
    show();
    InfoBarExtensions::ShowError(&bar, QStringLiteral("Kaputt"));
    EXPECT_EQ(bar.Title(), QStringLiteral("Fehler"));
    EXPECT_EQ(bar.GetSeverity(), InfoBar::Severity::Error);
    EXPECT_FALSE(bar.ActionButton()->isVisibleTo(&bar));
}

TEST(InfoBarTest, ASuccessWithAFileOpensItAndStaysOpen)
{
    InfoBar bar;
    QStringList opened;
    const auto saved = InfoBarExtensions::FileLauncher();
    InfoBarExtensions::FileLauncher() = [&](const QString& path) {
        opened << path;
        return true;
    };
    InfoBarExtensions::ShowSuccessWithFile(&bar, QStringLiteral("/tmp/Matrix.xlsx"), QStringLiteral("Fertig"));
    EXPECT_EQ(bar.Title(), QStringLiteral("Dokument erstellt"));
    ASSERT_NE(bar.ActionButton(), nullptr);
    EXPECT_EQ(bar.ActionButton()->text(), QStringLiteral("Datei öffnen"));
    QTest::mouseClick(bar.ActionButton(), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{QStringLiteral("/tmp/Matrix.xlsx")});
    EXPECT_TRUE(bar.IsOpen());
    InfoBarExtensions::FileLauncher() = saved;
}

TEST(ClipboardExtensionsTest, ImageFileNames)
{
    const VanrikImage png(planPng(4, 4));
    const VanrikImage jpg(jpeg());
    const VanrikImage other(QByteArray("GIF89a......"));
    struct Case
    {
        const VanrikImage* image;
        NText name;
        QString expected;
    };
    const Case cases[] = {
        {&png, QStringLiteral("Grundriss"), QStringLiteral("Grundriss.png")},
        {&jpg, QStringLiteral("Foto"), QStringLiteral("Foto.jpg")},
        {&other, QStringLiteral("Bild"), QStringLiteral("Bild.jpg")},
        // Folders and ".." never lead out of the clipboard's folder.
        {&png, QStringLiteral("../../etc/passwd"), QStringLiteral("_.._etc_passwd.png")},
        {&png, QStringLiteral("/abs/Plan"), QStringLiteral("_abs_Plan.png")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClipboardExtensions::ImageFileName(*c.image, c.name), c.expected) << c.name.value_or(QString()).toStdString();

    const QString generated = ClipboardExtensions::ImageFileName(jpg, std::nullopt);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^vanrik_[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.jpg$"))
                    .match(generated)
                    .hasMatch())
        << generated.toStdString();
}

TEST(ClipboardExtensionsTest, AnImageGoesOnTheClipboardAsPictureAndFile)
{
    FakeClipboard clipboard;
    auto image = std::make_shared<const VanrikImage>(planPng(6, 5));
    ASSERT_TRUE(runSync(ClipboardExtensions::CarefullyCopyImageToClipboard(image, QStringLiteral("../Plan"))));
    ASSERT_NE(clipboard.content, nullptr);
    EXPECT_TRUE(clipboard.content->hasImage());
    EXPECT_EQ(qvariant_cast<QImage>(clipboard.content->imageData()).size(), QSize(6, 5));
    ASSERT_EQ(clipboard.content->urls().size(), 1);
    const QFileInfo file(clipboard.content->urls().front().toLocalFile());
    EXPECT_EQ(file.fileName(), QStringLiteral("_Plan.png"));
    QFile stored(file.filePath());
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), image->GetRawData());
}

TEST(ClipboardExtensionsTest, ARefusedClipboardAnswersFalseAndLogsOnce)
{
    FakeClipboard clipboard;
    auto log = std::make_shared<MemoryLogger>(LogLevel::Debug);
    struct Case
    {
        std::function<void()> fail;
        QString logged;
    };
    const Case cases[] = {
        {[] { throw ClipboardUnavailableError(QStringLiteral("held")); },
         QStringLiteral("Writing to clipboard failed because of a COMException")},
        {[] { throw ClipboardAccessDeniedError(QStringLiteral("refused")); },
         QStringLiteral("Writing to clipboard failed because of a SecurityException, this is probably because the user "
                        "refused our access to the clipboard.")},
    };
    for (const Case& c : cases) {
        const auto before = log->entries().size();
        clipboard.fail = c.fail;
        EXPECT_FALSE(ClipboardExtensions::CarefullyPutTextOnClipboard(QStringLiteral("S1"), log.get()));
        const auto entries = log->entries();
        ASSERT_EQ(entries.size(), before + 1);
        EXPECT_EQ(entries.back().message, c.logged);
        EXPECT_EQ(entries.back().level, LogLevel::Error);
    }
    clipboard.fail = [] { throw ClipboardUnavailableError(QStringLiteral("held")); };
    EXPECT_EQ(ClipboardExtensions::CarefullyGetContent(log.get()), nullptr);
    EXPECT_TRUE(log->contains(QStringLiteral("Reading from clipboard failed because of a COMException")));

    clipboard.fail = nullptr;
    EXPECT_TRUE(ClipboardExtensions::CarefullyPutTextOnClipboard(QStringLiteral("S1"), log.get()));
    EXPECT_EQ(ClipboardExtensions::CarefullyGetContent()->text(), QStringLiteral("S1"));
}

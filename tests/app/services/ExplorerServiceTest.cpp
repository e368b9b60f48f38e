#include "app/services/ExplorerService.h"
#include "app/services/PinManager.h"
#include "common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include "utility/Errors.h"
#include <gtest/gtest.h>

namespace vanrik {
namespace {

struct RecordingShell
{
    QStringList shown;
    QList<QUrl> opened;
    bool fileManagerAnswers = true;
    QString recentList;

    DesktopShell shell()
    {
        DesktopShell s;
        s.showItems = [this](QStringList uris) -> QCoro::Task<bool> {
            shown << uris;
            co_return fileManagerAnswers;
        };
        s.openUrl = [this](const QUrl& url) {
            opened << url;
            return true;
        };
        s.recentListPath = [this] { return recentList; };
        s.nowUtc = [] { return QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC); };
        return s;
    }
};

class ExplorerServiceTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    RecordingShell recorder;

    QString make(const QString& name)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return f.fileName();
    }
};

TEST_F(ExplorerServiceTest, AFileOpensItsFolderWithTheFileSelected)
{
    const QString file = make(QStringLiteral("plan.vanrik"));
    ExplorerService explorer(recorder.shell());
    EXPECT_TRUE(test::runSync(explorer.OpenFolder(file)));
    EXPECT_EQ(recorder.shown, QStringList{QUrl::fromLocalFile(file).toString()});
    EXPECT_TRUE(recorder.opened.isEmpty());
}

TEST_F(ExplorerServiceTest, WithoutAFileManagerTheFolderOpensPlain)
{
    const QString file = make(QStringLiteral("plan.vanrik"));
    recorder.fileManagerAnswers = false;
    ExplorerService explorer(recorder.shell());
    EXPECT_TRUE(test::runSync(explorer.OpenFolder(file)));
    EXPECT_EQ(recorder.opened, QList<QUrl>{QUrl::fromLocalFile(dir.path())});
}

TEST_F(ExplorerServiceTest, AMissingFileOpensItsFolderWithoutSelection)
{
    ExplorerService explorer(recorder.shell());
    EXPECT_TRUE(test::runSync(explorer.OpenFolder(dir.filePath(QStringLiteral("gone.vanrik")))));
    EXPECT_TRUE(recorder.shown.isEmpty());
    EXPECT_EQ(recorder.opened, QList<QUrl>{QUrl::fromLocalFile(dir.path())});
}

TEST_F(ExplorerServiceTest, ADottedFolderIsTakenForAFileAndItsParentOpens)
{
    QDir(dir.path()).mkpath(QStringLiteral("site.2024"));
    ExplorerService explorer(recorder.shell());
    EXPECT_TRUE(test::runSync(explorer.OpenFolder(dir.filePath(QStringLiteral("site.2024")))));
    EXPECT_TRUE(recorder.shown.isEmpty());
    EXPECT_EQ(recorder.opened, QList<QUrl>{QUrl::fromLocalFile(dir.path())});
}

TEST_F(ExplorerServiceTest, AMissingFolderAnswersFalse)
{
    ExplorerService explorer(recorder.shell());
    EXPECT_FALSE(test::runSync(explorer.OpenFolder(dir.filePath(QStringLiteral("gone/plan.vanrik")))));
    EXPECT_FALSE(test::runSync(explorer.OpenFolder(dir.filePath(QStringLiteral("gone")))));
    EXPECT_TRUE(recorder.opened.isEmpty());
}

TEST_F(ExplorerServiceTest, RecentFilesGainTheProjectAndKeepOtherEntries)
{
    recorder.recentList = dir.filePath(QStringLiteral("recently-used.xbel"));
    {
        QFile list(recorder.recentList);
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0"
      xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks"
      xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info"
>
  <bookmark href="file:///home/u/notes.txt" added="2025-01-01T10:00:00.000000Z" modified="2025-01-01T10:00:00.000000Z" visited="2025-01-01T10:00:00.000000Z">
    <info>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="text/plain"/>
        <bookmark:applications>
          <bookmark:application name="editor" exec="&apos;editor %u&apos;" modified="2025-01-01T10:00:00.000000Z" count="3"/>
        </bookmark:applications>
      </metadata>
    </info>
  </bookmark>
</xbel>
)");
    }
    const QString project = make(QStringLiteral("plan.vanrik"));
    ExplorerService explorer(recorder.shell());
    test::runSync(explorer.AddPathToWindowsMostRecent(project));
    test::runSync(explorer.AddPathToWindowsMostRecent(project));
    test::runSync(explorer.AddPathToWindowsMostRecent(dir.filePath(QStringLiteral("gone.vanrik"))));

    QFile list(recorder.recentList);
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    QXmlStreamReader r(list.readAll());
    QStringList hrefs;
    QMap<QString, QString> counts;
    QString href;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("bookmark"))
            hrefs << (href = r.attributes().value(QLatin1String("href")).toString());
        if (r.isStartElement() && r.name() == QLatin1String("application")) {
            counts[href] = r.attributes().value(QLatin1String("count")).toString();
            EXPECT_EQ(r.namespaceUri(), QLatin1String("http://www.freedesktop.org/standards/desktop-bookmarks"));
        }
    }
    ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
    const QString projectUri = QUrl::fromLocalFile(project).toString();
    EXPECT_EQ(hrefs, (QStringList{QStringLiteral("file:///home/u/notes.txt"), projectUri}));
    EXPECT_EQ(counts.value(QStringLiteral("file:///home/u/notes.txt")), QStringLiteral("3"));
    EXPECT_EQ(counts.value(projectUri), QStringLiteral("2"));
}

TEST_F(ExplorerServiceTest, AListThatIsNoListIsLeftAlone)
{
    recorder.recentList = dir.filePath(QStringLiteral("recently-used.xbel"));
    {
        QFile list(recorder.recentList);
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("<xbel><bookmark href=");
    }
    ExplorerService explorer(recorder.shell());
    test::runSync(explorer.AddPathToWindowsMostRecent(make(QStringLiteral("plan.vanrik"))));
    QFile list(recorder.recentList);
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll(), QByteArray("<xbel><bookmark href="));
}

TEST(PinManagerTest, TheShortcutIsAnExecutableLauncherAndPinningIsNotOffered)
{
    QTemporaryDir dir;
    PinManager pins(nullptr, QStringLiteral("/opt/my apps/vanrik"));
    EXPECT_FALSE(test::runSync(pins.PinToStart()));
    EXPECT_FALSE(test::runSync(pins.PinToTaskbar()));
    const QString path = dir.filePath(QStringLiteral("vanrik.desktop"));
    pins.CreateShortcut(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\nType=Application\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"/opt/my apps/vanrik\" %f\n")));
    EXPECT_TRUE(QFile::permissions(path) & QFileDevice::ExeOwner);
    EXPECT_EQ(PinManager::QuoteExecArgument(QStringLiteral("a\"$b")), QStringLiteral("\"a\\\"\\$b\""));
    EXPECT_THROW(pins.CreateShortcut(dir.filePath(QStringLiteral("gone/vanrik.desktop"))), IOError);
}

} // namespace
} // namespace vanrik

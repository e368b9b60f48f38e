#include "app/services/FakeFilePickerBackend.h"
#include "app/shell/ShellFixture.h"
#include "app/start/DisclaimerView.h"
#include "app/navigation/Frame.h"
#include "app/start/ProjectView.h"
#include "app/project/Visual.h"
#include "common/WaitUntil.h"
#include "data/database/DatabaseSchema.h"
#include "data/database/ProjectDatabase.h"
#include "data/service/IElementConfigurationService.h"
#include "utility/Errors.h"
#include "utility/ManualDelay.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// The catalogue of a new project cannot be read: the creation fails after the new file was begun.
class FailingConfiguration final : public IElementConfigurationService
{
public:
    QString GetConfigurationPath(const NText&) const override { return {}; }
    QCoro::Task<std::optional<VanrikConfig>> LoadDefaultConfiguration(NText, bool, NText) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<void> LoadDefaultConfig(bool, NText, PreferredIcons) override
    {
        throw IOError(QStringLiteral("The catalogue could not be read."));
        co_return;
    }
};

const QByteArray kMarker = QByteArrayLiteral("Bestandsinhalt-4711");

// A project made through the data layer that holds a text of its own.
void writeProject(const QString& path)
{
    ProjectDatabase db(std::make_shared<DatabaseSchema>(), nullptr);
    db.Configure(path, true, -1, false, false, true, {}, QStringLiteral(".vanrik"),
                 {QStringLiteral(".vanrik"), QStringLiteral(".vanrik-quillet")});
    runSync(db.Initialize());
    runSync(db.CompleteCreation());
    db.ExecuteQueryRaw(QStringLiteral("INSERT OR REPLACE INTO project VALUES('Bestand', @value);"),
                       {{QStringLiteral("@value"), QString::fromLatin1(kMarker)}});
    db.Dispose();
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Giving up anywhere on the road of a new project leaves the file it would replace as it was, and nothing beside
// it; only a new project that is open takes its place. Closing the symbol question without a choice is no giving
// up: the project is made with the international symbols.
TEST(StartPageEndToEndTest, ANewProjectReplacesAFileOnlyOnceItIsOpen)
{
    enum class Road { SymbolsClosed, DisclaimerDeclined, CreationFails, Accepted };
    const std::pair<const char*, Road> cases[] = {
        {"symbol question closed", Road::SymbolsClosed},
        {"disclaimer declined", Road::DisclaimerDeclined},
        {"creation fails", Road::CreationFails},
        {"accepted", Road::Accepted},
    };
    for (const auto& [name, road] : cases) {
        SCOPED_TRACE(name);
        // The project lies on a disk folder: the replacement is a rename there.
        QTemporaryDir disk(QDir::current().filePath(QStringLiteral("disk-XXXXXX")));
        ASSERT_TRUE(disk.isValid());
        const QString path = disk.filePath(QStringLiteral("Bestand.vanrik"));
        writeProject(path);
        const QByteArray before = contentOf(path);
        ASSERT_TRUE(before.contains(kMarker));

        ShellFixture f;
        auto pickers = std::make_shared<FakeFilePickerBackend>();
        auto delay = std::make_shared<ManualDelay>();
        f.configureMore = [&, road = road](ServiceCollection& s) {
            s.Add<IFilePickerBackend>(ServiceLifetime::Singleton, [pickers](ServiceResolver&) { return pickers; });
            s.Add<IDelay>(ServiceLifetime::Singleton, [delay](ServiceResolver&) { return delay; });
            if (road == Road::CreationFails)
                s.Add<IElementConfigurationService>(ServiceLifetime::Transient, [](ServiceResolver&) {
                    return std::make_shared<FailingConfiguration>();
                });
        };
        f.create();
        f.skipFirstRun();
        if (road != Road::DisclaimerDeclined)
            f.settings()->Set(QStringLiteral("LastTimeDisclaimerAccepted"),
                              std::optional<DateTimeOffset>(DateTimeOffset::fromQDateTime(QDateTime::currentDateTime())));
        f.launch();
        auto startPage = [&] { return qobject_cast<ProjectView*>(f.window()->ContentFrame()->Content()); };
        ASSERT_TRUE(waitUntil([&] { return startPage() && startPage()->IsReady(); }));
        if (road == Road::SymbolsClosed)
            f.boxes->yesNoAnswers = {MessageBoxResult::None};

        pickers->answers.push_back(path);
        QTest::mouseClick(startPage()->findChild<QPushButton*>(QStringLiteral("NewProjectButton")), Qt::LeftButton);
        switch (road) {
        case Road::DisclaimerDeclined: {
            ASSERT_TRUE(waitUntil([&] { return f.shownPage() == QStringLiteral("DisclaimerView"); }));
            auto* disclaimer = qobject_cast<DisclaimerView*>(f.window()->ContentFrame()->Content());
            QTest::mouseClick(disclaimer->DeclineButton(), Qt::LeftButton);
            ASSERT_TRUE(waitUntil([&] { return f.shownPage() == QStringLiteral("ProjectView"); }));
            break;
        }
        case Road::CreationFails:
            // The failure is told, the start page comes back and then closes what was begun.
            ASSERT_TRUE(waitUntil([&] { return startPage() && delay->pendingCount() >= 1; }));
            ASSERT_FALSE(f.boxes->boxes.empty());
            EXPECT_EQ(f.boxes->boxes.back().message, qtTrId("Visual_ConfigGeneralError"));
            delay->advance(std::chrono::milliseconds(300));
            ASSERT_TRUE(waitUntil([&] { return !f.app->HasProject(); }));
            break;
        case Road::SymbolsClosed:
        case Road::Accepted: {
            ASSERT_TRUE(waitUntil([&] {
                auto* visual = qobject_cast<Visual*>(f.window()->ContentFrame()->Content());
                return visual && visual->IsProjectOpen();
            }));
            ASSERT_FALSE(f.boxes->boxes.empty());
            EXPECT_EQ(f.boxes->boxes.front().title, qtTrId("ProjectViewVM_IconChoiceTitle"));
            const QByteArray after = contentOf(path);
            EXPECT_TRUE(after.startsWith("SQLite format 3"));
            EXPECT_FALSE(after.contains(kMarker));
            // The open project is the file at the path, and writes reach it there.
            EXPECT_EQ(AppServices::Require<ProjectDatabase>()->Path(), path);
            EXPECT_FALSE(AppServices::Require<ProjectDatabase>()->CreationPending());
            EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                      (QStringList{QStringLiteral("Bestand.vanrik"), QStringLiteral("~$Bestand.vanrik.lock")}));
            continue;
        }
        }
        EXPECT_FALSE(f.app->HasProject());
        EXPECT_EQ(contentOf(path), before);
        EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  QStringList{QStringLiteral("Bestand.vanrik")});
    }
}

#include "app/services/ActingAsAnotherUser.h"
#include "app/services/FileSizeLimit.h"
#include "app/services/VanrikFileOpenPicker.h"
#include "app/services/VanrikFileSavePicker.h"
#include "app/services/FakeFilePickerBackend.h"
#include "app/services/OpenProjectFakes.h"
#include "common/TestSupport.h"
#include "utility/Errors.h"
#include "utility/MemoryLogger.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <sys/fsuid.h>
#include <unistd.h>

namespace vanrik {
namespace {

using test::ActingAsAnotherUser;
using test::FileSizeLimit;

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

struct SavePickerFixture : ::testing::Test
{
    QTemporaryDir dir;
    std::shared_ptr<test::FakeFilePickerBackend> backend = std::make_shared<test::FakeFilePickerBackend>();
    std::shared_ptr<test::FakeMessageBox> messages = std::make_shared<test::FakeMessageBox>();
    std::shared_ptr<MemoryLogger> log = std::make_shared<MemoryLogger>();
    VanrikFileSavePicker picker{backend, nullptr, messages};

    QString file(const QString& name) const { return dir.filePath(name); }
    void existing(const QString& name, const QByteArray& bytes)
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(SavePickerFixture, CancelCallsOnCancelAndLeavesNoFile)
{
    bool cancelled = false;
    bool ran = false;
    test::runSync(picker.PickAndSaveFromAction([&](QSaveFile&) -> QCoro::Task<void> { ran = true; co_return; }, log,
                                               nullptr, [&] { cancelled = true; }));
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(SavePickerFixture, ASuccessfulActionReplacesTheOldFile)
{
    existing(QStringLiteral("a.csv"), "old bytes, longer than the new");
    backend->answers.push_back(file(QStringLiteral("a.csv")));
    test::runSync(picker.PickAndSaveFromAction([](QSaveFile& f) -> QCoro::Task<void> {
        f.write("new");
        co_return;
    }));
    EXPECT_EQ(readAll(file(QStringLiteral("a.csv"))), QByteArray("new"));
}

TEST_F(SavePickerFixture, AFailingActionLeavesTheOldBytesLogsAndCallsOnError)
{
    existing(QStringLiteral("a.csv"), "old");
    backend->answers.push_back(file(QStringLiteral("a.csv")));
    std::exception_ptr seen;
    test::runSync(picker.PickAndSaveFromAction(
        [](QSaveFile& f) -> QCoro::Task<void> {
            f.write("half");
            throw IOError(QStringLiteral("disk full"));
            co_return;
        },
        log, [&](std::exception_ptr e) { seen = e; }));
    EXPECT_EQ(readAll(file(QStringLiteral("a.csv"))), QByteArray("old"));
    ASSERT_TRUE(seen);
    ASSERT_EQ(log->entries().size(), 1u);
    EXPECT_EQ(log->entries()[0].level, LogLevel::Critical);
    EXPECT_EQ(log->entries()[0].message, QStringLiteral("Could not create save-file: IOException"));
    EXPECT_EQ(log->entries()[0].error, QStringLiteral("disk full"));
    EXPECT_TRUE(messages->boxes.empty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.csv")});
}

TEST_F(SavePickerFixture, AMissingFolderIsShownWhenNobodyHandlesIt)
{
    backend->answers.push_back(file(QStringLiteral("gone/a.csv")));
    test::runSync(picker.PickAndSaveFromAction([](QSaveFile&) -> QCoro::Task<void> { co_return; }, log));
    EXPECT_TRUE(log->contains(QStringLiteral("Could not create save-file: FileNotFoundException")));
    ASSERT_EQ(messages->boxes.size(), 1u);
}

// No failure of a save ends the program: whatever its kind, it is logged and shown; a cancelled one is silent.
TEST_F(SavePickerFixture, FailuresOfOtherKindsReachTheUserToo)
{
    backend->answers.push_back(file(QStringLiteral("a.csv")));
    EXPECT_NO_THROW(test::runSync(picker.PickAndSaveFromAction(
        [](QSaveFile&) -> QCoro::Task<void> {
            throw InvalidOperationError(QStringLiteral("Comments-Import/Export-Key is not set correctly."));
            co_return;
        },
        log)));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("a.csv"))));
    ASSERT_EQ(messages->boxes.size(), 1u);
    EXPECT_TRUE(messages->boxes[0].message.contains(QStringLiteral("Comments-Import/Export-Key is not set correctly.")))
        << messages->boxes[0].message.toStdString();
    ASSERT_EQ(log->entries().size(), 1u);
    EXPECT_EQ(log->entries()[0].level, LogLevel::Critical);

    backend->answers.push_back(file(QStringLiteral("b.csv")));
    test::runSync(picker.PickAndSaveFromAction([](QSaveFile&) -> QCoro::Task<void> {
        throw OperationCanceledError(QStringLiteral("The page is gone"));
        co_return;
    }));
    EXPECT_EQ(messages->boxes.size(), 1u);
}

TEST_F(SavePickerFixture, APathActionGetsNoEmptyFile)
{
    backend->answers.push_back(file(QStringLiteral("plan.vanrik")));
    bool existed = true;
    test::runSync(picker.PickAndRunWithPath([&](const QString& path) -> QCoro::Task<void> {
        existed = QFile::exists(path);
        co_return;
    }));
    EXPECT_FALSE(existed);
}

// In a folder where the user may write a file but not create one, only the direct write can save: it is allowed
// for a writable file there, and nowhere else.
TEST_F(SavePickerFixture, AFolderThatAllowsNoNewFileTakesWritesOfItsWritableFilesOnly)
{
    // Every folder above it must let the other user pass: /var/tmp does, a private TMPDIR may not.
    QTemporaryDir passable(QStringLiteral("/var/tmp/vanrik-save-XXXXXX"));
    ASSERT_TRUE(passable.isValid());
    const QString folder = passable.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto path = [&](const char* name) { return folder + u'/' + QLatin1String(name); };
    for (const char* name : {"mine.csv", "theirs.csv"}) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    ASSERT_TRUE(ActingAsAnotherUser::own(path("mine.csv")));
    ASSERT_TRUE(QFile::setPermissions(path("mine.csv"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    ASSERT_TRUE(QFile::setPermissions(path("theirs.csv"), QFile::ReadOwner | QFile::ReadOther));
    const auto readAndEnter = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(passable.path(), readAndEnter | QFile::WriteOwner));
    ASSERT_TRUE(QFile::setPermissions(folder, readAndEnter));

    struct Case
    {
        const char* name;
        bool saved;
        QByteArray after;
    };
    const Case cases[] = {
        {"mine.csv", true, "new"},            // may be written: written in place
        {"theirs.csv", false, "old"},         // may not be written: the old bytes stay
        {"new.csv", false, "<missing>"},      // would be a new file: nothing is made
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend->answers.push_back(path(c.name));
        std::exception_ptr seen;
        {
            ActingAsAnotherUser acting;
            test::runSync(picker.PickAndSaveFromAction(
                [](QSaveFile& f) -> QCoro::Task<void> {
                    f.write("new");
                    co_return;
                },
                log, [&](std::exception_ptr e) { seen = e; }));
        }
        EXPECT_EQ(bool(seen), !c.saved);
        EXPECT_EQ(readAll(path(c.name)), c.after);
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("mine.csv"), QStringLiteral("theirs.csv")}));
    QFile::setPermissions(folder, readAndEnter | QFile::WriteOwner);
}

// A file written in place keeps its old bytes through every failure: one midway (the size limit stands in for a
// full disk) and one before the first byte; a save that completes replaces them.
TEST_F(SavePickerFixture, AFileWrittenInPlaceGetsItsOldBytesBackOnEveryFailure)
{
    QTemporaryDir passable(QStringLiteral("/var/tmp/vanrik-save-XXXXXX"));
    ASSERT_TRUE(passable.isValid());
    const QString folder = passable.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/matrix.ods");
    const QByteArray old(3000, 'o');
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    ASSERT_TRUE(ActingAsAnotherUser::own(target));
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    const auto readAndEnter = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(passable.path(), readAndEnter | QFile::WriteOwner));
    ASSERT_TRUE(QFile::setPermissions(folder, readAndEnter));

    struct Case
    {
        const char* name;
        std::function<void(QSaveFile&)> write;
        QByteArray after;
    };
    const Case cases[] = {
        {"midway", [](QSaveFile& f) {
             const QByteArray chunk(4096, 'n');
             for (int i = 0; i < 5; ++i)
                 if (f.write(chunk) != chunk.size() || !f.flush())
                     throw IOError(f.errorString());
         }, old},
        {"before the first byte", [](QSaveFile&) { throw IOError(QStringLiteral("nothing to write")); }, old},
        {"complete", [](QSaveFile& f) { f.write("new"); }, QByteArray("new")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend->answers.push_back(target);
        std::exception_ptr seen;
        {
            FileSizeLimit limit(10000);
            ASSERT_TRUE(limit.active());
            ActingAsAnotherUser acting;
            test::runSync(picker.PickAndSaveFromAction(
                [&c](QSaveFile& f) -> QCoro::Task<void> {
                    c.write(f);
                    co_return;
                },
                log, [&](std::exception_ptr e) { seen = e; }));
        }
        EXPECT_EQ(bool(seen), c.after == old);
        EXPECT_EQ(readAll(target), c.after);
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("matrix.ods")});
    QFile::setPermissions(folder, readAndEnter | QFile::WriteOwner);
}

// What an action holds is released exactly once, whether it is saved or only given the path: a second
// release would free a view model its page still uses.
TEST_F(SavePickerFixture, AnActionsCapturesAreReleasedOnce)
{
    auto held = std::make_shared<int>(0);
    backend->answers.push_back(file(QStringLiteral("a.csv")));
    test::runSync(picker.PickAndSaveFromAction([held](QSaveFile&) -> QCoro::Task<void> { co_return; }));
    EXPECT_EQ(held.use_count(), 1);
    backend->answers.push_back(file(QStringLiteral("b.csv")));
    test::runSync(picker.PickAndRunWithPath([held](const QString&) -> QCoro::Task<void> { co_return; }));
    EXPECT_EQ(held.use_count(), 1);
}

TEST(FilePickerTypes, ChoicesKeepTheirFixedLabelsInCallOrder)
{
    auto backend = std::make_shared<test::FakeFilePickerBackend>();
    VanrikFileSavePicker save(backend, nullptr);
    save.AddFileTypePDF();
    save.AddFileTypeODS();
    save.AddFileTypeVanrikQuillet();
    const std::vector<FileTypeChoice> expected{{QStringLiteral("PDF"), QStringLiteral(".pdf")},
                                               {QStringLiteral("Tabellenformat"), QStringLiteral(".ods")},
                                               {QStringLiteral("vanrik Quillet Projekt"), QStringLiteral(".vanrik-quillet")}};
    EXPECT_EQ(save.Request().saveChoices, expected);

    VanrikFileOpenPicker open(backend, nullptr);
    open.AddFileTypeVanrik();
    EXPECT_EQ(test::runSync(open.PickSingleFileAsync()), std::nullopt);
    EXPECT_EQ(backend->requests.back().openExtensions, QStringList{QStringLiteral(".vanrik")});
}

} // namespace
} // namespace vanrik

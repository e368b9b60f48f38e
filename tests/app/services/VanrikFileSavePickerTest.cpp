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

namespace vanrik {
namespace {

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

TEST_F(SavePickerFixture, FailuresOfOtherKindsFailTheTask)
{
    backend->answers.push_back(file(QStringLiteral("a.csv")));
    EXPECT_THROW(test::runSync(picker.PickAndSaveFromAction([](QSaveFile&) -> QCoro::Task<void> {
                     throw InvalidOperationError(QStringLiteral("bug"));
                     co_return;
                 })),
                 InvalidOperationError);
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("a.csv"))));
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

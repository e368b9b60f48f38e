#include "app/services/FileDialogPickerBackend.h"
#include "app/services/VanrikFileSavePicker.h"
#include "common/TestSupport.h"
#include "data/strings/Resources.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace vanrik {
namespace {

// Types a name into the dialog showing now and presses its accept button, as a user would.
void answer(FileDialogPickerBackend& backend, const QString& name)
{
    QFileDialog* dialog = backend.currentDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
    static_cast<QDialog*>(dialog)->accept();
}

struct Picked
{
    std::optional<QString> path;
};

QCoro::Task<void> pick(FileDialogPickerBackend& backend, FilePickerRequest request, Picked& out)
{
    out.path = co_await backend.Pick(request);
}

TEST(FileDialogPickerBackendTest, ATypedNameGetsTheChosenTypesExtension)
{
    QTemporaryDir dir;
    struct Case
    {
        bool quillet;
        QString typed;
        QString expected;
    };
    const Case cases[] = {{false, QStringLiteral("plan"), QStringLiteral("plan.vanrik")},
                          {true, QStringLiteral("plan"), QStringLiteral("plan.vanrik-quillet")},
                          {false, QStringLiteral("plan.VANRIK"), QStringLiteral("plan.VANRIK")}};
    for (const auto& c : cases) {
        FileDialogPickerBackend backend;
        VanrikFileSavePicker picker(std::make_shared<FileDialogPickerBackend>(), nullptr);
        c.quillet ? picker.AddFileTypeVanrikQuillet() : picker.AddFileTypeVanrik();
        FilePickerRequest request = picker.Request();
        request.startFolder = dir.path();
        Picked picked;
        auto task = pick(backend, request, picked);
        answer(backend, c.typed);
        QCoro::waitFor(std::move(task));
        ASSERT_TRUE(picked.path) << c.typed.toStdString();
        EXPECT_EQ(*picked.path, dir.filePath(c.expected));
    }
}

// A start folder that is not there leaves the dialog in its nearest existing folder, not in the working folder.
TEST(FileDialogPickerBackendTest, AMissingStartFolderStartsInItsNearestParent)
{
    QTemporaryDir dir;
    FileDialogPickerBackend backend;
    FilePickerRequest request;
    request.mode = FilePickerRequest::Mode::Save;
    request.startFolder = dir.filePath(QStringLiteral("gone/deeper"));
    Picked picked;
    auto task = pick(backend, request, picked);
    ASSERT_NE(backend.currentDialog(), nullptr);
    EXPECT_EQ(backend.currentDialog()->directory().absolutePath(), QDir(dir.path()).absolutePath());
    backend.currentDialog()->reject();
    QCoro::waitFor(std::move(task));
}

TEST(FileDialogPickerBackendTest, CancelAnswersNone)
{
    FileDialogPickerBackend backend;
    FilePickerRequest request;
    request.openExtensions << QStringLiteral(".vanrik");
    Picked picked{QStringLiteral("x")};
    auto task = pick(backend, request, picked);
    ASSERT_NE(backend.currentDialog(), nullptr);
    EXPECT_EQ(backend.currentDialog()->nameFilters(), QStringList{QStringLiteral("*.vanrik")});
    backend.currentDialog()->reject();
    QCoro::waitFor(std::move(task));
    EXPECT_EQ(picked.path, std::nullopt);
}

// Qt's own texts in the dialog follow the program's language: the file dialog's title, its labels and the
// standard buttons.
TEST(FileDialogPickerBackendTest, QtsOwnTextsSpeakTheProgramsLanguage)
{
    struct Case
    {
        QLocale::Language language;
        QString title;
        QString lookIn;
        QString cancel;
    };
    const Case cases[] = {
        {QLocale::German, QStringLiteral("Speichern unter"), QStringLiteral("Suchen in:"), QStringLiteral("Abbrechen")},
        {QLocale::English, QStringLiteral("Save As"), QStringLiteral("Look in:"), QStringLiteral("Cancel")},
    };
    const QLocale saved;
    for (const auto& c : cases) {
        QLocale::setDefault(QLocale(c.language));
        Resources::InstallTranslator();
        FileDialogPickerBackend backend;
        VanrikFileSavePicker picker(std::make_shared<FileDialogPickerBackend>(), nullptr);
        picker.AddFileTypeVanrik();
        Picked picked;
        auto task = pick(backend, picker.Request(), picked);
        QFileDialog* dialog = backend.currentDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), c.title);
        auto* lookIn = dialog->findChild<QLabel*>(QStringLiteral("lookInLabel"));
        ASSERT_NE(lookIn, nullptr);
        EXPECT_EQ(lookIn->text(), c.lookIn);
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_NE(buttons, nullptr);
        ASSERT_NE(buttons->button(QDialogButtonBox::Cancel), nullptr);
        EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), c.cancel);
        dialog->reject();
        QCoro::waitFor(std::move(task));
    }
    QLocale::setDefault(saved);
    Resources::InstallTranslator();
}

// Qt's dialog writes its state to the user's Qt settings file, synced to the disk, whenever one is destroyed: a pick
// writes nothing, and the next pick of its kind gets the same dialog with nothing of the last pick chosen.
TEST(FileDialogPickerBackendTest, APickWritesNoSettingsAndTheNextPickOfItsKindReusesTheDialog)
{
    QTemporaryDir config;
    QTemporaryDir files;
    QFile existing(files.filePath(QStringLiteral("a.vanrik-comments")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, config.path());
    const QString written = config.filePath(QStringLiteral("QtProject.conf"));
    {
        FileDialogPickerBackend backend;
        FilePickerRequest request;
        request.openExtensions << QStringLiteral(".vanrik-comments");
        request.startFolder = files.path();
        request.listView = true;
        Picked first;
        auto task = pick(backend, request, first);
        QPointer<QFileDialog> dialog = backend.currentDialog();
        answer(backend, QStringLiteral("a.vanrik-comments"));
        QCoro::waitFor(std::move(task));
        EXPECT_EQ(first.path, files.filePath(QStringLiteral("a.vanrik-comments")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(QFile::exists(written)) << "the pick wrote Qt's settings";

        Picked second{QStringLiteral("x")};
        auto again = pick(backend, request, second);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(backend.currentDialog(), dialog.data());
        EXPECT_FALSE(dialog->selectedFiles().contains(files.filePath(QStringLiteral("a.vanrik-comments"))))
            << "nothing of the last pick is chosen";
        EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), QString());
        dialog->reject();
        QCoro::waitFor(std::move(again));
        EXPECT_EQ(second.path, std::nullopt);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(QFile::exists(written));
    }
    // The settings go with the backend: what the dialog keeps is still kept.
    EXPECT_TRUE(QFile::exists(written));
    const QString standard = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, standard);
}

// A name typed and taken with Return before the folder's listing has come in: the listing arrives after the
// dialog has closed, and the name field's completion must not open its pop-up then, over the window that comes
// next (where it would take the next click). The next pick of the kind completes names again.
TEST(FileDialogPickerBackendTest, ATypedNameLeavesNoCompletionOverTheNextWindow)
{
    QTemporaryDir files;
    const QString target = files.filePath(QStringLiteral("Baustelle.vanrik-comments"));
    QFile existing(target);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    FileDialogPickerBackend backend;
    FilePickerRequest request;
    request.openExtensions << QStringLiteral(".vanrik-comments");
    request.startFolder = files.path();
    Picked picked;
    auto task = pick(backend, request, picked);
    QPointer<QFileDialog> dialog = backend.currentDialog();
    ASSERT_TRUE(dialog);
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* model = dialog->findChild<QFileSystemModel*>();
    auto* completer = dialog->findChild<QCompleter*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(edit && model && completer);
    QSignalSpy listed(model, &QFileSystemModel::directoryLoaded);
    const auto folderListed = [&] {
        return std::any_of(listed.begin(), listed.end(), [&](const QList<QVariant>& args) {
            return QDir(args.at(0).toString()) == QDir(files.path());
        });
    };
    QTest::keyClicks(edit, QStringLiteral("Baustelle.vanrik-comments"));
    ASSERT_FALSE(folderListed());
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_FALSE(dialog->isVisible());
    QCoro::waitFor(std::move(task));
    ASSERT_EQ(picked.path, target);
    ASSERT_TRUE(QTest::qWaitFor(folderListed));
    QCoreApplication::processEvents();
    EXPECT_FALSE(completer->popup() && completer->popup()->isVisible());

    Picked second;
    auto again = pick(backend, request, second);
    ASSERT_EQ(backend.currentDialog(), dialog.data());
    QTest::keyClicks(edit, QStringLiteral("Bau"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return completer->popup() && completer->popup()->isVisible(); }));
    dialog->reject();
    QCoro::waitFor(std::move(again));
    EXPECT_FALSE(completer->popup()->isVisible());
}

} // namespace
} // namespace vanrik

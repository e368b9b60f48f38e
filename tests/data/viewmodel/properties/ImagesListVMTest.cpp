#include "data/viewmodel/properties/attachments/ImagesListVM.h"

#include "data/database/AttachmentDatabaseService.h"
#include "data/repositories/AttachmentRepository.h"
#include "data/repositories/OwnerRepositoriesSupport.h"
#include "data/service/IProjectInfo.h"
#include "data/strings/Resources.h"
#include "data/viewmodel/ScriptedMessageBox.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

constexpr qint64 kSensor = 7;

VanrikImagePtr png(const char* tag)
{
    return std::make_shared<const VanrikImage>(QByteArray("\x89PNG\r\n\x1a\n", 8) + tag);
}

VanrikImagePtr jpeg(const char* tag)
{
    return std::make_shared<const VanrikImage>(QByteArray("\xFF\xD8\xFF\xE0", 4) + tag);
}

// A sensor's pictures in a real project file; the repository and model can be built again after a reopen.
struct Fixture : OwnersFixture
{
    std::shared_ptr<ScriptedMessageBox> boxes = std::make_shared<ScriptedMessageBox>();
    std::shared_ptr<ProjectInfo> info = std::make_shared<ProjectInfo>();
    std::shared_ptr<AttachmentRepository> repo;
    std::shared_ptr<ImagesListVM> vm;

    Fixture() { build(); }

    void build()
    {
        vm.reset();
        repo = std::make_shared<AttachmentRepository>(std::make_shared<AttachmentDatabaseService>(file.db, nullLogger(), clock),
                                                      zones, nullptr, nullptr, flags, nullLogger(), telemetry, analytics);
        vm = std::make_shared<ImagesListVM>(repo, boxes, info, nullLogger(), clock);
        vm->SetAttachmentType(AttachmentType::Element);
        vm->SetWindowNumber(ImagesListVM::WindowNumberOf(AttachmentType::Element));
        vm->SetElementId(kSensor);
        runSync(vm->LoadAttachments());
    }

    void reopen()
    {
        vm.reset();
        repo.reset();
        file.reopen();
        build();
    }

    void add(const char* title, VanrikImagePtr image = nullptr)
    {
        clock->advanceMs(1000);
        vm->SetPreviewImage(image ? image : png(title));
        vm->SetFileName(QString::fromLatin1(title) + QStringLiteral(".png"));
        vm->SetImageTitle(QString::fromLatin1(title));
        runSync(vm->AddImageAttachment());
        settle();
    }

    AttachmentPtr item(const char* title) const
    {
        for (const auto& i : vm->Attachments())
            if (i->Attachment()->Title() == QLatin1String(title))
                return i->Attachment();
        return nullptr;
    }

    // The list as the planner sees it: titles newest first, the primary one starred.
    QStringList shown() const
    {
        QStringList out;
        for (const auto& i : vm->Attachments())
            out << i->Attachment()->Title() + (i->Attachment()->IsPrimary() ? QStringLiteral("*") : QString());
        return out;
    }

    QByteArray primaryBytes() const { return vm->PrimaryData() ? vm->PrimaryData()->RawData() : QByteArray(); }

    void remove(const char* title)
    {
        clock->advanceMs(1000);
        runSync(vm->SoftDeleteImage(item(title)));
        settle();
    }

    void restore()
    {
        runSync(vm->RestoreLastDeletedAttachment());
        settle();
    }

    // Reopens the file and expects the same list and primary picture.
    void expectSameAfterReopen()
    {
        const QStringList before = shown();
        const QByteArray primary = primaryBytes();
        const bool deleted = vm->HasDeletedAttachments();
        reopen();
        EXPECT_EQ(shown(), before);
        EXPECT_EQ(primaryBytes(), primary);
        EXPECT_EQ(vm->HasDeletedAttachments(), deleted);
    }

    int rows() const { return file.q(QStringLiteral("SELECT count(*) FROM Attachments;")).toInt(); }
};

} // namespace

TEST(ImagesListVMTest, LoadsVisiblePicturesNewestFirstWithThePrimarysPicture)
{
    Fixture f;
    f.add("plan");
    f.add("detail");
    f.add("old");
    f.item("detail")->setIsPrimary(true);
    f.remove("old");
    settle();

    f.reopen();
    EXPECT_EQ(f.shown(), QStringList({"detail*", "plan"}));
    EXPECT_TRUE(f.vm->HasDeletedAttachments());
    EXPECT_EQ(f.vm->DeletedAttachments().front()->Title(), QStringLiteral("old"));
    EXPECT_EQ(f.primaryBytes(), png("detail")->RawData());
    EXPECT_FALSE(f.vm->IsEmpty());
}

TEST(ImagesListVMTest, OnePrimaryMarkThroughAddsAndMarks)
{
    Fixture f;
    EXPECT_TRUE(f.vm->IsEmpty());
    const VanrikImagePtr first = png("first");
    f.add("first", first);
    EXPECT_EQ(f.shown(), QStringList({"first*"}));
    EXPECT_EQ(f.vm->PrimaryData(), first);
    EXPECT_EQ(f.vm->PreviewImage(), nullptr);
    EXPECT_EQ(f.vm->FileName(), std::nullopt);
    EXPECT_EQ(f.vm->ImageTitle(), std::nullopt);

    f.add("second");
    EXPECT_EQ(f.shown(), QStringList({"second", "first*"}));

    f.item("second")->setIsPrimary(true);
    settle();
    EXPECT_EQ(f.shown(), QStringList({"second*", "first"}));
    EXPECT_EQ(f.primaryBytes(), png("second")->RawData());

    f.item("second")->setIsPrimary(false);
    settle();
    EXPECT_EQ(f.vm->PrimaryData(), nullptr);
    f.add("third");
    EXPECT_EQ(f.shown(), QStringList({"third", "second", "first"}));
    EXPECT_EQ(f.file.q(QStringLiteral("SELECT hex(Data) FROM Attachments WHERE Title = 'third';")),
              QString::fromLatin1(png("third")->RawData().toHex().toUpper()));
    f.expectSameAfterReopen();
}

TEST(ImagesListVMTest, DeletingThePrimaryPassesTheMarkAndRestoringKeepsCreationOrder)
{
    Fixture f;
    f.add("a");
    f.add("b");
    f.add("c");
    f.item("b")->setIsPrimary(true);
    settle();

    f.boxes->answers = {MessageBoxResult::Cancel};
    f.remove("b");
    EXPECT_EQ(f.shown(), QStringList({"c", "b*", "a"}));
    EXPECT_FALSE(f.vm->HasDeletedAttachments());

    f.remove("b");
    const auto& box = f.boxes->boxes.back();
    EXPECT_EQ(box.message, Resources::Text(u"ImagesListVM_DeleteConfirm"));
    EXPECT_EQ(box.title, Resources::Text(u"ImagesListVM_DeleteTitle"));
    EXPECT_EQ(box.primary, Resources::Text(u"ImagesListVM_DeleteButton"));
    EXPECT_EQ(box.windowId, (VanrikWindowId{97231, kSensor}.Key()));
    EXPECT_EQ(f.shown(), QStringList({"c*", "a"}));
    EXPECT_EQ(f.primaryBytes(), png("c")->RawData());
    EXPECT_FALSE(f.vm->IsPrimaryMode());
    f.expectSameAfterReopen();

    f.restore();
    EXPECT_EQ(f.shown(), QStringList({"c*", "b", "a"}));
    EXPECT_FALSE(f.vm->HasDeletedAttachments());
    f.expectSameAfterReopen();
}

TEST(ImagesListVMTest, TheOnlyPrimaryKeepsItsMarkWhileDeleted)
{
    Fixture f;
    f.add("only");
    f.remove("only");
    EXPECT_TRUE(f.shown().isEmpty());
    EXPECT_EQ(f.vm->PrimaryData(), nullptr);
    EXPECT_TRUE(f.vm->IsPrimaryMode());
    f.expectSameAfterReopen();

    f.restore();
    EXPECT_EQ(f.shown(), QStringList({"only*"}));
    EXPECT_EQ(f.primaryBytes(), png("only")->RawData());
    f.expectSameAfterReopen();

    // Deleted again, a new picture takes the mark instead.
    f.remove("only");
    f.add("new");
    EXPECT_EQ(f.shown(), QStringList({"new*"}));
    f.expectSameAfterReopen();
}

TEST(ImagesListVMTest, APictureNeitherPngNorJpegIsRefusedInTheTargetsWindow)
{
    Fixture f;
    const auto gif = std::make_shared<const VanrikImage>(QByteArray("GIF89a\x01\x00\x01\x00", 10));
    f.vm->SetPreviewImage(gif);
    f.vm->SetFileName(QStringLiteral("anim.gif"));
    runSync(f.vm->AddImageAttachment());

    ASSERT_EQ(f.boxes->boxes.size(), 1u);
    EXPECT_EQ(f.boxes->boxes[0].message, Resources::Text(u"ImagesListVM_AddImageError"));
    EXPECT_EQ(f.boxes->boxes[0].windowId, (VanrikWindowId{97231, kSensor}.Key()));
    EXPECT_EQ(Resources::German(u"ImagesListVM_AddImageError"), QStringLiteral("Fehler beim Hinzufügen des Bildes"));
    EXPECT_EQ(Resources::English(u"ImagesListVM_AddImageError"), QStringLiteral("Error adding image"));
    EXPECT_EQ(f.rows(), 0);
    EXPECT_EQ(f.vm->PreviewImage(), gif);
    EXPECT_TRUE(f.vm->Attachments().items().empty());
}

TEST(ImagesListVMTest, AFailedWriteOfTheBytesLeavesNoRow)
{
    Fixture f;
    f.file.exec(QStringLiteral("CREATE TRIGGER NoBytes BEFORE UPDATE OF Data ON Attachments "
                               "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    const VanrikImagePtr image = png("lost");
    f.add("lost", image);

    EXPECT_EQ(f.rows(), 0);
    EXPECT_TRUE(f.shown().isEmpty());
    EXPECT_EQ(f.vm->PrimaryData(), nullptr);
    EXPECT_EQ(f.vm->PreviewImage(), image);
    ASSERT_EQ(f.boxes->boxes.size(), 1u);
    EXPECT_EQ(f.boxes->boxes[0].message, Resources::Text(u"ImagesListVM_AddImageError"));
}

TEST(ImagesListVMTest, APictureWithoutFileGetsANameOfItsOwn)
{
    Fixture f;
    f.vm->SetFileName(QStringLiteral("earlier.png"));
    f.vm->SetImageWithoutFile(jpeg("pasted"));
    const QString name = f.vm->FileName().value_or(QString());
    EXPECT_TRUE(name.startsWith(QStringLiteral("vanrik_")));
    EXPECT_TRUE(name.endsWith(QStringLiteral(".jpg")));
    EXPECT_EQ(name.size(), 7 + 36 + 4);

    runSync(f.vm->AddImageAttachment());
    settle();
    EXPECT_EQ(f.file.q(QStringLiteral("SELECT FileName || ' ' || MimeType FROM Attachments;")),
              name + QStringLiteral(" image/jpeg"));
    EXPECT_EQ(f.shown(), QStringList({"*"}));
}

TEST(ImagesListVMTest, ViewerModeWithoutPicturesIsNotEmpty)
{
    Fixture f;
    EXPECT_TRUE(f.vm->IsEmpty());
    f.info->SetInViewerMode(true);
    EXPECT_FALSE(f.vm->IsEmpty());
    EXPECT_TRUE(f.vm->IsReadOnly());
}

TEST(ImagesListVMTest, EventsOfOtherAttachmentsChangeNothing)
{
    Fixture f;
    f.add("mine");
    QStringList changes;
    ScopedConnection watch = f.vm->PropertyChanged.connect([&](const QString& name) { changes << name; });
    const auto other = [&](AttachmentType type, qint64 owner, const char* mime) {
        auto a = std::make_shared<Attachment>(type, owner, f.clock->utcNow(), QStringLiteral("other"));
        a->setMimeType(QString::fromLatin1(mime));
        runSync(f.repo->AddAttachment(a));
        a->setIsPrimary(true);
        a->setIsDeleted(f.clock->utcNow());
        settle();
    };
    other(AttachmentType::Element, kSensor + 1, "image/png");
    other(AttachmentType::Zone, kSensor, "image/png");
    other(AttachmentType::Element, kSensor, "application/pdf");

    EXPECT_EQ(f.shown(), QStringList({"mine*"}));
    EXPECT_FALSE(f.vm->HasDeletedAttachments());
    EXPECT_TRUE(changes.isEmpty());
}

TEST(ImagesListVMTest, DisabledModelIgnoresTheRepository)
{
    Fixture f;
    f.vm->Disable();
    EXPECT_FALSE(f.vm->IsEnabled());
    auto a = std::make_shared<Attachment>(AttachmentType::Element, kSensor, f.clock->utcNow(), QStringLiteral("x"));
    a->setMimeType(QStringLiteral("image/png"));
    runSync(f.repo->AddAttachment(a));
    EXPECT_TRUE(f.shown().isEmpty());
    f.vm->Enable();
    f.vm->Enable();
    runSync(f.vm->LoadAttachments());
    EXPECT_EQ(f.shown(), QStringList({"x"}));
}

TEST(ImagesListVMTest, ElementIdAnnouncesTheWindowAndEachKindHasItsNumber)
{
    Fixture f;
    QStringList changes;
    ScopedConnection watch = f.vm->PropertyChanged.connect([&](const QString& name) { changes << name; });
    f.vm->SetElementId(kSensor);
    EXPECT_EQ(changes, QStringList({"MessageBoxTargetWindowId"}));
    EXPECT_EQ(ImagesListVM::WindowNumberOf(AttachmentType::Zone), 98231);
    EXPECT_EQ(ImagesListVM::WindowNumberOf(AttachmentType::System), 98233);
    EXPECT_EQ(ImagesListVM::WindowNumberOf(AttachmentType::Flag), 97235);
    f.vm->SetWindowNumber(98233);
    EXPECT_EQ(f.vm->MessageBoxTargetWindowId(), (VanrikWindowId{98233, kSensor}));
}

TEST(ImagesListVMTest, AFailedDeleteOrRestoreIsShownInTheTargetsWindowAndChangesNothing)
{
    Fixture f;
    f.add("a");
    f.add("b");
    const auto failUpdates = [&] {
        f.file.exec(QStringLiteral("CREATE TRIGGER NoUpdate BEFORE UPDATE OF IsDeleted ON Attachments "
                                   "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    };
    const auto allowUpdates = [&] { f.file.exec(QStringLiteral("DROP TRIGGER NoUpdate;")); };
    const auto lastBox = [&] { return f.boxes->boxes.back(); };

    failUpdates();
    f.remove("a");
    EXPECT_EQ(lastBox().message, Resources::Text(u"ImagesListVM_ChangeImageError"));
    EXPECT_EQ(lastBox().windowId, (VanrikWindowId{97231, kSensor}.Key()));
    EXPECT_EQ(f.shown(), QStringList({"b", "a*"}));
    EXPECT_FALSE(f.item("a")->IsDeleted());
    EXPECT_FALSE(f.vm->HasDeletedAttachments());
    f.expectSameAfterReopen();

    allowUpdates();
    f.remove("b");
    EXPECT_TRUE(f.vm->HasDeletedAttachments());
    failUpdates();
    const auto boxes = f.boxes->boxes.size();
    f.restore();
    ASSERT_EQ(f.boxes->boxes.size(), boxes + 1);
    EXPECT_EQ(lastBox().message, Resources::Text(u"ImagesListVM_ChangeImageError"));
    EXPECT_EQ(f.shown(), QStringList({"a*"}));
    ASSERT_TRUE(f.vm->HasDeletedAttachments());
    EXPECT_TRUE(f.vm->DeletedAttachments().front()->IsDeleted());
    f.expectSameAfterReopen();
}

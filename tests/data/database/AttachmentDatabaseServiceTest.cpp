#include "data/database/AttachmentDatabaseService.h"
#include "data/database/OpenProjectFile.h"
#include "utility/Errors.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

struct AttachmentServiceFixture
{
    OpenProjectFile file;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    AttachmentDatabaseService service{file.db, nullLogger(), clock};

    AttachmentPtr insert(AttachmentType type, qint64 owner, const DateTime& created, const QString& title)
    {
        return runSync(service.InsertAttachment(std::make_shared<Attachment>(type, owner, created, title)));
    }
};

} // namespace

TEST(AttachmentDatabaseServiceTest, BytesAreStoredApart)
{
    AttachmentServiceFixture f;
    const auto a = f.insert(AttachmentType::Zone, 4, DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), QStringLiteral("Plan"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"))
                    .match(*a->Id())
                    .hasMatch());
    EXPECT_EQ(runSync(f.service.LoadData(a)), std::nullopt);

    const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a");
    runSync(f.service.UpdateData(a, png, QStringLiteral("image/png")));
    EXPECT_EQ(a->MimeType(), QStringLiteral("image/png"));
    EXPECT_EQ(runSync(f.service.LoadData(a)), png);
    EXPECT_EQ(f.file.q(QStringLiteral("SELECT hex(Data), MimeType FROM Attachments;")),
              QStringLiteral("89504E470D0A1A0A|image/png"));

    // An empty file is stored as an empty blob, not as no data.
    runSync(f.service.UpdateData(a, QByteArray(), QStringLiteral("text/plain")));
    EXPECT_EQ(runSync(f.service.LoadData(a)), QByteArray());
    EXPECT_THROW(runSync(f.service.UpdateData(nullptr, png, QString())), ArgumentNullError);
}

TEST(AttachmentDatabaseServiceTest, ListsWithoutBytesSoftDeletedIncluded)
{
    AttachmentServiceFixture f;
    const auto late = f.insert(AttachmentType::Flag, 7, DateTime(2024, 3, 1, 0, 0, 0, 0, DateTimeKind::Utc), QStringLiteral("late"));
    const auto early = f.insert(AttachmentType::Flag, 7, DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), QStringLiteral("early"));
    f.insert(AttachmentType::Element, 7, DateTime(2024, 2, 1, 0, 0, 0, 0, DateTimeKind::Utc), QStringLiteral("element"));
    early->setIsDeleted(DateTime(2024, 4, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    early->setIsPrimary(true);
    early->setTitle(QStringLiteral("renamed"));
    runSync(f.service.Update(early));
    runSync(f.service.UpdateData(late, QByteArray("abc"), QStringLiteral("image/jpeg")));
    f.file.exec(QStringLiteral("INSERT INTO Attachments (Id, AttachmentType, ElementId, FileName) VALUES ('n', 4, 7, 'f.png');"));

    const auto flag = runSync(f.service.LoadAttachmentsInternal(7, AttachmentType::Flag));
    ASSERT_EQ(flag.size(), 3u);
    EXPECT_EQ(flag[0]->Id(), QStringLiteral("n")); // Created NULL sorts first and reads as now
    EXPECT_EQ(flag[0]->Created(), f.clock->utcNow());
    EXPECT_EQ(flag[0]->FileName(), QStringLiteral("f.png"));
    EXPECT_EQ(flag[1]->Title(), QStringLiteral("renamed"));
    EXPECT_TRUE(flag[1]->IsPrimary());
    EXPECT_EQ(flag[1]->IsDeleted(), DateTime(2024, 4, 1));
    EXPECT_EQ(flag[1]->IsDeleted()->kind(), DateTimeKind::Utc);
    EXPECT_EQ(flag[2]->MimeType(), QStringLiteral("image/jpeg"));
    EXPECT_EQ(flag[2]->Data(), std::nullopt);
    EXPECT_EQ(runSync(f.service.LoadAttachmentsInternal(-2, AttachmentType::Element)).size(), 4u);

    EXPECT_TRUE(runSync(f.service.RemoveAttachment(late->Id())));
    EXPECT_TRUE(runSync(f.service.RemoveAttachment(QStringLiteral("none"))));
    EXPECT_EQ(runSync(f.service.LoadAttachmentsInternal(7, AttachmentType::Flag)).size(), 2u);
}

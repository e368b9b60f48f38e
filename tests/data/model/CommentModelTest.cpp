#include "data/model/Attachment.h"
#include "data/model/Comment.h"
#include "data/model/FlagCommentAggregate.h"
#include "data/model/PropertyRecorder.h"
#include "utility/ManualClock.h"

#include <gtest/gtest.h>

#include <unordered_set>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// A stand-in owner object.
struct Owner : ISelectable
{
    QString Name() const override { return QStringLiteral("owner"); }
    QString OrderableName() const override { return Name(); }
    QList<std::shared_ptr<Floor>> GetFloors() const override { return {}; }
    bool IsOnFloor(const Floor*) const override { return false; }
};

const QByteArray kPng = QByteArray::fromHex("89504e470d0a1a0a");

} // namespace

TEST(CommentModelTest, CloneKeepsOwnerAndTimesButNotIdOrTokens)
{
    const ManualClock clock;
    Comment c(QStringLiteral("m"), clock);
    EXPECT_EQ(c.Created(), clock.now());
    c.setId(QStringLiteral("id"));
    c.setType(CommentType::Zone);
    c.setElementId(4);
    c.setTarget(std::make_shared<Owner>());
    c.setIsChecked(true);
    c.setUserMail(QStringLiteral("u@x.de"));
    c.setTokens(TokenList{VanrikTextToken(Guid::newGuid(), QStringLiteral("t"), 1)});
    c.setCreated(DateTime(2020, 2, 2));

    const CommentPtr copy = c.Clone();
    EXPECT_EQ(copy->Id(), std::nullopt);
    EXPECT_EQ(copy->Tokens(), std::nullopt);
    EXPECT_EQ(copy->Created(), DateTime(2020, 2, 2));
    EXPECT_EQ(copy->Target(), c.Target());
    EXPECT_EQ(copy->Type(), CommentType::Zone);
    EXPECT_EQ(copy->ElementId(), 4);
    EXPECT_TRUE(copy->IsChecked());
    EXPECT_EQ(copy->UserMail(), c.UserMail());
    EXPECT_EQ(copy->Message(), QStringLiteral("m"));
}

TEST(CommentModelTest, MailToUriOnlyForPlainAddresses)
{
    struct Case
    {
        NText mail;
        QString uri; // empty: no link
    };
    const Case cases[] = {
        {QStringLiteral("anna@example.de"), QStringLiteral("mailto:anna@example.de")},
        {QStringLiteral("jörg@example.de"), QStringLiteral("mailto:j%C3%B6rg@example.de")},
        {QStringLiteral("a%b@example.de"), QStringLiteral("mailto:a%25b@example.de")},
        {QStringLiteral("a@example.de?subject=x"), QString()},
        {QStringLiteral("a@example.de&cc=b@x.de"), QString()},
        {QStringLiteral("a b@example.de"), QString()},
        {QStringLiteral("a@example.de\r\nBcc: x"), QString()},
        {QStringLiteral(""), QString()},
        {std::nullopt, QString()},
    };
    for (const Case& c : cases) {
        Comment comment(QStringLiteral("m"));
        comment.setUserMail(c.mail);
        EXPECT_EQ(QString::fromUtf8(comment.MailToUri().toEncoded()), c.uri) << c.mail.value_or("<null>").toStdString();
    }
}

TEST(CommentModelTest, CommentIsListedNowhere)
{
    Comment c{QString()};
    EXPECT_EQ(c.Message(), QStringLiteral(""));
    EXPECT_FALSE(c.Message().isNull());
    EXPECT_TRUE(c.Name().isNull());
    EXPECT_TRUE(c.GetFloors().isEmpty());
}

TEST(CommentModelTest, AttachmentImageFollowsMediaTypeAndData)
{
    struct Case
    {
        QString mimeType;
        bool loaded;
        bool image;
    };
    const Case cases[] = {
        {QStringLiteral("image/png"), true, true},
        {QStringLiteral("image/png"), false, false},
        {QStringLiteral("application/pdf"), true, false},
        {QStringLiteral("Image/png"), true, false},
        {QString(), true, false},
    };
    for (const Case& c : cases) {
        Attachment a(AttachmentType::Element, 1, std::nullopt, QStringLiteral("t"));
        a.setMimeType(c.mimeType);
        if (c.loaded)
            a.setData(kPng);
        const VanrikImagePtr image = a.ImageData();
        EXPECT_EQ(image != nullptr, c.image) << c.mimeType.toStdString();
        EXPECT_EQ(a.IsImage(), c.mimeType == QStringLiteral("image/png"));
        if (image) {
            EXPECT_EQ(image->RawData(), kPng);
        }
    }
}

TEST(CommentModelTest, AttachmentNotifications)
{
    Attachment a(AttachmentType::Flag, 3, DateTime(2024, 1, 1), QStringLiteral("t"));
    EXPECT_EQ(a.MimeType(), QStringLiteral(""));
    PropertyRecorder r(a);
    a.setMimeType(QStringLiteral("image/png"));
    a.setMimeType(QStringLiteral("image/png"));
    const QByteArray bytes = kPng;
    a.setData(bytes);
    a.setData(bytes);            // the same array
    a.setData(QByteArray(kPng.constData(), kPng.size())); // equal bytes, another array
    a.setTitle(QStringLiteral("t"));
    a.setTitle(QStringLiteral("u"));
    a.setIsPrimary(true);
    a.setIsDeleted(DateTime(2024, 2, 2));
    EXPECT_EQ(r.names, QStringList({"IsImage", "ImageData", "ImageData", "ImageData", "Title", "IsPrimary", "IsDeleted"}));
}

TEST(CommentModelTest, FlagCommentAggregateValue)
{
    const FlagCommentAggregate a{7, 2, 1};
    EXPECT_EQ(a.toString(), QStringLiteral("FlagCommentAggregate { FlagId = 7, CommentCount = 2, CheckedCount = 1 }"));
    EXPECT_EQ(a, (FlagCommentAggregate{7, 2, 1}));
    EXPECT_NE(a, (FlagCommentAggregate{7, 2, 2}));
    const std::unordered_set<FlagCommentAggregate> set{a, FlagCommentAggregate{7, 2, 1}};
    EXPECT_EQ(set.size(), 1u);
}

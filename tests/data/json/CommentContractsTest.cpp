#include "data/json/CommentContract.h"
#include "data/json/JsonDocument.h"
#include "data/json/JsonTestSupport.h"
#include "data/json/VanrikCommentsExportContract.h"
#include "data/json/VanrikTextTokenContract.h"
#include "utility/Errors.h"
#include "utility/ManualClock.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// Local times are written with the offset of the local zone.
struct BerlinTime
{
    BerlinTime()
    {
        m_old = qgetenv("TZ");
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }
    ~BerlinTime()
    {
        qputenv("TZ", m_old);
        tzset();
    }
    QByteArray m_old;
};

const Guid kTokenId = Guid::parse(QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"));

QString writeTokens(const std::optional<TokenList>& tokens)
{
    JsonWriter w;
    VanrikTextTokenContract::writeList(w, tokens);
    return w.toString();
}

std::optional<TokenList> readTokens(const char* json)
{
    return VanrikTextTokenContract::readList(JsonDocument::parse(json).root());
}

QString writeComment(const Comment* c)
{
    JsonWriter w;
    CommentContract::write(w, c);
    return w.toString();
}

CommentPtr readComment(const char* json, const IClock& clock = *systemClock())
{
    return CommentContract::read(JsonDocument::parse(json).root(), clock);
}

} // namespace

TEST(CommentContractsTest, TokenListWritesEveryKeyInOrder)
{
    const TokenList tokens{VanrikTextToken(kTokenId, QStringLiteral("x"), 3, std::nullopt, std::nullopt, QVector2D(120.5f, 80))};
    const QString json = writeTokens(tokens);
    EXPECT_EQ(json, QStringLiteral(R"([{"id":"0f8fad5b-d9cb-469f-a165-70867728950e","displayText":"x","floorId":3,)"
                                   R"("storageCoordinate":"120.5;80","start":null,"end":null}])"));
    EXPECT_EQ(readTokens(json.toUtf8().constData()), tokens);

    EXPECT_EQ(writeTokens(std::nullopt), QStringLiteral("null"));
    EXPECT_EQ(writeTokens(TokenList{}), QStringLiteral("[]"));
    EXPECT_EQ(readTokens("null"), std::nullopt);
    EXPECT_EQ(readTokens("[]"), TokenList{});
}

TEST(CommentContractsTest, TokenStorageCoordinateForms)
{
    struct Case
    {
        const char* member;
        std::optional<QVector2D> expected;
    };
    const Case cases[] = {
        {R"(,"storageCoordinate":null)", std::nullopt},
        {"", std::nullopt},
        {R"(,"storageCoordinate":"1;2;3")", std::nullopt},
        {R"(,"storageCoordinate":"")", std::nullopt},
        {R"(,"storageCoordinate":5)", std::nullopt},
        {R"(,"storageCoordinate":"120.5;80")", QVector2D(120.5f, 80)},
        {R"(,"storageCoordinate":" -1.5E1 ; 2")", QVector2D(-15, 2)},
    };
    for (const Case& c : cases) {
        const QByteArray json = QByteArrayLiteral(R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","displayText":null,)"
                                                  R"("floorId":1,"start":4,"end":9)")
            + c.member + "}";
        const VanrikTextToken t = VanrikTextTokenContract::read(JsonDocument::parse(QByteArrayView(json)).root());
        EXPECT_EQ(t.StorageCoordinate(), c.expected) << c.member;
        EXPECT_EQ(t.Start(), 4);
        EXPECT_EQ(t.End(), 9);
        EXPECT_EQ(t.DisplayText(), std::nullopt);
    }
    EXPECT_THROW(readTokens(R"([{"id":"0f8fad5b-d9cb-469f-a165-70867728950e","displayText":"x","floorId":1,)"
                            R"("storageCoordinate":"a;1"}])"),
                 FormatError);
}

TEST(CommentContractsTest, TokenFailures)
{
    EXPECT_EQ(failureOf([] { readTokens(R"([{"id":"0f8fad5b-d9cb-469f-a165-70867728950e"}])"); }),
              QStringLiteral("JSON deserialization for type 'VanrikTextToken' was missing required properties "
                             "including: 'displayText', 'floorId'. Path: $[0]."));
    EXPECT_THROW(readTokens(R"([{"id":null,"displayText":"x","floorId":1}])"), FormatError);
    EXPECT_THROW(readTokens(R"([{"id":"1234","displayText":"x","floorId":1}])"), FormatError);
    EXPECT_THROW(readTokens(R"([{"id":"0f8fad5b-d9cb-469f-a165-70867728950e","displayText":"x","floorId":null}])"),
                 FormatError);
}

TEST(CommentContractsTest, CommentWritesItsEightKeys)
{
    const BerlinTime berlin;
    const ManualClock clock; // 2025-01-01 13:00 local
    Comment c(QStringLiteral("Kabel prüfen"), clock);
    c.setId(QStringLiteral("a1b2c3d4-0000-0000-0000-000000000001"));
    c.setType(CommentType::Flag);
    c.setElementId(7);
    c.setIsChecked(true);
    c.setUserMail(QStringLiteral("a@b.de"));
    c.setIsDeleted(DateTime(2025, 1, 2));
    c.setImported(DateTime(2025, 1, 3));
    c.setDeletable(true);
    EXPECT_EQ(writeComment(&c),
              QStringLiteral(R"({"id":"a1b2c3d4-0000-0000-0000-000000000001","type":4,"elementId":7,"isChecked":true,)"
                             R"("message":"Kabel pr\u00FCfen","created":"2025-01-01T13:00:00+01:00","userMail":"a@b.de",)"
                             R"("tokens":null})"));

    Comment unspecified(QString(), clock);
    unspecified.setCreated(DateTime(2024, 5, 6, 7, 8, 9));
    unspecified.setTokens(TokenList{});
    EXPECT_EQ(writeComment(&unspecified),
              QStringLiteral(R"({"id":null,"type":0,"elementId":0,"isChecked":false,"message":"",)"
                             R"("created":"2024-05-06T07:08:09","userMail":null,"tokens":[]})"));
    EXPECT_EQ(writeComment(nullptr), QStringLiteral("null"));
}

TEST(CommentContractsTest, CommentReadThroughItsConstructor)
{
    const ManualClock clock;
    const CommentPtr c = readComment(R"({"Deletable":true,"MailToUri":"x","IsDeleted":null,"Imported":null,)"
                                     R"("Target":{},"Name":"n","OrderableName":"o","Message":"other case",)"
                                     R"("id":"i","type":2,"elementId":12,"isChecked":true,"userMail":"m",)"
                                     R"("tokens":null,"created":"2024-05-06T07:08:09"})",
                                     clock);
    EXPECT_EQ(c->Message(), QStringLiteral(""));
    EXPECT_EQ(c->Created(), DateTime(2024, 5, 6, 7, 8, 9));
    EXPECT_EQ(c->Id(), QStringLiteral("i"));
    EXPECT_EQ(c->Type(), CommentType::System);
    EXPECT_EQ(c->ElementId(), 12);
    EXPECT_TRUE(c->IsChecked());
    EXPECT_EQ(c->UserMail(), QStringLiteral("m"));
    EXPECT_FALSE(c->Deletable());
    EXPECT_EQ(c->IsDeleted(), std::nullopt);
    EXPECT_EQ(c->Tokens(), std::nullopt);

    // Without "created" the comment keeps the time of reading; a null message is the empty text.
    const CommentPtr fresh = readComment(R"({"message":null,"tokens":[]})", clock);
    EXPECT_EQ(fresh->Created(), clock.now());
    EXPECT_EQ(fresh->Message(), QStringLiteral(""));
    EXPECT_EQ(fresh->Tokens(), TokenList{});
    EXPECT_EQ(readComment("null"), nullptr);
}

TEST(CommentContractsTest, ACommentTypeNumberThatNamesNoMemberReadsAndWritesBackUnchanged)
{
    const CommentPtr c = readComment(R"({"message":"m","type":9})");
    ASSERT_TRUE(c);
    EXPECT_EQ(int(c->Type()), 9);
    EXPECT_TRUE(writeComment(c.get()).contains(QStringLiteral(R"("type":9,)"))) << writeComment(c.get()).toStdString();
}

TEST(CommentContractsTest, CommentFailures)
{
    EXPECT_THROW(readComment(R"({"type":"1"})"), FormatError);
    EXPECT_THROW(readComment(R"({"elementId":null})"), FormatError);
    EXPECT_THROW(readComment(R"({"isChecked":null})"), FormatError);
    EXPECT_THROW(readComment(R"([])"), FormatError);
}

TEST(CommentContractsTest, ExchangeBodyRoundTrip)
{
    const ManualClock clock;
    VanrikCommentsExport body;
    body.ProjectID = Guid::parse(QStringLiteral("11111111-2222-3333-4444-555555555555"));
    auto c = std::make_shared<Comment>(QStringLiteral("m"), clock);
    c->setCreated(DateTime(2024, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc));
    body.Comments = std::vector<CommentPtr>{c};
    VanrikCommentsExportElement e;
    e.ElementId = 5;
    e.ConnectedByWiringTyp = WiringType::UEW2;
    e.ConnectedBy = ConnectionType::KOPPLER;
    e.KopplerPositionInRoom = PositionInRoom::InVentilation;
    e.Koppelpunkt = QStringLiteral("K1");
    e.ConnectionDetailsUpdated = DateTime(2024, 2, 3, 0, 0, 0, 0, DateTimeKind::Utc);
    body.Elements = std::vector<std::optional<VanrikCommentsExportElement>>{e};

    const QByteArray bytes = VanrikCommentsExportContract::toUtf8(body);
    EXPECT_EQ(bytes,
              QByteArrayLiteral(R"({"version":0,"projectId":"11111111-2222-3333-4444-555555555555","comments":[)"
                                R"({"id":null,"type":0,"elementId":0,"isChecked":false,"message":"m",)"
                                R"("created":"2024-01-02T03:04:05Z","userMail":null,"tokens":null}],"elements":[)"
                                R"({"elementId":5,"connectedByWiringTyp":2,"connectedBy":1,"locationKoppler":null,)"
                                R"("kopplerPositionInRoom":6,"kopplerISP":null,"kopplerSteuergruppe":null,)"
                                R"("koppelpunkt":"K1","connectionDetailsUpdated":"2024-02-03T00:00:00Z",)"
                                R"("connectionDetailsAuthor":null,"connectedByWiringTypUpdated":null,)"
                                R"("connectedByWiringTypAuthor":null}]})"));

    const VanrikCommentsExport back = VanrikCommentsExportContract::fromUtf8(bytes, clock);
    EXPECT_EQ(back.ProjectID, body.ProjectID);
    ASSERT_EQ(back.Comments->size(), 1u);
    EXPECT_EQ(back.Comments->at(0)->Created(), c->Created());
    ASSERT_EQ(back.Elements->size(), 1u);
    EXPECT_EQ(back.Elements->at(0)->ConnectedBy, ConnectionType::KOPPLER);
    EXPECT_EQ(back.Elements->at(0)->ConnectionDetailsUpdated, e.ConnectionDetailsUpdated);
    EXPECT_EQ(VanrikCommentsExportContract::toUtf8(back), bytes);

    EXPECT_EQ(VanrikCommentsExportContract::toUtf8(VanrikCommentsExport{}),
              QByteArrayLiteral(R"({"version":0,"projectId":null,"comments":null,"elements":null})"));
}

TEST(CommentContractsTest, ExchangeElementReadFromEmptyAndKeepsUnknownNumbers)
{
    const VanrikCommentsExport body = VanrikCommentsExportContract::fromUtf8(R"({"elements":[{},null]})");
    ASSERT_EQ(body.Elements->size(), 2u);
    const auto& e = *body.Elements->at(0);
    EXPECT_EQ(e.ElementId, 0);
    EXPECT_EQ(e.ConnectedByWiringTyp, WiringType::NotSpecified);
    EXPECT_EQ(e.KopplerPositionInRoom, PositionInRoom::InRoom);
    EXPECT_EQ(e.LocationKoppler, std::nullopt);
    EXPECT_EQ(e.ConnectedByWiringTypUpdated, std::nullopt);
    EXPECT_EQ(body.Elements->at(1), std::nullopt);
    EXPECT_EQ(body.Comments, std::nullopt);

    const char* refused[] = {
        R"({"elements":[{"connectedBy":"1"}]})",
        R"({"elements":[{"connectedBy":null}]})",
        R"({"version":null})",
        R"({"projectId":"nope"})",
    };
    for (const char* json : refused)
        EXPECT_THROW(VanrikCommentsExportContract::fromUtf8(json), FormatError) << json;

    // Numbers of a newer installation are read and written as they stand; the import does not take them over.
    const QByteArray unknown = R"({"elements":[{"connectedByWiringTyp":4,"connectedBy":-1,"kopplerPositionInRoom":7}]})";
    const VanrikCommentsExport newer = VanrikCommentsExportContract::fromUtf8(unknown);
    const auto& r = *newer.Elements->at(0);
    EXPECT_EQ(int(r.ConnectedByWiringTyp), 4);
    EXPECT_EQ(int(r.ConnectedBy), -1);
    EXPECT_EQ(int(r.KopplerPositionInRoom), 7);
    EXPECT_TRUE(VanrikCommentsExportContract::toUtf8(newer).contains(R"("connectedByWiringTyp":4,"connectedBy":-1,)"));
}

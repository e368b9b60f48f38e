#include "data/database/CommentDatabaseService.h"

#include "data/json/VanrikTextTokenContract.h"
#include "utility/Errors.h"

namespace vanrik {

namespace {

const QString kInsertComment = QStringLiteral(
    "INSERT INTO Comments (Id, CommentType, ElementId, Message, IsDeleted, IsChecked, Created, UserMail, Imported, "
    "Tokens) VALUES (@id, @type, @elementId, @message, @isDeleted, @isChecked, @created, @user, @imported, @tokens);");
const QString kUpdateComment =
    QStringLiteral("UPDATE Comments SET Message = @message, IsChecked = @isChecked, IsDeleted = @isDeleted WHERE id = @id;");
const QString kDeleteComment = QStringLiteral("DELETE FROM Comments WHERE Id = @commentId;");
const QString kSelectCommentState = QStringLiteral("SELECT Message, IsChecked, IsDeleted FROM Comments WHERE Id = @id;");
const QString kSelectComments = QStringLiteral(
    "SELECT Id, CommentType, ElementId, IsChecked, IsDeleted, Created, UserMail, Message, Imported, Tokens "
    "FROM Comments WHERE IsDeleted IS NULL");
const QString kSelectAllComments = kSelectComments + QStringLiteral(" ORDER BY Created ASC;");
const QString kSelectOwnerComments =
    kSelectComments + QStringLiteral(" AND ElementId = @elementId AND CommentType = @type ORDER BY Created ASC;");
const QString kAggregates = QStringLiteral(
    "SELECT ElementId, COUNT(*), SUM(CASE WHEN IsChecked = 1 THEN 1 ELSE 0 END) FROM Comments "
    "WHERE CommentType = @flagType AND IsDeleted IS NULL GROUP BY ElementId;");
const QString kChangeStamp = QStringLiteral("SELECT total_changes(), data_version FROM pragma_data_version;");

} // namespace

CommentDatabaseService::CommentDatabaseService(std::shared_ptr<IDatabase> db, std::shared_ptr<ILogger> logger,
                                               std::shared_ptr<IClock> clock)
    : GenericDatabaseService(std::move(db)), m_logger(logger ? std::move(logger) : nullLogger()),
      m_clock(clock ? std::move(clock) : systemClock())
{
}

QCoro::Task<CommentPtr> CommentDatabaseService::InsertComment(CommentPtr comment)
{
    if (!comment)
        throw ArgumentNullError(QStringLiteral("comment"));
    if (!comment->Id())
        throw ArgumentNullError(QStringLiteral("Id"));
    const SQLiteParameters parameters{
        {QStringLiteral("@id"), comment->Id()},
        {QStringLiteral("@type"), qint32(comment->Type())},
        {QStringLiteral("@elementId"), comment->ElementId()},
        {QStringLiteral("@message"), comment->Message()},
        {QStringLiteral("@isDeleted"), comment->IsDeleted()},
        {QStringLiteral("@isChecked"), comment->IsChecked()},
        {QStringLiteral("@created"), comment->Created()},
        {QStringLiteral("@user"), comment->UserMail()},
        {QStringLiteral("@imported"), comment->Imported()},
        {QStringLiteral("@tokens"), SerializeTokens(*comment)},
    };
    co_await InTransaction([&](IDatabase& db) { db.ExecuteQuery(kInsertComment, parameters); });
    co_return comment;
}

QCoro::Task<CommentPtr> CommentDatabaseService::Update(CommentPtr comment)
{
    if (!comment || isNullOrEmpty(comment->Id()))
        co_return comment;
    m_logger->LogDebug(QStringLiteral("Update Comment: {CommentId} Checked: {IsChecked}"),
                       {*comment->Id(), comment->IsChecked()});
    const SQLiteParameters parameters{
        {QStringLiteral("@message"), comment->Message()},
        {QStringLiteral("@isChecked"), comment->IsChecked()},
        {QStringLiteral("@isDeleted"), comment->IsDeleted()},
        {QStringLiteral("@id"), comment->Id()},
    };
    co_await InTransaction([&](IDatabase& db) { db.ExecuteQuery(kUpdateComment, parameters); });
    co_return comment;
}

void CommentDatabaseService::ShowStored(Comment& comment)
{
    if (isNullOrEmpty(comment.Id()))
        return;
    SQLiteReader r = Database().ExecuteSelectQuery(kSelectCommentState, {{QStringLiteral("@id"), comment.Id()}});
    if (!r.Read())
        return;
    comment.setMessage(r.GetString(0).value_or(QString()));
    comment.setIsChecked(r.GetInt64(1) > 0);
    comment.setIsDeleted(ReadDateTime(r, 2, DateTimeKind::Unspecified));
}

QCoro::Task<bool> CommentDatabaseService::RemoveComment(QString id)
{
    SQLiteParameters parameters{{QStringLiteral("@commentId"), id}};
    co_await Database().ExecuteSingle(kDeleteComment, std::move(parameters));
    co_return true;
}

QCoro::Task<std::vector<CommentPtr>> CommentDatabaseService::LoadComments(qint64 elementId, CommentType type)
{
    m_logger->LogDebug(QStringLiteral("Get Comments for elementId: {ElementId} and type: {Type}"),
                       {elementId, int(type)});
    const SQLiteParameters parameters{
        {QStringLiteral("@elementId"), elementId},
        {QStringLiteral("@type"), qint32(type)},
    };
    SQLiteReader r =
        Database().ExecuteSelectQuery(elementId == -2 ? kSelectAllComments : kSelectOwnerComments, parameters);
    std::vector<CommentPtr> comments;
    while (r.Read()) {
        auto c = std::make_shared<Comment>(r.GetString(7).value_or(QString()), *m_clock);
        c->setId(r.GetString(0));
        c->setType(CommentType(ReadEnumNumber(r, 1, qint64(CommentType::Flag), *m_logger, "Comments",
                                              r.GetString(0).value_or(QString()), "comment type")));
        c->setElementId(r.GetInt64(2));
        c->setIsChecked(r.GetInt64(3) > 0);
        c->setIsDeleted(ReadDateTime(r, 4, DateTimeKind::Unspecified));
        if (const auto created = ReadDateTime(r, 5, DateTimeKind::Unspecified))
            c->setCreated(*created);
        c->setUserMail(r.GetString(6));
        c->setImported(ReadDateTime(r, 8, DateTimeKind::Unspecified));
        c->setTokens(DeserializeTokens(r.GetString(9)));
        comments.push_back(std::move(c));
    }
    co_return comments;
}

QCoro::Task<std::vector<FlagCommentAggregate>> CommentDatabaseService::LoadFlagCommentAggregates()
{
    SQLiteReader r = Database().ExecuteSelectQuery(kAggregates, {{QStringLiteral("@flagType"), qint32(CommentType::Flag)}});
    std::vector<FlagCommentAggregate> aggregates;
    while (r.Read())
        aggregates.push_back({r.GetInt64(0), r.GetInt32(1), r.GetInt32(2)});
    co_return aggregates;
}

std::optional<std::pair<qint64, qint64>> CommentDatabaseService::ChangeStamp()
{
    if (!Database().IsOpen())
        return std::nullopt;
    SQLiteReader r = Database().ExecuteSelectQuery(kChangeStamp);
    if (!r.Read())
        return std::nullopt;
    return std::pair{r.GetInt64(0), r.GetInt64(1)};
}

QString CommentDatabaseService::SerializeTokens(const Comment& comment)
{
    return SerializeToJSON(comment.Tokens(), [](JsonWriter& w, const TokenList& tokens) {
        VanrikTextTokenContract::writeList(w, tokens);
    });
}

std::optional<TokenList> CommentDatabaseService::DeserializeTokens(const NText& text)
{
    // A JSON null reads as no list as well.
    return DeserializeFromJson(text, &VanrikTextTokenContract::readList).value_or(std::nullopt);
}

} // namespace vanrik

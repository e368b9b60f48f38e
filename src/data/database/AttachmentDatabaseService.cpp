#include "data/database/AttachmentDatabaseService.h"

#include "utility/Errors.h"

namespace vanrik {

namespace {

const QString kInsert = QStringLiteral(
    "INSERT INTO Attachments (Id, AttachmentType, ElementId, IsPrimary, Title, IsDeleted, Created, FileName, MimeType) "
    "VALUES (@id, @type, @elementId, @isPrimary, @title, @isDeleted, @created, @fileName, @mimeType);");
const QString kUpdate = QStringLiteral(
    "UPDATE Attachments SET Title = @title, IsPrimary = @isPrimary, IsDeleted = @isDeleted WHERE id = @id;");
const QString kUpdateData =
    QStringLiteral("UPDATE Attachments SET Data = @param1, MimeType = @mimeType WHERE Id = @param2;");
const QString kLoadData = QStringLiteral("SELECT length(Data), Data FROM Attachments WHERE Id = @id;");
const QString kDelete = QStringLiteral("DELETE FROM Attachments WHERE Id = @attachmentId;");
const QString kSelectState = QStringLiteral("SELECT Title, IsPrimary, IsDeleted FROM Attachments WHERE Id = @id;");
const QString kSelect = QStringLiteral(
    "SELECT Id, AttachmentType, ElementId, IsPrimary, IsDeleted, Created, FileName, Title, MimeType FROM Attachments");
const QString kSelectAll = kSelect + QStringLiteral(" ORDER BY Created ASC;");
const QString kSelectOwner =
    kSelect + QStringLiteral(" WHERE ElementId = @elementId AND AttachmentType = @type ORDER BY Created ASC;");

SQLiteParameters dataParametersOf(const Attachment& a, QByteArray data)
{
    // A null array would bind NULL; an empty file is stored as an empty blob.
    if (data.isNull())
        data = QByteArray("", 0);
    SQLiteParameter blob(QStringLiteral("@param1"), SQLiteValueKind::Blob, int(data.size()));
    blob.Value = data;
    return SQLiteParameters{
        std::move(blob),
        {QStringLiteral("@mimeType"), a.MimeType()},
        {QStringLiteral("@param2"), a.Id()},
    };
}

} // namespace

AttachmentDatabaseService::AttachmentDatabaseService(std::shared_ptr<IDatabase> db, std::shared_ptr<ILogger> logger,
                                                     std::shared_ptr<IClock> clock)
    : GenericDatabaseService(std::move(db)), m_logger(logger ? std::move(logger) : nullLogger()),
      m_clock(clock ? std::move(clock) : systemClock())
{
}

QCoro::Task<AttachmentPtr> AttachmentDatabaseService::InsertAttachment(AttachmentPtr attachment)
{
    if (!attachment)
        throw ArgumentNullError(QStringLiteral("attachment"));
    if (isNullOrEmpty(attachment->Id()))
        attachment->setId(Guid::newGuid().toString());
    const SQLiteParameters parameters{
        {QStringLiteral("@id"), attachment->Id()},
        {QStringLiteral("@type"), qint32(attachment->AttachmentType())},
        {QStringLiteral("@elementId"), attachment->ElementId()},
        {QStringLiteral("@isPrimary"), attachment->IsPrimary()},
        {QStringLiteral("@title"), attachment->Title()},
        {QStringLiteral("@isDeleted"), attachment->IsDeleted()},
        {QStringLiteral("@created"), attachment->Created()},
        {QStringLiteral("@fileName"), attachment->FileName()},
        {QStringLiteral("@mimeType"), attachment->MimeType()},
    };
    // Row and bytes form one unit: a failed write of the bytes leaves no picture without data behind.
    std::optional<SQLiteParameters> dataParameters;
    if (attachment->Data())
        dataParameters = dataParametersOf(*attachment, *attachment->Data());
    co_await InTransaction([&](IDatabase& db) {
        db.ExecuteQuery(kInsert, parameters);
        if (dataParameters)
            db.ExecuteQuery(kUpdateData, *dataParameters);
    });
    co_return attachment;
}

QCoro::Task<AttachmentPtr> AttachmentDatabaseService::Update(AttachmentPtr attachment)
{
    if (!attachment || isNullOrEmpty(attachment->Id()))
        co_return attachment;
    m_logger->LogDebug(QStringLiteral("Update Attachment: {AttachmentId}"), {*attachment->Id()});
    const SQLiteParameters parameters{
        {QStringLiteral("@title"), attachment->Title()},
        {QStringLiteral("@isPrimary"), attachment->IsPrimary()},
        {QStringLiteral("@isDeleted"), attachment->IsDeleted()},
        {QStringLiteral("@id"), attachment->Id()},
    };
    co_await InTransaction([&](IDatabase& db) { db.ExecuteQuery(kUpdate, parameters); });
    co_return attachment;
}

void AttachmentDatabaseService::ShowStored(Attachment& attachment)
{
    if (isNullOrEmpty(attachment.Id()))
        return;
    SQLiteReader r = Database().ExecuteSelectQuery(kSelectState, {{QStringLiteral("@id"), attachment.Id()}});
    if (!r.Read())
        return;
    attachment.setTitle(r.GetString(0).value_or(QString()));
    attachment.setIsPrimary(r.GetInt64(1) > 0);
    attachment.setIsDeleted(ReadDateTime(r, 2, DateTimeKind::Utc));
}

QCoro::Task<void> AttachmentDatabaseService::UpdateData(AttachmentPtr a, QByteArray data, QString mimeType)
{
    if (!a)
        throw ArgumentNullError(QStringLiteral("a"));
    a->setMimeType(mimeType);
    const SQLiteParameters parameters = dataParametersOf(*a, std::move(data));
    co_await InTransaction([&](IDatabase& db) { db.ExecuteQuery(kUpdateData, parameters); });
}

QCoro::Task<std::optional<QByteArray>> AttachmentDatabaseService::LoadData(AttachmentPtr attachment)
{
    if (!attachment)
        throw ArgumentNullError(QStringLiteral("attachment"));
    SQLiteReader r = Database().ExecuteSelectQuery(kLoadData, {{QStringLiteral("@id"), attachment->Id()}});
    while (r.Read()) {
        if (r.IsDBNull(0))
            continue;
        QByteArray bytes = r.GetBlob(1);
        co_return bytes.isNull() ? QByteArray("", 0) : bytes;
    }
    co_return std::nullopt;
}

QCoro::Task<bool> AttachmentDatabaseService::RemoveAttachment(NText id)
{
    SQLiteParameters parameters{{QStringLiteral("@attachmentId"), id}};
    co_await Database().ExecuteSingle(kDelete, std::move(parameters));
    co_return true;
}

QCoro::Task<std::vector<AttachmentPtr>> AttachmentDatabaseService::LoadAttachmentsInternal(qint64 elementId,
                                                                                          AttachmentType type)
{
    m_logger->LogDebug(QStringLiteral("Get Attachments for elementId: {ElementId} and type: {Type}"),
                       {elementId, int(type)});
    const SQLiteParameters parameters{
        {QStringLiteral("@elementId"), elementId},
        {QStringLiteral("@type"), qint32(type)},
    };
    SQLiteReader r = Database().ExecuteSelectQuery(elementId == -2 ? kSelectAll : kSelectOwner, parameters);
    std::vector<AttachmentPtr> attachments;
    while (r.Read()) {
        const DateTime created = ReadDateTime(r, 5, DateTimeKind::Utc).value_or(m_clock->utcNow());
        auto a = std::make_shared<Attachment>(AttachmentType(r.GetInt32(1)), r.GetInt64(2), created,
                                              r.GetString(7).value_or(QString()));
        a->setId(r.GetString(0));
        a->setIsPrimary(r.GetInt64(3) > 0);
        a->setIsDeleted(ReadDateTime(r, 4, DateTimeKind::Utc));
        a->setFileName(r.GetString(6));
        a->setMimeType(r.GetString(8).value_or(QStringLiteral("")));
        attachments.push_back(std::move(a));
    }
    co_return attachments;
}

} // namespace vanrik

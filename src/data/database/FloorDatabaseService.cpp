#include "data/database/FloorDatabaseService.h"

#include "data/database/DatabaseSerialization.h"
#include "data/database/SerializationHelper.h"
#include "data/model/Floor.h"
#include "sqlite/SQLiteException.h"
#include "utility/CaptureFailure.h"
#include "utility/Errors.h"

namespace vanrik {

namespace {

const QString kInsertFloor = QStringLiteral(
    "INSERT INTO Floors (ShortName, SortIndex, PaperSizeMM, FloorType) VALUES (@param1, @param2, @param3, @param4);");
const QString kRenumberFloor =
    QStringLiteral("UPDATE Floors SET SortIndex = @param1, PaperSizeMM = @param3, FloorType = @param4 WHERE Id = @param2;");
// SQLite rewrites the whole row on an UPDATE, the plan raster and PDF included: a row that already holds these
// values is left as it is.
const QString kUpdateFloor = QStringLiteral(
    "UPDATE Floors SET ShortName = @param1, SortIndex = @param3, PaperSizeMM = @param4, FloorType = @param5, "
    "PdfName = @param6, PdfImportTime = @param7 WHERE Id = @param2 AND NOT (ShortName IS @param1 AND "
    "SortIndex IS @param3 AND PaperSizeMM IS @param4 AND FloorType IS @param5 AND PdfName IS @param6 AND "
    "PdfImportTime IS @param7);");
// A row that holds this raster already (the plan import writes it with its names in one unit) is left as it is.
const QString kUpdateBackground = QStringLiteral(
    "UPDATE Floors SET Background = @param1, PlanHash = @param3 WHERE Id = @param2 AND NOT (PlanHash IS @param3 "
    "AND Background IS @param1);");
// The PDF's name and import time belong to it and go in the same write.
const QString kUpdatePdf =
    QStringLiteral("UPDATE Floors SET Pdf = @param1, PdfName = @param4, PdfImportTime = @param5 WHERE Id = @param2;");
const QString kLoadBackground = QStringLiteral("SELECT length(Background), Background FROM Floors WHERE Id = @id;");
const QString kLoadPdf = QStringLiteral("SELECT length(Pdf), Pdf FROM Floors WHERE Id = @id;");
const QString kDeleteFloor = QStringLiteral("DELETE FROM Floors WHERE Id = @id;");
const QString kCountFloors = QStringLiteral("SELECT COUNT(*) FROM Floors WHERE Deleted IS NULL;");
const QString kSelectFloors = QStringLiteral(
    "SELECT Id, ShortName, SortIndex, PlanHash, PaperSizeMM, FloorType, PdfName, PdfImportTime FROM Floors "
    "WHERE Deleted IS NULL ORDER BY SortIndex ASC;");
const QString kSelectFloor = QStringLiteral(
    "SELECT Id, ShortName, SortIndex, PlanHash, PaperSizeMM, FloorType, PdfName, PdfImportTime FROM Floors "
    "WHERE Id = @id;");

void checkKind(FloorDataKind kind)
{
    if (kind != FloorDataKind::Background && kind != FloorDataKind::Pdf)
        throw ArgumentError(QStringLiteral("Invalid binary type. (Parameter 'type')"));
}

SQLiteParameter blob(const QString& name, const QByteArray& data)
{
    SQLiteParameter p(name, SQLiteValueKind::Blob, int(data.size()));
    p.Value = data;
    return p;
}

} // namespace

FloorDatabaseService::FloorDatabaseService(std::shared_ptr<IDatabase> db, std::shared_ptr<ILogger> logger)
    : GenericDatabaseService(std::move(db)), m_logger(logger ? std::move(logger) : nullLogger())
{
}

bool FloorDatabaseService::IsReadOnly() const
{
    return DatabaseIsReadOnly();
}

QCoro::Task<void> FloorDatabaseService::InsertFloor(Floor* f, const QList<std::shared_ptr<Floor>>* floors)
{
    if (!f)
        throw ArgumentNullError(QStringLiteral("f"));
    co_await InTransaction([&](IDatabase& db, UnitRollback& rollback) {
        const auto keepSortIndex = [&rollback](Floor* floor) {
            rollback.Keep([floor] { return floor->SortIndex(); }, [floor](int index) { floor->SetSortIndex(index); });
        };
        if (f->SortIndex() == 0 && floors) {
            qsizetype index = -1;
            for (qsizetype i = 0; i < floors->size(); ++i) {
                if ((*floors)[i].get() == f) {
                    index = i;
                    break;
                }
            }
            keepSortIndex(f);
            f->SetSortIndex(int(index + 1));
        }
        const qint64 id = db.InsertQuery(kInsertFloor, {
            {QStringLiteral("@param1"), f->InternalName()},
            {QStringLiteral("@param2"), qint32(f->SortIndex())},
            {QStringLiteral("@param3"), DatabaseSerialization::Dbformat(f->PaperSizeMM())},
            {QStringLiteral("@param4"), qint32(f->FloorType())},
        });
        rollback.KeepId(*f);
        f->SetId(id);
        if (floors) {
            for (qsizetype i = 0; i < floors->size(); ++i) {
                Floor* floor = (*floors)[i].get();
                if (floor->SortIndex() != int(i + 1)) {
                    keepSortIndex(floor);
                    floor->SetSortIndex(int(i + 1));
                }
                db.ExecuteQuery(kRenumberFloor, {
                    {QStringLiteral("@param1"), qint32(i + 1)},
                    {QStringLiteral("@param2"), floor->Id()},
                    {QStringLiteral("@param3"), DatabaseSerialization::Dbformat(floor->PaperSizeMM())},
                    {QStringLiteral("@param4"), qint32(floor->FloorType())},
                });
            }
        }
    });
}

QCoro::Task<void> FloorDatabaseService::UpdateFloor(Floor* f)
{
    if (!f)
        throw ArgumentNullError(QStringLiteral("f"));
    SQLiteParameters parameters {
        {QStringLiteral("@param1"), f->InternalName()},
        {QStringLiteral("@param2"), f->Id()},
        {QStringLiteral("@param3"), qint32(f->SortIndex())},
        {QStringLiteral("@param4"), DatabaseSerialization::Dbformat(f->PaperSizeMM())},
        {QStringLiteral("@param5"), qint32(f->FloorType())},
        {QStringLiteral("@param6"), f->PdfName()},
        {QStringLiteral("@param7"), f->PdfImportTime()},
    };
    co_await Database().ExecuteSingle(kUpdateFloor, std::move(parameters));
}

QCoro::Task<void> FloorDatabaseService::UpdateFloorData(Floor* f, const QByteArray& data, FloorDataKind kind)
{
    if (!f)
        throw ArgumentNullError(QStringLiteral("f"));
    if (data.isNull())
        throw ArgumentNullError(QStringLiteral("data"));
    checkKind(kind);
    SQLiteParameters parameters {
        blob(QStringLiteral("@param1"), data),
        {QStringLiteral("@param2"), f->Id()},
        {QStringLiteral("@param3"), f->PlanHash()},
        {QStringLiteral("@param4"), f->PdfName()},
        {QStringLiteral("@param5"), f->PdfImportTime()},
    };
    // Chosen outside the co_await: g++ 12 mishandles conditional expressions inside one.
    const QString& update = kind == FloorDataKind::Background ? kUpdateBackground : kUpdatePdf;
    co_await Database().ExecuteSingle(update, std::move(parameters));
}

std::optional<QByteArray> FloorDatabaseService::LoadBinaryData(Floor* floor, FloorDataKind kind)
{
    if (!floor)
        throw ArgumentNullError(QStringLiteral("floor"));
    checkKind(kind);
    SQLiteReader reader = Database().ExecuteSelectQuery(kind == FloorDataKind::Background ? kLoadBackground : kLoadPdf,
                                                        {{QStringLiteral("@id"), floor->Id()}});
    while (reader.Read()) {
        if (reader.IsDBNull(0))
            continue;
        QByteArray bytes = reader.GetBlob(1);
        // An empty blob is still a value, not a missing one.
        if (bytes.isNull())
            bytes = QByteArray("");
        return bytes;
    }
    return std::nullopt;
}

QCoro::Task<std::optional<QByteArray>> FloorDatabaseService::LoadBackground(Floor* floor)
{
    std::optional<QByteArray> bytes = LoadBinaryData(floor, FloorDataKind::Background);
    co_return bytes;
}

QCoro::Task<std::optional<QByteArray>> FloorDatabaseService::LoadPDF(Floor* floor)
{
    std::optional<QByteArray> bytes = LoadBinaryData(floor, FloorDataKind::Pdf);
    co_return bytes;
}

QCoro::Task<void> FloorDatabaseService::DeleteFloor(Floor* f)
{
    if (!f)
        throw ArgumentNullError(QStringLiteral("f"));
    SQLiteParameters parameters {{QStringLiteral("@id"), f->Id()}};
    co_await Database().ExecuteSingle(kDeleteFloor, std::move(parameters));
}

void FloorDatabaseService::readPlainColumns(Floor& floor, const SQLiteReader& reader) const
{
    const qint64 id = floor.Id().value_or(0);
    if (!reader.IsDBNull(2))
        floor.SetSortIndex(int(reader.GetInt64(2)));
    if (!reader.IsDBNull(4)) {
        try {
            floor.SetPaperSizeMM(SerializationHelper::DeserializePoint(reader.GetString(4)));
        } catch (const VanrikError& e) {
            m_logger->LogWarning(QStringLiteral("Floor {FloorId} has an unreadable paper size; it is ignored"), {id}, &e);
        }
    }
    if (!reader.IsDBNull(5)) {
        const qint64 type = reader.GetInt64(5);
        if (type == qint64(FloorType::NormalFloor) || type == qint64(FloorType::Schema))
            floor.SetFloorType(FloorType(type));
        else
            m_logger->LogWarning(QStringLiteral("Floor {FloorId} has the unknown floor type {FloorType}"), {id, type});
    }
    if (!reader.IsDBNull(6))
        floor.SetPdfName(reader.GetString(6));
    try {
        floor.SetPdfImportTime(ReadDateTime(reader, 7, DateTimeKind::Unspecified));
    } catch (const VanrikError& e) {
        m_logger->LogWarning(QStringLiteral("Floors row {FloorId} has an unreadable PDF import time; it is ignored"),
                             {id}, &e);
    }
}

QList<std::shared_ptr<Floor>> FloorDatabaseService::readFloorRows()
{
    QList<std::shared_ptr<Floor>> floors;
    SQLiteReader reader = Database().ExecuteSelectQuery(kSelectFloors);
    while (reader.Read()) {
        auto floor = std::make_shared<Floor>(reader.GetString(1));
        floor->SetId(reader.GetInt64(0));
        if (!reader.IsDBNull(3))
            floor->SetPlanHash(reader.GetString(3));
        readPlainColumns(*floor, reader);
        floors.append(std::move(floor));
    }
    return floors;
}

void FloorDatabaseService::ShowStored(Floor& floor)
{
    if (!floor.Id())
        return;
    SQLiteReader reader = Database().ExecuteSelectQuery(kSelectFloor, {{QStringLiteral("@id"), floor.Id()}});
    if (!reader.Read())
        return;
    floor.SetInternalName(reader.GetString(1));
    readPlainColumns(floor, reader);
}

// An undecodable plan must not make the project unopenable: the floor is kept, without its plan. A failed read
// of the file still ends the restore.
void FloorDatabaseService::dropUnreadablePlan(Floor& floor, const std::exception_ptr& failure) const
{
    try {
        std::rethrow_exception(failure);
    } catch (const SQLiteException&) {
        throw;
    } catch (const std::exception& e) {
        floor.SetRawPlan(nullptr);
        m_logger->LogWarning(QStringLiteral("Floors row {FloorId} has an unreadable plan; the floor is loaded without it"),
                             {floor.Id().value_or(0)}, &e);
    }
}

QCoro::Task<QList<std::shared_ptr<Floor>>> FloorDatabaseService::RestoreFloors(std::function<void(double)> progress,
                                                                              std::stop_token cancellation)
{
    IDatabase& db = Database();
    const int count = db.ExecuteCountQuery(kCountFloors);
    const double step = count > 0 ? 0.8 / count : 0.0;
    double running = 0.1;

    // All rows first, so no read statement stays open while a raster is repaired and written back.
    QList<std::shared_ptr<Floor>> floors = readFloorRows();

    // Coroutine locals stay at function scope (see Floor.cpp).
    std::shared_ptr<Floor> current;
    std::exception_ptr failure;
    for (qsizetype i = 0; i < floors.size(); ++i) {
        if (cancellation.stop_requested())
            throw OperationCanceledError(QStringLiteral("The operation was canceled."));
        current = floors[i];
        failure = nullptr;
        co_await captureFailure(current->LoadBackground(this), failure);
        if (failure)
            dropUnreadablePlan(*current, failure);
        running += step;
        if (progress)
            progress(running);
    }
    co_return floors;
}

} // namespace vanrik

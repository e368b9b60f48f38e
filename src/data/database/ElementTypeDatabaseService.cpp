#include "data/database/ElementTypeDatabaseService.h"

#include "data/json/IconMetaDataContract.h"
#include "utility/Errors.h"

namespace vanrik {

namespace {

const QString kInsertElementType = QStringLiteral(
    "INSERT INTO PlanElementTypes (Abbreviation, Identifier, InfoText, Name, DefaultAlarmState, Global, IconPath, "
    "Hidden, Icon, DefaultConnectedByWiringType, AddedToProject, IconMetaData, ConfigurationVersion, "
    "ActorCategoryId, Availability) VALUES (@abb, @ident, @info, @name, @alarmState, @global, @iconPath, @hidden, "
    "@icon, @defaultWiringType, @addedToProject, @iconMetaData, @configVersion, @catId, @availability);");

const QString kUpdateElementType = QStringLiteral(
    "UPDATE PlanElementTypes SET Abbreviation = @abb, InfoText = @info, Name = @name, "
    "DefaultAlarmState = @alarmState, Global = @global, IconPath = @iconPath, Hidden = @hidden, Icon = @icon, "
    "DefaultConnectedByWiringType = @defaultWiringType, AddedToProject = @addedToProject, "
    "IconMetaData = @iconMetaData, ConfigurationVersion = @configVersion, ActorCategoryId = @catId "
    "WHERE Id = @planElementId;");

const QString kInsertSensorType = QStringLiteral(
    "INSERT INTO SensorTypes (IsWaterRelated, DetectorType, PlanElementTypeId) "
    "VALUES (@water, @detectortype, @planElement);");

const QString kUpdateSensorType = QStringLiteral(
    "UPDATE SensorTypes SET IsWaterRelated = @water, DetectorType = @detectortype WHERE SensorTypeId = @sensorId;");

const QString kInsertActorType = QStringLiteral("INSERT INTO Actortypes (PlanElementTypeId) VALUES (@planElementId);");

const QString kInsertCategory = QStringLiteral(
    "INSERT INTO ActorCategories (Name, SortIndex, Hidden) VALUES (@name, @sortIndex, @hidden);");

const QString kUpdateCategory = QStringLiteral(
    "UPDATE ActorCategories SET Name = @name, SortIndex = @sortIndex, Hidden = @hidden WHERE ActorCategoryId = @catId;");

const QString kDeleteCategory = QStringLiteral("DELETE FROM ActorCategories WHERE ActorCategoryId = @catId;");

const QString kReadCategories = QStringLiteral(
    "SELECT ActorCategoryId, Name, SortIndex, Hidden FROM ActorCategories ORDER BY SortIndex;");

// The element-type columns shared by both type reads, from `Id` on.
#define VANRIK_ELEMENT_TYPE_COLUMNS                                                                               \
    "p.Id, p.Abbreviation, p.Identifier, p.InfoText, p.Name, p.DefaultAlarmState, p.Global, p.IconPath, p.Hidden, " \
    "p.Icon, length(p.Icon), p.DefaultConnectedByWiringType, p.AddedToProject, p.IconMetaData, "                  \
    "p.ConfigurationVersion, p.Availability"

const QString kReadActorTypes = QStringLiteral(
    "SELECT a.ActortypeId, p.ActorCategoryId, " VANRIK_ELEMENT_TYPE_COLUMNS
    " FROM Actortypes a JOIN PlanElementTypes p ON a.PlanElementTypeId = p.Id;");

const QString kReadSensorTypes = QStringLiteral(
    "SELECT s.SensorTypeId, s.IsWaterRelated, s.DetectorType, " VANRIK_ELEMENT_TYPE_COLUMNS
    " FROM SensorTypes s JOIN PlanElementTypes p ON s.PlanElementTypeId = p.Id;");

const QString kReadOneType = QStringLiteral(
    "SELECT p.ActorCategoryId, " VANRIK_ELEMENT_TYPE_COLUMNS " FROM PlanElementTypes p WHERE p.Id = @planElementId;");

const QString kReadOneSensorType = QStringLiteral(
    "SELECT IsWaterRelated, DetectorType FROM SensorTypes WHERE SensorTypeId = @sensorId;");

const QString kReadOneCategory = QStringLiteral(
    "SELECT Name, SortIndex, Hidden FROM ActorCategories WHERE ActorCategoryId = @catId;");

#undef VANRIK_ELEMENT_TYPE_COLUMNS

// Parameters coroutines pass on are built outside them (string literals in a coroutine's braced
// initialisers trip the compiler).
SQLiteParameters categoryParameters(const ActorCategory& c)
{
    return {
        {QStringLiteral("@name"), c.Name()},
        {QStringLiteral("@sortIndex"), qint32(c.SortIndex())},
        {QStringLiteral("@hidden"), c.Hidden()},
        {QStringLiteral("@catId"), c.ActorCategoryId()},
    };
}

// Runs the statements as a unit of the write queue unless the caller holds a transaction. On failure the
// unit is rolled back (by the caller, when it holds the transaction) and `undo` forgets the row ids the
// statements gave out, since SQLite hands the same ids out again.
template <typename Body, typename Undo>
QCoro::Task<void> inOwnTransaction(IDatabase& db, bool callerHoldsTransaction, Body body, Undo undo)
{
    if (callerHoldsTransaction) {
        try {
            body();
        } catch (...) {
            undo();
            throw;
        }
        co_return;
    }
    // The unit may run after this coroutine suspended; it only uses what lives in this frame until it resumes.
    QCoro::Task<void> writing = db.Write([&body] { body(); }, [&undo] { undo(); });
    co_await std::move(writing);
}

} // namespace

ElementTypeDatabaseService::ElementTypeDatabaseService(std::shared_ptr<IDatabase> db, std::shared_ptr<ILogger> logger)
    : GenericDatabaseService(std::move(db)), m_logger(logger ? std::move(logger) : nullLogger())
{
}

bool ElementTypeDatabaseService::IsReadOnly() const
{
    return DatabaseIsReadOnly();
}

QString ElementTypeDatabaseService::SerializeIconMetaData(const std::optional<IconMetaData>& metaData)
{
    return SerializeToJSON(metaData, [](JsonWriter& w, const IconMetaData& v) { IconMetaDataContract::write(w, v); });
}

std::optional<qint64> ElementTypeDatabaseService::StoredCategoryId(const PlanElementType& type)
{
    if (const auto* actortype = dynamic_cast<const Actortype*>(&type))
        return actortype->CategoryId();
    return std::nullopt;
}

SQLiteParameters ElementTypeDatabaseService::CreatePlanElementParameters(const PlanElementType& t,
                                                                         std::optional<qint64> categoryId)
{
    SQLiteParameter icon(QStringLiteral("@icon"), SQLiteValueKind::Blob, t.Icon() ? int(t.Icon()->RawData().size()) : 0);
    if (t.Icon())
        icon.Value = t.Icon()->RawData();
    return {
        {QStringLiteral("@planElementId"), t.PlanElementTypeId()},
        {QStringLiteral("@abb"), t.Abbreviation()},
        {QStringLiteral("@ident"), t.Identifier().toString()},
        {QStringLiteral("@info"), t.InfoText()},
        {QStringLiteral("@name"), t.Name()},
        {QStringLiteral("@alarmState"), t.DefaultAlarmState()},
        {QStringLiteral("@global"), t.Global()},
        {QStringLiteral("@iconPath"), t.IconPath()},
        {QStringLiteral("@hidden"), t.Hidden()},
        std::move(icon),
        {QStringLiteral("@defaultWiringType"), qint32(t.DefaultConnectedByWiringType())},
        {QStringLiteral("@addedToProject"), t.AddedToProject()},
        {QStringLiteral("@iconMetaData"), SerializeIconMetaData(t.IconMetaData())},
        {QStringLiteral("@configVersion"), qint32(t.ConfigurationVersion())},
        {QStringLiteral("@catId"), categoryId},
        {QStringLiteral("@availability"), qint32(t.Availability())},
    };
}

SQLiteParameters ElementTypeDatabaseService::CreateActortypeParameters(const Actortype& t)
{
    return {
        {QStringLiteral("@actorId"), t.ActorTypeId()},
        {QStringLiteral("@planElementId"), t.PlanElementTypeId()},
    };
}

SQLiteParameters ElementTypeDatabaseService::CreateSensorTypeParameter(const Sensortype& t)
{
    return {
        {QStringLiteral("@sensorId"), t.SensorTypeId()},
        {QStringLiteral("@water"), t.IsWaterRelated()},
        {QStringLiteral("@detectortype"), qint32(t.DetectorTyp())},
        {QStringLiteral("@planElement"), t.PlanElementTypeId()},
    };
}

void ElementTypeDatabaseService::InsertElementType(PlanElementType& type)
{
    type.setPlanElementTypeId(Database().InsertQuery(kInsertElementType, CreatePlanElementParameters(type, StoredCategoryId(type))));
}

void ElementTypeDatabaseService::UpdatePlanElementType(const PlanElementType& type)
{
    Database().ExecuteQuery(kUpdateElementType, CreatePlanElementParameters(type, StoredCategoryId(type)));
}

bool ElementTypeDatabaseService::HasSensortypes()
{
    return Database().ExecuteCountQuery(QStringLiteral("SELECT EXISTS (SELECT 1 FROM SensorTypes);")) != 0;
}

bool ElementTypeDatabaseService::HasActortypes()
{
    return Database().ExecuteCountQuery(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Actortypes);")) != 0;
}

QCoro::Task<QList<std::shared_ptr<ActorCategory>>> ElementTypeDatabaseService::GetAllActorCategories()
{
    QList<std::shared_ptr<ActorCategory>> categories;
    SQLiteReader r = Database().ExecuteSelectQuery(kReadCategories);
    while (r.Read()) {
        auto category = std::make_shared<ActorCategory>(r.GetString(1), r.GetInt32(2));
        category->setActorCategoryId(r.GetInt64(0));
        category->setHidden(ReadFlag(r, 3));
        categories.append(std::move(category));
    }
    co_return categories;
}

void ElementTypeDatabaseService::ReadPlanElementColumns(const SQLiteReader& r, int c, PlanElementType& t) const
{
    // c: Id, then Abbreviation, Identifier (read by the caller), InfoText, Name, DefaultAlarmState, Global,
    // IconPath, Hidden, Icon, length(Icon), DefaultConnectedByWiringType, AddedToProject, IconMetaData,
    // ConfigurationVersion, Availability.
    t.setPlanElementTypeId(r.GetInt64(c));
    t.setAbbreviation(r.GetString(c + 1));
    t.setInfoText(r.GetString(c + 3));
    t.setName(r.GetString(c + 4));
    t.setGlobal(ReadFlag(r, c + 6));
    t.setHidden(ReadFlag(r, c + 8));
    t.setDefaultConnectedByWiringType(WiringType(readEnumNumber(r, c + 11, 3, r.GetInt64(c), "wiring type")));
    t.setAddedToProject(ReadFlag(r, c + 12));
    t.setIconMetaData(DeserializeFromJson(r.GetString(c + 13), [](const JsonElement& e) {
        return IconMetaDataContract::read(e);
    }));
    t.setIcon(ReadIcon(r, c + 9, c + 10));
    t.setConfigurationVersion(r.GetInt32(c + 14));
    t.setAvailability(PlanElementTypeAvailability(readEnumNumber(r, c + 15, 2, r.GetInt64(c), "availability")));
    // A NULL column is an absent value (a new type starts without these, and a shown value goes back to none).
    t.setIconPath(r.IsDBNull(c + 7) ? NText() : r.GetString(c + 7));
    t.setDefaultAlarmState(r.IsDBNull(c + 5) ? NText() : r.GetString(c + 5));
}

VanrikImagePtr ElementTypeDatabaseService::ReadIcon(const SQLiteReader& r, int blobColumn, int lengthColumn)
{
    if (r.IsDBNull(blobColumn) || r.GetInt64(lengthColumn) == 0)
        return nullptr;
    return std::make_shared<const VanrikImage>(r.GetBlob(blobColumn));
}

namespace {

Guid readIdentifier(const SQLiteReader& r, int i)
{
    const NText text = r.GetString(i);
    if (!text)
        throw ArgumentNullError(QStringLiteral("input"));
    return Guid::parse(*text);
}

} // namespace

int ElementTypeDatabaseService::readEnumNumber(const SQLiteReader& r, int column, int last, qint64 planElementTypeId,
                                               const char* what) const
{
    return int(ReadEnumNumber(r, column, last, *m_logger, "PlanElementTypes", planElementTypeId, what));
}

// One unreadable row must not make the project unopenable; its elements are left out with it.
void ElementTypeDatabaseService::skipUnreadableType(qint64 planElementTypeId, const VanrikError& failure) const
{
    m_logger->LogWarning(QStringLiteral("PlanElementTypes row {Id} is unreadable; the type is not loaded"),
                         {planElementTypeId}, &failure);
}

QCoro::Task<QList<std::shared_ptr<Actortype>>> ElementTypeDatabaseService::GetAllActortypes(CategoryMap actorCategories)
{
    QList<std::shared_ptr<Actortype>> types;
    SQLiteReader r = Database().ExecuteSelectQuery(kReadActorTypes);
    while (r.Read()) {
        try {
            auto type = std::make_shared<Actortype>(readIdentifier(r, 4));
            type->setActorTypeId(r.GetInt64(0));
            if (!r.IsDBNull(1)) {
                const qint64 categoryId = r.GetInt64(1);
                const auto found = actorCategories.constFind(categoryId);
                if (found != actorCategories.constEnd()) {
                    type->setActorCategory(found.value());
                } else {
                    // Loadable without it: one dangling id must not make the project unopenable.
                    m_logger->LogWarning(QStringLiteral("Actuator type {Identifier} names the missing category "
                                                        "{CategoryId}; it is loaded without category."),
                                         {type->Identifier().toString(), categoryId});
                }
            }
            ReadPlanElementColumns(r, 2, *type);
            types.append(std::move(type));
        } catch (const VanrikError& e) {
            skipUnreadableType(r.GetInt64(2), e);
        }
    }
    co_return types;
}

QCoro::Task<QList<std::shared_ptr<Sensortype>>> ElementTypeDatabaseService::GetAllSensortypes()
{
    QList<std::shared_ptr<Sensortype>> types;
    SQLiteReader r = Database().ExecuteSelectQuery(kReadSensorTypes);
    while (r.Read()) {
        try {
            auto type = std::make_shared<Sensortype>(readIdentifier(r, 5));
            type->setSensorTypeId(r.GetInt64(0));
            type->setIsWaterRelated(ReadFlag(r, 1));
            type->setDetectorTyp(DetectorType(readEnumNumber(r, 2, 5, r.GetInt64(3), "detector type")));
            ReadPlanElementColumns(r, 3, *type);
            types.append(std::move(type));
        } catch (const VanrikError& e) {
            skipUnreadableType(r.GetInt64(3), e);
        }
    }
    co_return types;
}

QCoro::Task<void> ElementTypeDatabaseService::InsertActorCategory(std::shared_ptr<ActorCategory> ac,
                                                                  bool callerHoldsTransaction)
{
    if (!ac)
        throw ArgumentNullError(QStringLiteral("ac"));
    co_await inOwnTransaction(Database(), callerHoldsTransaction, [&] {
        ac->setActorCategoryId(Database().InsertQuery(kInsertCategory, categoryParameters(*ac)));
    }, [&] { ac->setActorCategoryId(std::nullopt); });
}

QCoro::Task<void> ElementTypeDatabaseService::UpdateActuatorCategory(std::shared_ptr<ActorCategory> ac)
{
    if (!ac)
        throw ArgumentNullError(QStringLiteral("ac"));
    co_await Database().ExecuteSingle(kUpdateCategory, categoryParameters(*ac));
}

QCoro::Task<void> ElementTypeDatabaseService::DeleteActorCategory(std::shared_ptr<ActorCategory> actorCategory)
{
    if (!actorCategory)
        throw ArgumentNullError(QStringLiteral("actorCategory"));
    co_await Database().ExecuteSingle(kDeleteCategory, categoryParameters(*actorCategory));
}

QCoro::Task<void> ElementTypeDatabaseService::InsertActortype(std::shared_ptr<Actortype> a, bool callerHoldsTransaction)
{
    if (!a)
        throw ArgumentNullError(QStringLiteral("a"));
    co_await inOwnTransaction(Database(), callerHoldsTransaction, [&] {
        InsertElementType(*a);
        a->setActorTypeId(Database().InsertQuery(kInsertActorType, CreateActortypeParameters(*a)));
    }, [&] {
        a->setPlanElementTypeId(std::nullopt);
        a->setActorTypeId(std::nullopt);
    });
}

QCoro::Task<void> ElementTypeDatabaseService::InsertSensortype(std::shared_ptr<Sensortype> a, bool callerHoldsTransaction)
{
    if (!a)
        throw ArgumentNullError(QStringLiteral("a"));
    co_await inOwnTransaction(Database(), callerHoldsTransaction, [&] {
        InsertElementType(*a);
        a->setSensorTypeId(Database().InsertQuery(kInsertSensorType, CreateSensorTypeParameter(*a)));
    }, [&] {
        a->setPlanElementTypeId(std::nullopt);
        a->setSensorTypeId(std::nullopt);
    });
}

QCoro::Task<void> ElementTypeDatabaseService::Update(std::shared_ptr<Actortype> actortype)
{
    if (!actortype)
        throw ArgumentNullError(QStringLiteral("actortype"));
    co_await inOwnTransaction(Database(), false, [&] { UpdatePlanElementType(*actortype); }, [] {});
}

QCoro::Task<void> ElementTypeDatabaseService::Update(std::shared_ptr<Sensortype> sensortype)
{
    if (!sensortype)
        throw ArgumentNullError(QStringLiteral("sensortype"));
    co_await inOwnTransaction(Database(), false, [&] {
        UpdatePlanElementType(*sensortype);
        Database().ExecuteQuery(kUpdateSensorType, CreateSensorTypeParameter(*sensortype));
    }, [] {});
}

void ElementTypeDatabaseService::ShowStored(PlanElementType& type, const CategoryMap& categories)
{
    if (!type.PlanElementTypeId())
        return;
    SQLiteReader r = Database().ExecuteSelectQuery(kReadOneType, {{QStringLiteral("@planElementId"), type.PlanElementTypeId()}});
    if (!r.Read())
        return;
    ReadPlanElementColumns(r, 1, type);
    if (auto* actortype = dynamic_cast<Actortype*>(&type)) {
        if (r.IsDBNull(0))
            actortype->setActorCategory(nullptr);
        else if (const auto found = categories.constFind(r.GetInt64(0)); found != categories.constEnd())
            actortype->setActorCategory(found.value());
    }
    if (auto* sensortype = dynamic_cast<Sensortype*>(&type); sensortype && sensortype->SensorTypeId()) {
        SQLiteReader s = Database().ExecuteSelectQuery(kReadOneSensorType, {{QStringLiteral("@sensorId"), sensortype->SensorTypeId()}});
        if (s.Read()) {
            sensortype->setIsWaterRelated(ReadFlag(s, 0));
            sensortype->setDetectorTyp(DetectorType(readEnumNumber(s, 1, 5, *type.PlanElementTypeId(), "detector type")));
        }
    }
}

void ElementTypeDatabaseService::ShowStored(ActorCategory& category)
{
    if (!category.ActorCategoryId())
        return;
    SQLiteReader r = Database().ExecuteSelectQuery(kReadOneCategory, {{QStringLiteral("@catId"), category.ActorCategoryId()}});
    if (!r.Read())
        return;
    category.setName(r.GetString(0));
    category.setSortIndex(r.GetInt32(1));
    category.setHidden(ReadFlag(r, 2));
}

} // namespace vanrik

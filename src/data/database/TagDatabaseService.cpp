#include "data/database/TagDatabaseService.h"

#include "data/model/ActorCategory.h"
#include "data/model/ElementTag.h"
#include "data/model/PlanElement.h"
#include "data/model/VanrikSystem.h"
#include "data/repositories/IElementTypeRepository.h"
#include "utility/Errors.h"

namespace vanrik {

namespace {

const QString kInsertTag = QStringLiteral("INSERT INTO Tags (Name, Type) VALUES (@name, @type);");
const QString kInsertSystem = QStringLiteral(
    "INSERT INTO Systems (TagID, ActorCategory, OnSiteKey) VALUES (@tagId, @category, @onSiteKey);");
const QString kUpdateSystem = QStringLiteral(
    "UPDATE Systems SET ActorCategory = @category, OnSiteKey = @onSiteKey WHERE VanrikSystemId = @systemId;");
const QString kUpdateTag = QStringLiteral("UPDATE Tags SET Name = @name WHERE tagID = @id;");
const QString kDeleteSystem = QStringLiteral("DELETE FROM Systems WHERE VanrikSystemId = @systemId;");
const QString kDeleteTag = QStringLiteral("DELETE FROM Tags WHERE TagId = @id;");
const QString kAddMapping = QStringLiteral("INSERT INTO Tag_Elements (TagId, PlanElementId) VALUES (@id, @elemId);");
const QString kRemoveMapping =
    QStringLiteral("DELETE FROM Tag_Elements WHERE TagId = @id AND PlanElementId = @elemId;");
const QString kSelectMappings = QStringLiteral("SELECT PlanElementId FROM Tag_Elements WHERE TagId = @id;");
const QString kSelectSystems = QStringLiteral(
    "SELECT Tags.tagId, Tags.Name, Systems.VanrikSystemId, Systems.ActorCategory, Systems.OnSiteKey "
    "FROM Tags JOIN Systems ON Systems.TagID = Tags.tagID WHERE Tags.Type = 'SYSTEM' AND Deleted IS NULL;");
const QString kSelectTextTags =
    QStringLiteral("SELECT tagId, Name, Type FROM Tags WHERE Type = 'TEXT' AND Deleted IS NULL;");
const QString kSelectTagName = QStringLiteral("SELECT Name FROM Tags WHERE tagID = @id;");
const QString kSelectSystem =
    QStringLiteral("SELECT ActorCategory, OnSiteKey FROM Systems WHERE VanrikSystemId = @systemId;");
const QString kCountMapping =
    QStringLiteral("SELECT COUNT(*) FROM Tag_Elements WHERE TagId = @id AND PlanElementId = @elemId;");

// The repository's category with that id; none when it holds none.
std::shared_ptr<ActorCategory> categoryWithId(IElementTypeRepository* elementTypeRepository, qint64 categoryId)
{
    if (!elementTypeRepository)
        return nullptr;
    for (const auto& c : elementTypeRepository->ActorCategories().toVector())
        if (c->ActorCategoryId() == categoryId)
            return c;
    return nullptr;
}

// An empty key is stored as NULL, the form older files hold for a system without one.
NText storedKey(const VanrikSystem& system)
{
    return system.OnSiteKey().isEmpty() ? NText() : NText(system.OnSiteKey());
}

ElementTag& required(ElementTag* tag)
{
    if (!tag)
        throw ArgumentNullError(QStringLiteral("tag"));
    return *tag;
}

} // namespace

TagDatabaseService::TagDatabaseService(std::shared_ptr<IDatabase> db, std::shared_ptr<ILogger> logger)
    : GenericDatabaseService(std::move(db)), m_logger(logger ? std::move(logger) : nullLogger())
{
}

bool TagDatabaseService::IsReadOnly() const
{
    return DatabaseIsReadOnly();
}

QCoro::Task<void> TagDatabaseService::InsertTag(ElementTag* tag)
{
    ElementTag& t = required(tag);
    co_await InTransaction([&](IDatabase& db, UnitRollback& rollback) {
        rollback.Keep([&t] { return t.TagId(); }, [&t](qint64 id) { t.setTagId(id); });
        t.setTagId(db.InsertQuery(kInsertTag, {{QStringLiteral("@name"), t.Name()}, {QStringLiteral("@type"), t.Type()}}));
        if (auto* system = dynamic_cast<VanrikSystem*>(&t)) {
            rollback.Keep([system] { return system->SystemId(); }, [system](qint64 id) { system->setSystemId(id); });
            system->setSystemId(db.InsertQuery(kInsertSystem, {
                {QStringLiteral("@tagId"), system->TagId()},
                {QStringLiteral("@category"), system->CategoryId()},
                {QStringLiteral("@onSiteKey"), storedKey(*system)},
            }));
        }
    });
}

QCoro::Task<void> TagDatabaseService::UpdateTag(ElementTag* tag)
{
    ElementTag& t = required(tag);
    co_await InTransaction([&](IDatabase& db) {
        if (auto* system = dynamic_cast<VanrikSystem*>(&t)) {
            db.ExecuteQuery(kUpdateSystem, {
                {QStringLiteral("@category"), system->CategoryId()},
                {QStringLiteral("@onSiteKey"), storedKey(*system)},
                {QStringLiteral("@systemId"), system->SystemId()},
            });
        }
        db.ExecuteQuery(kUpdateTag, {{QStringLiteral("@name"), t.Name()}, {QStringLiteral("@id"), t.TagId()}});
    });
}

void TagDatabaseService::ShowStored(ElementTag& tag, IElementTypeRepository* elementTypeRepository)
{
    if (auto* system = dynamic_cast<VanrikSystem*>(&tag)) {
        SQLiteReader r = Database().ExecuteSelectQuery(kSelectSystem, {{QStringLiteral("@systemId"), system->SystemId()}});
        if (r.Read()) {
            system->setCategory(r.IsDBNull(0) ? nullptr : categoryWithId(elementTypeRepository, r.GetInt64(0)));
            system->setOnSiteKey(r.GetString(1).value_or(QString()));
        }
    }
    SQLiteReader r = Database().ExecuteSelectQuery(kSelectTagName, {{QStringLiteral("@id"), tag.TagId()}});
    if (r.Read())
        tag.setName(r.GetString(0).value_or(QString()));
}

std::optional<bool> TagDatabaseService::HoldsMapping(qint64 tagId, std::optional<qint64> planElementId)
{
    if (!planElementId)
        return false;
    return Database().ExecuteCountQuery(kCountMapping, {{QStringLiteral("@id"), tagId},
                                                        {QStringLiteral("@elemId"), planElementId}}) > 0;
}

QCoro::Task<void> TagDatabaseService::DeleteTag(ElementTag* tag)
{
    ElementTag& t = required(tag);
    co_await InTransaction([&](IDatabase& db) {
        if (auto* system = dynamic_cast<VanrikSystem*>(&t))
            db.ExecuteQuery(kDeleteSystem, {{QStringLiteral("@systemId"), system->SystemId()}});
        db.ExecuteQuery(kDeleteTag, {{QStringLiteral("@id"), t.TagId()}});
    });
}

QCoro::Task<void> TagDatabaseService::AddMapping(ElementTag* tag, PlanElement* element)
{
    ElementTag& t = required(tag);
    if (!element)
        throw ArgumentNullError(QStringLiteral("element"));
    co_await InTransaction([&](IDatabase& db) {
        db.ExecuteQuery(kAddMapping, {{QStringLiteral("@id"), t.TagId()},
                                      {QStringLiteral("@elemId"), element->PlanElementId()}});
    });
}

QCoro::Task<void> TagDatabaseService::RemoveMapping(ElementTag* tag, PlanElement* element)
{
    ElementTag& t = required(tag);
    if (!element)
        throw ArgumentNullError(QStringLiteral("element"));
    co_await InTransaction([&](IDatabase& db) {
        db.ExecuteQuery(kRemoveMapping, {{QStringLiteral("@id"), t.TagId()},
                                         {QStringLiteral("@elemId"), element->PlanElementId()}});
    });
}

QCoro::Task<void> TagDatabaseService::WriteMappings(std::vector<TagMappingChange> changes)
{
    if (changes.empty())
        co_return;
    co_await InTransaction([&](IDatabase& db) {
        // A unit links thousands of elements: each statement is prepared once for all of them.
        const QStringList names{QStringLiteral("@id"), QStringLiteral("@elemId")};
        std::unique_ptr<IPreparedStatement> add;
        std::unique_ptr<IPreparedStatement> remove;
        for (const TagMappingChange& change : changes) {
            auto& statement = change.Add ? add : remove;
            if (!statement)
                statement = db.Prepare(change.Add ? kAddMapping : kRemoveMapping, names);
            statement->Bind(1, change.TagId);
            statement->Bind(2, change.PlanElementId);
            statement->Execute();
        }
    });
}

QCoro::Task<std::vector<qint64>> TagDatabaseService::GetAllMappings(ElementTag* tag)
{
    ElementTag& t = required(tag);
    co_return Database().ExecuteLongArrayQuery(kSelectMappings, {{QStringLiteral("@id"), t.TagId()}});
}

QCoro::Task<QList<std::shared_ptr<ElementTag>>> TagDatabaseService::LoadAllTags(IElementTypeRepository* elementTypeRepository)
{
    QList<std::shared_ptr<ElementTag>> tags;
    {
        SQLiteReader reader = Database().ExecuteSelectQuery(kSelectSystems);
        while (reader.Read()) {
            auto system = std::make_shared<VanrikSystem>(reader.GetString(4).value_or(QString()));
            system->setTagId(reader.GetInt64(0));
            system->setName(reader.GetString(1).value_or(QString()));
            system->setSystemId(reader.GetInt64(2));
            if (!reader.IsDBNull(3)) {
                const qint64 categoryId = reader.GetInt64(3);
                std::shared_ptr<ActorCategory> category = categoryWithId(elementTypeRepository, categoryId);
                // Loadable without it: one dangling id must not make the project unopenable.
                if (category)
                    system->setCategory(std::move(category));
                else
                    m_logger->LogWarning(QStringLiteral("Systems row of tag {TagId} names the missing category "
                                                        "{CategoryId}; it is loaded without category"),
                                         {system->TagId(), categoryId});
            }
            tags.append(std::move(system));
        }
    }
    SQLiteReader reader = Database().ExecuteSelectQuery(kSelectTextTags);
    while (reader.Read()) {
        auto tag = std::make_shared<ElementTag>();
        tag->setTagId(reader.GetInt64(0));
        tag->setName(reader.GetString(1).value_or(QString()));
        tag->setType(reader.GetString(2).value_or(QString()));
        tags.append(std::move(tag));
    }
    co_return tags;
}

} // namespace vanrik

#pragma once

#include "data/database/GenericDatabaseService.h"
#include "data/database/IElementTypeDatabaseService.h"
#include "sqlite/SQLiteParameter.h"
#include "utility/Errors.h"
#include "utility/ILogger.h"

namespace vanrik {

// The rows of PlanElementTypes, SensorTypes, Actortypes and ActorCategories as element types and categories.
class ElementTypeDatabaseService : public GenericDatabaseService, public IElementTypeDatabaseService
{
public:
    explicit ElementTypeDatabaseService(std::shared_ptr<IDatabase> db, std::shared_ptr<ILogger> logger = nullLogger());

    IDatabase& Database() const override { return GenericDatabaseService::Database(); }
    bool IsReadOnly() const override;

    bool HasSensortypes() override;
    bool HasActortypes() override;
    QCoro::Task<QList<std::shared_ptr<ActorCategory>>> GetAllActorCategories() override;
    QCoro::Task<QList<std::shared_ptr<Actortype>>> GetAllActortypes(CategoryMap actorCategories) override;
    QCoro::Task<QList<std::shared_ptr<Sensortype>>> GetAllSensortypes() override;

    QCoro::Task<void> InsertActorCategory(std::shared_ptr<ActorCategory> ac, bool callerHoldsTransaction) override;
    QCoro::Task<void> UpdateActuatorCategory(std::shared_ptr<ActorCategory> ac) override;
    QCoro::Task<void> DeleteActorCategory(std::shared_ptr<ActorCategory> actorCategory) override;

    QCoro::Task<void> InsertActortype(std::shared_ptr<Actortype> a, bool callerHoldsTransaction) override;
    QCoro::Task<void> InsertSensortype(std::shared_ptr<Sensortype> a, bool callerHoldsTransaction) override;
    QCoro::Task<void> Update(std::shared_ptr<Actortype> actortype) override;
    QCoro::Task<void> Update(std::shared_ptr<Sensortype> sensortype) override;
    void ShowStored(PlanElementType& type, const CategoryMap& categories) override;
    void ShowStored(ActorCategory& category) override;

    // The stored text of icon metadata: the empty text when there is none.
    static QString SerializeIconMetaData(const std::optional<IconMetaData>& metaData);

private:
    void skipUnreadableType(qint64 planElementTypeId, const VanrikError& failure) const;
    // The stored number when it lies in 0..last, else 0 with a warning: a number from a newer release must not
    // hide the type and its elements.
    int readEnumNumber(const SQLiteReader& reader, int column, int last, qint64 planElementTypeId,
                       const char* what) const;
    // Sixteen parameters of the element-type row; `categoryId` is NULL for sensor types and for actuator
    // types without a stored category.
    static SQLiteParameters CreatePlanElementParameters(const PlanElementType& type, std::optional<qint64> categoryId);
    static SQLiteParameters CreateActortypeParameters(const Actortype& type);
    static SQLiteParameters CreateSensorTypeParameter(const Sensortype& type);
    static std::optional<qint64> StoredCategoryId(const PlanElementType& type);

    void InsertElementType(PlanElementType& type);
    void UpdatePlanElementType(const PlanElementType& type);
    // Fills the columns shared by both type reads, starting at `first` (the `Id` column).
    void ReadPlanElementColumns(const SQLiteReader& reader, int first, PlanElementType& type) const;
    static VanrikImagePtr ReadIcon(const SQLiteReader& reader, int blobColumn, int lengthColumn);

    std::shared_ptr<ILogger> m_logger;
};

} // namespace vanrik

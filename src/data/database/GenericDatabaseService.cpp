#include "data/database/GenericDatabaseService.h"

#include "data/database/ProjectDatabase.h"
#include "utility/Errors.h"

namespace vanrik {

GenericDatabaseService::GenericDatabaseService(std::shared_ptr<IDatabase> db)
    : m_database(std::move(db))
{
    if (!m_database)
        throw ArgumentNullError(QStringLiteral("db"));
}

bool GenericDatabaseService::DatabaseIsReadOnly() const
{
    const auto* project = dynamic_cast<const ProjectDatabase*>(m_database.get());
    return project && project->ReadOnly();
}

} // namespace vanrik

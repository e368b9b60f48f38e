#pragma once

#include "data/model/Project.h"

#include <QCoroTask>
#include <QString>
#include <memory>

namespace vanrik {

class IDatabase;

// Stores the project's properties as key/value rows of the table Project, one row per property keyed by its
// database name.
class IProjectDatabaseService
{
public:
    virtual ~IProjectDatabaseService() = default;

    // A new project with its defaults, filled from the rows whose key names a property (other rows are ignored).
    virtual QCoro::Task<std::shared_ptr<Project>> LoadProject() = 0;
    // Writes the named property's current value as one row, in a transaction of its own.
    virtual QCoro::Task<void> SaveProjectProperty(std::shared_ptr<Project> project, QString propertyName) = 0;
    // Sets the named property back to what the file holds (its default where the file has no row), after a
    // refused write; writes nothing.
    virtual void ShowStored(Project& project, const QString& propertyName)
    {
        (void)project;
        (void)propertyName;
    }
    // The open project's database (backups are made of it).
    virtual IDatabase& Database() const = 0;
};

} // namespace vanrik

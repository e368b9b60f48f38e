#pragma once

#include "data/model/Project.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <QString>
#include <memory>

namespace vanrik {

// Owns the single Project of the open project: loads it, writes every later property change straight back to
// the project file, and announces when the Project object itself is replaced.
class IProjectRepository
{
public:
    static constexpr const char* ProjectProperty = "Project";

    virtual ~IProjectRepository() = default;

    // The repository's own changes ("Project" when the object is replaced).
    Signal<const QString&> PropertyChanged;

    // Null until Initialize has begun.
    virtual std::shared_ptr<vanrik::Project> Project() const = 0;
    // Another object is stored and announced; the same object changes nothing.
    virtual void setProject(std::shared_ptr<vanrik::Project> value) = 0;

    // Loads the project and starts writing its changes through. A new project gets the region and kind given
    // (written through like any change).
    virtual QCoro::Task<void> Initialize(QString region, bool isNewProject, bool isQuilletProject) = 0;
    // Copies the project file beside it under a time-stamped name; yields the copy's path.
    virtual QCoro::Task<QString> BackupDatabase() = 0;
};

} // namespace vanrik

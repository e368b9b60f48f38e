#pragma once

#include "utility/DateTime.h"
#include "utility/Guid.h"

#include <QString>
#include <QStringView>
#include <variant>
#include <vector>

namespace vanrik {

class Project;

// A property value of a project as it is stored: null, text, time, switch or identifier.
using ProjectValue = std::variant<std::monostate, QString, DateTime, bool, Guid>;

enum class ProjectValueKind { Text, DateTime, Bool, Guid };

// The persisted properties of Project with the key of their row in the project file (the property's database
// name, here equal to its name), in declaration order.
struct ProjectPropertyInfo
{
    QString Name;
    QString DatabaseName;
    ProjectValueKind Kind;
    // The current value (the getter's, so a project without region yields "de-DE"); null as monostate.
    ProjectValue (*Get)(const Project&);
    // Assigns through the notifying setter; null clears texts and times, gives false and the empty identifier.
    void (*Set)(Project&, const ProjectValue&);

    static const std::vector<ProjectPropertyInfo>& All();
    // The property with exactly this name, or null.
    static const ProjectPropertyInfo* Find(QStringView name);
    // The database name of the named property; "" for a name that is no stored property.
    static QString GetDatabaseName(QStringView name);
};

} // namespace vanrik

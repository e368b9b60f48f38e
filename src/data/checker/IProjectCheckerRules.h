#pragma once

#include "data/checker/ProjectCheckFinding.h"

#include <QString>
#include <vector>

namespace vanrik {

class ProjectCheckSnapshot;

// One rule of the project check. A rule never reads live entities while it evaluates: the checker takes an
// immutable snapshot of the project on the user-interface thread and every rule reads only that, on a worker
// thread and at the same time as the other rules. The entity pointers of the snapshot are kept for identity and
// for building the findings afterwards on the user-interface thread.
class IProjectCheckerRules
{
public:
    virtual ~IProjectCheckerRules() = default;

    // Identifies the rule in logs and in finding equality; ids need not be unique.
    virtual int RuleId() const = 0;
    // The class name, for logs.
    virtual QString RuleName() const = 0;
    // Runs on the user-interface thread before an evaluation, for the little a rule must make there.
    virtual void Prepare() {}
    // The findings of the rule on this snapshot; a new list, possibly empty. Called on worker threads.
    virtual std::vector<ProjectCheckFinding> Execute(const ProjectCheckSnapshot& snapshot) const = 0;
};

} // namespace vanrik

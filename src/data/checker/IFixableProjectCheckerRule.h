#pragma once

#include "data/checker/IProjectCheckerRules.h"

namespace vanrik {

class IProjectError;

// A rule that can repair what it found. Repairs run on the user-interface thread.
class IFixableProjectCheckerRule : public IProjectCheckerRules
{
public:
    // The text of the repair action.
    virtual QString ActionName() const = 0;
    virtual bool RuleIsFixable(const IProjectError&) const { return true; }
    // Changes the project so that the finding is gone at the next evaluation; ignores findings it cannot handle.
    virtual void FixRuleViolation(const IProjectError& error) = 0;
};

} // namespace vanrik

#include "datagrid/VisualStates.h"

namespace vanrik {

QString VisualStates::GoToState(const GoToStateFunction& goToState, bool useTransitions, const QStringList& stateNames)
{
    if (!goToState)
        return {};
    for (const QString& name : stateNames) {
        if (goToState(name, useTransitions))
            return name;
    }
    return {};
}

} // namespace vanrik

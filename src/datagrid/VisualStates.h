#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

namespace vanrik {

// Visual states with fallbacks: the first named state the element's look accepts wins, so a look may omit
// the more specific states.
class VisualStates
{
public:
    VisualStates() = delete;

    // goToState(name, useTransitions) returns whether the look accepted the state. Returns the accepted name,
    // or an empty text when none was accepted.
    using GoToStateFunction = std::function<bool(const QString& name, bool useTransitions)>;
    static QString GoToState(const GoToStateFunction& goToState, bool useTransitions, const QStringList& stateNames);
};

} // namespace vanrik

#pragma once

#include "data/database/ElementsLeftOut.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <stop_token>

namespace vanrik {

class Floor;

// Fills a freshly opened project's repositories from its database and keeps the cross-repository rules alive
// for as long as the project is open. One instance per open project.
class IModelInitializationService
{
public:
    virtual ~IModelInitializationService() = default;

    // Raised once per restore, after every phase.
    Signal<> ModelFinishedLoading;
    // True once a restore has finished; set before ModelFinishedLoading is raised, so whoever comes later can
    // still tell that the model is ready.
    bool IsModelLoaded() const noexcept { return m_modelLoaded; }
    // The stored plan elements the restore could not load, by reason; the open tells the planner.
    const ElementsLeftOut& LeftOutElements() const noexcept { return m_leftOut; }

    // Loads the project properties (stamping region and kind into a new project) and subscribes to floor deletion
    // and zone moves.
    virtual QCoro::Task<void> Initialize(bool isNew, bool isQuillet) = 0;
    // "de-CH" for an installation that serves the Swiss market, else "de-DE".
    virtual QString DetermineRegion() const = 0;
    // Yields the floor to show first (or none). The progress reporter takes fractions 0 to 1 and may be empty;
    // the stop token reaches only the floor phase, where a stop ends the restore with OperationCanceledError.
    virtual QCoro::Task<std::shared_ptr<Floor>> RestoreModel(std::function<void(double)> progress, bool isNew,
                                                             std::stop_token cancellation = {}) = 0;

protected:
    void MarkModelLoaded() noexcept { m_modelLoaded = true; }
    void SetLeftOutElements(ElementsLeftOut value) noexcept { m_leftOut = value; }

private:
    bool m_modelLoaded = false;
    ElementsLeftOut m_leftOut;
};

} // namespace vanrik

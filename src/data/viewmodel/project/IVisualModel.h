#pragma once

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>

namespace vanrik {

// A duration in 100-ns ticks.
using TickDuration = std::chrono::duration<qint64, std::ratio<1, 10000000>>;

// The project page's model: what the open sets up and restores before the page binds to it.
class IVisualModel
{
public:
    virtual ~IVisualModel() = default;

    // Sets the project name and the project-info flags and announces that the model is ready.
    virtual void Initialize(bool inViewerMode, const QString& projectName, bool fileIsReadOnly, bool inQuilletMode) = 0;
    // Restores the repositories and selects the floor to show first. A stop requested during the floor phase ends
    // it with OperationCanceledError.
    virtual QCoro::Task<void> RestoreModel(std::function<void(double)> progress, bool isNew,
                                           std::stop_token cancellation) = 0;
    // How long the last open took; empty until an open has finished.
    virtual std::optional<TickDuration> LoadTime() const = 0;
    virtual void SetLoadTime(std::optional<TickDuration> value) = 0;
};

} // namespace vanrik

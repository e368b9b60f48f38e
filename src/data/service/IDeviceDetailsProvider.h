#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>

namespace vanrik {

class IContext;

// The display and the system edition, for the usage statistics.
class IDeviceDetailsProvider
{
public:
    virtual ~IDeviceDetailsProvider() = default;
    // Keeps the user-interface context and reads the main window's screen through it. InvalidOperationError
    // "Context not set" without a context.
    virtual QCoro::Task<void> SetContext(std::shared_ptr<IContext> context) = 0;
    virtual bool HasContext() const = 0;
    // "<width>x<height>", or "MainWindow not set" before the screen was read.
    virtual QString GetDeviceResolution() const = 0;
    // 0 before the screen was read.
    virtual int DisplayScalingPercentage() const = 0;
    // Read once, then kept.
    virtual QString GetWindowsEdition() = 0;
};

} // namespace vanrik

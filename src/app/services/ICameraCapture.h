#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

class QWidget;

namespace vanrik {

// Takes one still photo (JPEG, highest resolution) in a dialog owned by a window.
class ICameraCapture
{
public:
    virtual ~ICameraCapture() = default;
    // The photo's file; none when the user closed the dialog without one. Failures (no camera, no permission)
    // are thrown.
    virtual QCoro::Task<std::optional<QString>> CaptureFileAsync(QWidget* owner) = 0;
};

// This platform offers no camera dialog: every capture ends as if the user had cancelled it.
class NoCameraCapture final : public ICameraCapture
{
public:
    QCoro::Task<std::optional<QString>> CaptureFileAsync(QWidget*) override { co_return std::nullopt; }
};

} // namespace vanrik

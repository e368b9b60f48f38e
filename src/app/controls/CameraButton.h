#pragma once

#include "data/service/VanrikWindowId.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <QWidget>
#include <memory>

namespace vanrik {

class ICameraCapture;
class IconButton;
class ILogger;
class IMessageBoxService;

// A button that takes a photo with the camera and hands its file to the host. It stays collapsed: ShowButton
// is false, so the flow runs only when its click is raised by code.
class CameraButton : public QWidget
{
    Q_OBJECT
public:
    explicit CameraButton(QWidget* parent = nullptr);
    ~CameraButton() override;

    QString ButtonText() const { return m_text; }
    void setButtonText(const QString& value);
    VanrikWindowId ParentVanrikWindowId() const { return m_parentWindowId; }
    void setParentVanrikWindowId(VanrikWindowId value) { m_parentWindowId = value; }
    double MinButtonWidth() const { return m_minButtonWidth; }
    void setMinButtonWidth(double value);
    bool ShowButton() const { return false; }

    IconButton* Button() const { return m_button; }
    // Raised once per photo taken, with its file.
    Signal<CameraButton*, const QString&> ImageCaptured;

    // The icon button's click: starts a capture and returns at once.
    void CaptureButton_Click();
    QCoro::Task<void> Capture();

private:
    QString m_text;
    VanrikWindowId m_parentWindowId;
    double m_minButtonWidth = 150.0;
    IconButton* m_button = nullptr;
    std::shared_ptr<IMessageBoxService> m_messages;
    std::shared_ptr<ILogger> m_logger;
    std::shared_ptr<ICameraCapture> m_camera;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vanrik

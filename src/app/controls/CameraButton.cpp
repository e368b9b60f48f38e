#include "app/controls/CameraButton.h"

#include "app/AppServices.h"
#include "app/controls/IconButton.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/services/CategoryLogger.h"
#include "app/services/ICameraCapture.h"
#include "data/service/IMessageBoxService.h"
#include "utility/FireAndForget.h"

#include <QVBoxLayout>
#include <exception>

namespace vanrik {

CameraButton::CameraButton(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CameraButton"));
    m_messages = AppServices::Get<IMessageBoxService>();
    m_logger = AppServices::Get<CategoryLogger<CameraButton>>();
    m_camera = AppServices::Get<ICameraCapture>();
    if (!m_camera)
        m_camera = std::make_shared<NoCameraCapture>();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button = new IconButton(this);
    m_button->SetButtonGlyph(VanrikFontIcon::LigatureName(VanrikFontIcon::Camera));
    m_button->SetMinWidth(int(m_minButtonWidth));
    m_button->setVisible(ShowButton());
    layout->addWidget(m_button);
    connect(m_button, &IconButton::Click, this, [this] { CaptureButton_Click(); });
    setButtonText(qtTrId("CameraButton_FromCamera"));
}

CameraButton::~CameraButton()
{
    *m_alive = false;
}

void CameraButton::setButtonText(const QString& value)
{
    m_text = value;
    m_button->SetButtonText(value);
}

void CameraButton::setMinButtonWidth(double value)
{
    m_minButtonWidth = value;
    m_button->SetMinWidth(int(value));
}

void CameraButton::CaptureButton_Click()
{
    fireAndForget(Capture());
}

QCoro::Task<void> CameraButton::Capture()
{
    auto alive = m_alive;
    auto camera = m_camera;
    auto messages = m_messages;
    auto logger = m_logger;
    const VanrikWindowId owner = m_parentWindowId;
    std::exception_ptr failure;
    try {
        auto capture = camera->CaptureFileAsync(window());
        const std::optional<QString> photo = co_await std::move(capture);
        if (photo && *alive)
            ImageCaptured(this, *photo);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    if (logger) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            logger->Log(LogLevel::Error, QString(), QStringLiteral("Error when capturing image from webcam"), {}, &e);
        } catch (...) {
            logger->Log(LogLevel::Error, QString(), QStringLiteral("Error when capturing image from webcam"), {}, nullptr);
        }
    }
    if (messages) {
        auto shown =
            messages->Show(qtTrId("CameraButton_CaptureError"), qtTrId("CameraButton_ErrorTitle"), QVariant(), owner.Key());
        co_await std::move(shown);
    }
}

} // namespace vanrik

#pragma once

#include "app/AppServices.h"
#include "app/controls/CameraButton.h"
#include "app/services/ClipboardExtensions.h"
#include "app/controls/ImagePicker.h"
#include "app/converters/ImageResourceHelper.h"
#include "app/services/CategoryLogger.h"
#include "app/services/FakeFilePickerBackend.h"
#include "app/services/ICameraCapture.h"
#include "app/services/OpenProjectFakes.h"
#include "app/services/ServiceContainer.h"
#include "utility/MemoryLogger.h"
#include "utility/QtContext.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <deque>
#include <functional>

namespace vanrik::test {

// Answers captures from a script: a path, none for a cancelled dialog, or a failure.
class FakeCamera final : public ICameraCapture
{
public:
    std::deque<std::function<std::optional<QString>()>> answers;
    int calls = 0;
    QCoro::Task<std::optional<QString>> CaptureFileAsync(QWidget*) override
    {
        ++calls;
        std::function<std::optional<QString>()> answer = [] { return std::optional<QString>(); };
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        co_return answer();
    }
};

// The services a picture control takes when it is made: scripted pickers, camera and message boxes, one log.
struct PickerTestHost
{
    QTemporaryDir dir;
    std::shared_ptr<FakeFilePickerBackend> pickers = std::make_shared<FakeFilePickerBackend>();
    std::shared_ptr<FakeMessageBox> boxes = std::make_shared<FakeMessageBox>();
    std::shared_ptr<FakeCamera> camera = std::make_shared<FakeCamera>();
    std::shared_ptr<MemoryLogger> log = std::make_shared<MemoryLogger>();
    std::unique_ptr<ServiceContainer> root;
    IServiceProvider* previous = AppServices::Provider();

    PickerTestHost()
    {
        ServiceCollection s;
        s.Add<CategoryLogger<ImagePicker>>(ServiceLifetime::Singleton,
                                           [l = log](ServiceResolver&) { return std::make_shared<CategoryLogger<ImagePicker>>(l); });
        s.Add<CategoryLogger<CameraButton>>(ServiceLifetime::Singleton,
                                            [l = log](ServiceResolver&) { return std::make_shared<CategoryLogger<CameraButton>>(l); });
        s.Add<IMessageBoxService>(ServiceLifetime::Singleton, [b = boxes](ServiceResolver&) { return b; });
        s.Add<IFilePickerBackend>(ServiceLifetime::Singleton, [p = pickers](ServiceResolver&) { return p; });
        s.Add<ICameraCapture>(ServiceLifetime::Singleton, [c = camera](ServiceResolver&) { return c; });
        s.Add<IContext>(ServiceLifetime::Singleton, [](ServiceResolver&) { return std::make_shared<QtContext>(qApp); });
        s.AddTransient<IImageResourceHelper, ImageResourceHelperService>();
        root = std::make_unique<ServiceContainer>(s);
        AppServices::SetProvider(root.get());
    }
    ~PickerTestHost() { AppServices::SetProvider(previous); }

    static QByteArray encoded(QSize size, const char* format, QColor colour = QColor(0, 90, 160))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        image.save(&out, format);
        return bytes;
    }
    QString write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
};

} // namespace vanrik::test

#include "app/controls/VanrikPreviewWebViewFactory.h"

#include <QLabel>
#include <QMutex>
#include <QMutexLocker>

namespace vanrik {

namespace {

QMutex& previewFactoryMutex()
{
    static QMutex m;
    return m;
}

VanrikPreviewWebViewFactory::Factory& previewFactory()
{
    static VanrikPreviewWebViewFactory::Factory f;
    return f;
}

// The preview of a program without embedded browser: it says so and prints nothing.
class UnavailablePreview final : public QLabel, public IVanrikPreviewWebView
{
public:
    explicit UnavailablePreview(QWidget* parent) : QLabel(qtTrId("VanrikPreviewWebView_Unavailable"), parent)
    {
        setAlignment(Qt::AlignCenter);
        setWordWrap(true);
    }
    QWidget* Widget() override { return this; }
    QCoro::Task<void> InitializeWebView(std::shared_ptr<MatrixExportPageVM>) override { co_return; }
    QCoro::Task<void> SetWebViewSourceAsync() override { co_return; }
    QCoro::Task<void> RefreshAndSendData(bool, bool) override { co_return; }
    void ZoomIn() override {}
    void ZoomOut() override {}
    QCoro::Task<bool> CreatePreviewExport(QSaveFile&, std::optional<qint64>) override { co_return false; }
    void Close() override {}
    bool WebViewCrashed() const override { return true; }
    bool DomLoaded() const override { return false; }
};

} // namespace

void VanrikPreviewWebViewFactory::SetFactory(Factory f)
{
    QMutexLocker lock(&previewFactoryMutex());
    previewFactory() = std::move(f);
}

VanrikPreviewWebViewFactory::Factory VanrikPreviewWebViewFactory::GetFactory()
{
    QMutexLocker lock(&previewFactoryMutex());
    return previewFactory();
}

IVanrikPreviewWebView* VanrikPreviewWebViewFactory::Create(QWidget* parent)
{
    if (const Factory f = GetFactory()) {
        if (auto* view = f(parent))
            return view;
    }
    return new UnavailablePreview(parent);
}

} // namespace vanrik

#include "app/controls/VanrikWebViewFactory.h"

#include "app/controls/UnavailableWebView.h"

#include <QMutex>
#include <QMutexLocker>

namespace vanrik {

namespace {

QMutex& webViewFactoryMutex()
{
    static QMutex m;
    return m;
}

VanrikWebViewFactory::Factory& webViewFactory()
{
    static VanrikWebViewFactory::Factory f;
    return f;
}

VanrikWebViewFactory::EngineStart& engineStart()
{
    static VanrikWebViewFactory::EngineStart start;
    return start;
}

QString& trustedOrigin()
{
    static QString origin = QStringLiteral("vanrik-webclient://app");
    return origin;
}

} // namespace

void VanrikWebViewFactory::SetFactory(Factory f)
{
    QMutexLocker lock(&webViewFactoryMutex());
    webViewFactory() = std::move(f);
}

std::unique_ptr<IVanrikWebView> VanrikWebViewFactory::Create()
{
    Factory f;
    {
        QMutexLocker lock(&webViewFactoryMutex());
        f = webViewFactory();
    }
    if (f) {
        if (auto view = f())
            return view;
    }
    return std::make_unique<UnavailableWebView>();
}

void VanrikWebViewFactory::SetEngineStart(EngineStart start)
{
    QMutexLocker lock(&webViewFactoryMutex());
    engineStart() = std::move(start);
}

bool VanrikWebViewFactory::StartEngine()
{
    EngineStart start;
    {
        QMutexLocker lock(&webViewFactoryMutex());
        start = engineStart();
    }
    return !start || start();
}

QString VanrikWebViewFactory::TrustedOrigin()
{
    QMutexLocker lock(&webViewFactoryMutex());
    return trustedOrigin();
}

void VanrikWebViewFactory::SetTrustedOrigin(const QString& origin)
{
    QMutexLocker lock(&webViewFactoryMutex());
    trustedOrigin() = origin;
}

} // namespace vanrik

#include "app/controls/VanrikWebViewFactory.h"

#include "app/controls/UnavailableWebView.h"

#include <QMutex>
#include <QMutexLocker>

namespace vanrik {

namespace {

QMutex& mutex()
{
    static QMutex m;
    return m;
}

VanrikWebViewFactory::Factory& factory()
{
    static VanrikWebViewFactory::Factory f;
    return f;
}

QString& trustedOrigin()
{
    static QString origin = QStringLiteral("vanrik-webclient://app");
    return origin;
}

} // namespace

void VanrikWebViewFactory::SetFactory(Factory f)
{
    QMutexLocker lock(&mutex());
    factory() = std::move(f);
}

std::unique_ptr<IVanrikWebView> VanrikWebViewFactory::Create()
{
    Factory f;
    {
        QMutexLocker lock(&mutex());
        f = factory();
    }
    if (f) {
        if (auto view = f())
            return view;
    }
    return std::make_unique<UnavailableWebView>();
}

QString VanrikWebViewFactory::TrustedOrigin()
{
    QMutexLocker lock(&mutex());
    return trustedOrigin();
}

void VanrikWebViewFactory::SetTrustedOrigin(const QString& origin)
{
    QMutexLocker lock(&mutex());
    trustedOrigin() = origin;
}

} // namespace vanrik

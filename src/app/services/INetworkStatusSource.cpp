#include "app/services/INetworkStatusSource.h"

#include <QNetworkInformation>
#include <QObject>

namespace vanrik {

namespace {

class QtNetworkStatusSource final : public INetworkStatusSource
{
public:
    QtNetworkStatusSource()
    {
        if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
            return;
        m_connection = QObject::connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged,
                                        [this](QNetworkInformation::Reachability) { NetworkStatusChanged.emit(); });
    }
    ~QtNetworkStatusSource() override { QObject::disconnect(m_connection); }

private:
    QMetaObject::Connection m_connection;
};

} // namespace

std::shared_ptr<INetworkStatusSource> systemNetworkStatusSource()
{
    static const std::shared_ptr<INetworkStatusSource> source = std::make_shared<QtNetworkStatusSource>();
    return source;
}

} // namespace vanrik

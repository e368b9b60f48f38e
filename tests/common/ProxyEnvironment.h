#pragma once

#include <QByteArray>
#include <QString>
#include <array>

namespace vanrik::test {

// The proxy variables of the environment for one test, restored afterwards. Without an address no proxy is
// configured, so requests to the stand-in go straight to it.
class ProxyEnvironment
{
public:
    explicit ProxyEnvironment(const QString& proxy = QString())
    {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            m_old[i] = qgetenv(kNames[i]);
            m_had[i] = qEnvironmentVariableIsSet(kNames[i]);
            qunsetenv(kNames[i]);
        }
        if (!proxy.isEmpty()) {
            qputenv("http_proxy", proxy.toUtf8());
            qputenv("https_proxy", proxy.toUtf8());
        }
    }
    ~ProxyEnvironment()
    {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            if (m_had[i])
                qputenv(kNames[i], m_old[i]);
            else
                qunsetenv(kNames[i]);
        }
    }
    ProxyEnvironment(const ProxyEnvironment&) = delete;
    ProxyEnvironment& operator=(const ProxyEnvironment&) = delete;

private:
    static constexpr std::array<const char*, 8> kNames = {"http_proxy", "https_proxy", "all_proxy", "no_proxy",
                                                          "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "NO_PROXY"};
    std::array<QByteArray, 8> m_old;
    std::array<bool, 8> m_had{};
};

} // namespace vanrik::test

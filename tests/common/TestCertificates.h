#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

namespace vanrik::test {

// A test certificate authority and certificates for 127.0.0.1 and localhost, made once per test process with the
// openssl command in a temporary folder. The authority is added to the default TLS configuration, so clients
// trust Server() and refuse Foreign(), which it did not sign.
class TestCertificates
{
public:
    static const TestCertificates& Get();

    QSslCertificate Authority;
    QSslCertificate Server;
    QSslKey ServerKey;
    // Self-signed for the same names; no trusted authority vouches for it.
    QSslCertificate Foreign;
    QSslKey ForeignKey;

private:
    TestCertificates();
};

} // namespace vanrik::test

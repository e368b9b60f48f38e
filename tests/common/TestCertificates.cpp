#include "common/TestCertificates.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <stdexcept>

namespace vanrik::test {

namespace {

void openssl(const QString& folder, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error("openssl " + arguments.join(u' ').toStdString() + " failed: "
                                 + process.readAll().toStdString());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

const QStringList kCurve = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};

} // namespace

const TestCertificates& TestCertificates::Get()
{
    static const TestCertificates certificates;
    return certificates;
}

TestCertificates::TestCertificates()
{
    QTemporaryDir dir;
    const QString f = dir.path();
    {
        QFile ext(f + QStringLiteral("/server.ext"));
        ext.open(QIODevice::WriteOnly);
        ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
                  "keyUsage=critical,digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n");
    }
    openssl(f, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + kCurve
                   + QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                                 QStringLiteral("ca.crt"), QStringLiteral("-days"), QStringLiteral("2"),
                                 QStringLiteral("-subj"), QStringLiteral("/CN=Vanrik Test Authority"),
                                 QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                                 QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
    openssl(f, QStringList{QStringLiteral("req")} + kCurve
                   + QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                                 QStringLiteral("server.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")});
    openssl(f, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"),
                QStringLiteral("-CA"), QStringLiteral("ca.crt"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), QStringLiteral("server.crt"),
                QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), QStringLiteral("server.ext")});
    openssl(f, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + kCurve
                   + QStringList{QStringLiteral("-keyout"), QStringLiteral("foreign.key"), QStringLiteral("-out"),
                                 QStringLiteral("foreign.crt"), QStringLiteral("-days"), QStringLiteral("2"),
                                 QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                                 QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")});

    Authority = QSslCertificate(readFile(f + QStringLiteral("/ca.crt")));
    Server = QSslCertificate(readFile(f + QStringLiteral("/server.crt")));
    ServerKey = QSslKey(readFile(f + QStringLiteral("/server.key")), QSsl::Ec);
    Foreign = QSslCertificate(readFile(f + QStringLiteral("/foreign.crt")));
    ForeignKey = QSslKey(readFile(f + QStringLiteral("/foreign.key")), QSsl::Ec);
    if (Authority.isNull() || Server.isNull() || ServerKey.isNull() || Foreign.isNull() || ForeignKey.isNull())
        throw std::runtime_error("the test certificates could not be read");

    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(Authority);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

} // namespace vanrik::test

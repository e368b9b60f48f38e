#include "app/services/oauth/StandInProvider.h"

#include "common/TestCertificates.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QUrlQuery>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <stdexcept>

namespace vanrik::test {

namespace {

using Json = nlohmann::json;

std::string b64url(const QByteArray& bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals).toStdString();
}

QByteArray bnBytes(EVP_PKEY* key, const char* name, int pad = 0)
{
    BIGNUM* bn = nullptr;
    if (EVP_PKEY_get_bn_param(key, name, &bn) != 1)
        throw std::runtime_error("key parameter");
    QByteArray out(pad ? pad : BN_num_bytes(bn), '\0');
    BN_bn2binpad(bn, reinterpret_cast<unsigned char*>(out.data()), int(out.size()));
    BN_free(bn);
    return out;
}

std::int64_t unixNow(const IClock& clock)
{
    return (clock.utcNow().ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;
}

CannedReply json(int status, const Json& body)
{
    return CannedReply::Text(status, status == 200 ? "OK" : "Bad Request", QByteArray::fromStdString(body.dump()),
                             "application/json");
}

} // namespace

SigningKey::SigningKey(const QString& folder, const QString& kind, QString kid) : m_rsa(kind == "RSA"), m_kid(std::move(kid))
{
    const QString file = folder + u'/' + m_kid + QStringLiteral(".pem");
    QStringList arguments{QStringLiteral("genpkey"), QStringLiteral("-algorithm"), kind, QStringLiteral("-out"), file};
    arguments << QStringLiteral("-pkeyopt")
              << (m_rsa ? QStringLiteral("rsa_keygen_bits:2048") : QStringLiteral("ec_paramgen_curve:P-256"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), arguments);
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        throw std::runtime_error("openssl genpkey failed");
    QFile pem(file);
    pem.open(QIODevice::ReadOnly);
    const QByteArray text = pem.readAll();
    BIO* bio = BIO_new_mem_buf(text.constData(), int(text.size()));
    m_key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!m_key)
        throw std::runtime_error("key not readable");
}

SigningKey::~SigningKey()
{
    EVP_PKEY_free(m_key);
}

Json SigningKey::Jwk() const
{
    if (m_rsa)
        return {{"kty", "RSA"}, {"kid", m_kid.toStdString()}, {"use", "sig"}, {"alg", "RS256"},
                {"n", b64url(bnBytes(m_key, OSSL_PKEY_PARAM_RSA_N))}, {"e", b64url(bnBytes(m_key, OSSL_PKEY_PARAM_RSA_E))}};
    return {{"kty", "EC"}, {"kid", m_kid.toStdString()}, {"use", "sig"}, {"crv", "P-256"},
            {"x", b64url(bnBytes(m_key, OSSL_PKEY_PARAM_EC_PUB_X, 32))},
            {"y", b64url(bnBytes(m_key, OSSL_PKEY_PARAM_EC_PUB_Y, 32))}};
}

QByteArray SigningKey::Sign(const QByteArray& signedPart) const
{
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    std::size_t length = 0;
    EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, m_key);
    const auto* data = reinterpret_cast<const unsigned char*>(signedPart.constData());
    EVP_DigestSign(ctx, nullptr, &length, data, std::size_t(signedPart.size()));
    QByteArray signature(qsizetype(length), '\0');
    EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(signature.data()), &length, data, std::size_t(signedPart.size()));
    signature.resize(qsizetype(length));
    EVP_MD_CTX_free(ctx);
    if (m_rsa)
        return signature;
    // DER to r || s.
    const auto* der = reinterpret_cast<const unsigned char*>(signature.constData());
    ECDSA_SIG* sig = d2i_ECDSA_SIG(nullptr, &der, long(signature.size()));
    QByteArray raw(64, '\0');
    BN_bn2binpad(ECDSA_SIG_get0_r(sig), reinterpret_cast<unsigned char*>(raw.data()), 32);
    BN_bn2binpad(ECDSA_SIG_get0_s(sig), reinterpret_cast<unsigned char*>(raw.data()) + 32, 32);
    ECDSA_SIG_free(sig);
    return raw;
}

StandInProvider::StandInProvider(std::shared_ptr<IClock> clock)
    : server(TestCertificates::Get().Server, TestCertificates::Get().ServerKey), m_clock(std::move(clock))
{
    static const QTemporaryDir folder;
    static const auto rsa = std::make_shared<const SigningKey>(folder.path(), QStringLiteral("RSA"), QStringLiteral("rsa-1"));
    static const auto ec = std::make_shared<const SigningKey>(folder.path(), QStringLiteral("EC"), QStringLiteral("ec-1"));
    m_rsa = rsa;
    m_ec = ec;
    refreshReply = json(200, {{"access_token", "access-2"}, {"refresh_token", "refresh-2"}, {"expires_in", 600},
                              {"token_type", "Bearer"}});
    server.SetHandler([this](const RecordedRequest& r) { return answer(r); });
}

QString StandInProvider::Authority() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(server.Port());
}

QByteArray StandInProvider::idToken() const
{
    const SigningKey& key = useEcKey ? *m_ec : *m_rsa;
    const std::int64_t now = unixNow(*m_clock);
    Json header = {{"alg", key.Alg().toStdString()}, {"kid", key.Kid().toStdString()}, {"typ", "JWT"}};
    Json claims = {{"iss", Authority().toStdString()}, {"sub", "u-1"}, {"aud", "vanrik-desktop-app"},
                   {"exp", now + 3600}, {"iat", now}, {"nonce", m_nonce.toStdString()},
                   {"email", "planer@example.org"}, {"given_name", "Petra"}, {"family_name", "Planer"}};
    if (tamper)
        tamper(header, claims);
    const QByteArray signedPart = QByteArray::fromStdString(b64url(QByteArray::fromStdString(header.dump()))) + '.'
                                  + QByteArray::fromStdString(b64url(QByteArray::fromStdString(claims.dump())));
    QByteArray signature = key.Sign(signedPart);
    if (corruptSignature)
        signature[10] = char(signature[10] ^ 0x55);
    return signedPart + '.' + QByteArray::fromStdString(b64url(signature));
}

CannedReply StandInProvider::answer(const RecordedRequest& r)
{
    const std::string base = Authority().toStdString();
    if (r.Path == QStringLiteral("/.well-known/openid-configuration")) {
        Json doc = {{"issuer", base}, {"authorization_endpoint", base + "/authorize"}, {"token_endpoint", base + "/token"},
                    {"jwks_uri", base + "/jwks"}, {"userinfo_endpoint", base + "/userinfo"}};
        if (revocationEndpoint)
            doc["revocation_endpoint"] = base + "/revoke";
        return json(200, doc);
    }
    if (r.Path == QStringLiteral("/jwks"))
        return json(200, {{"keys", Json::array({m_rsa->Jwk(), m_ec->Jwk()})}});
    if (r.Path == QStringLiteral("/authorize")) {
        const QUrlQuery query(r.Query);
        auto value = [&query](const char* name) { return query.queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded); };
        m_redirect = value("redirect_uri");
        m_challenge = value("code_challenge");
        m_nonce = value("nonce");
        QUrl back(m_redirect);
        QUrlQuery answer;
        switch (authorize) {
        case Authorize::Code: answer.addQueryItem("code", kCode); answer.addQueryItem("state", value("state")); break;
        case Authorize::AccessDenied: answer.addQueryItem("error", "access_denied"); answer.addQueryItem("state", value("state")); break;
        case Authorize::WrongState: answer.addQueryItem("code", kCode); answer.addQueryItem("state", "forged"); break;
        case Authorize::NoCode: answer.addQueryItem("state", value("state")); break;
        }
        back.setQuery(answer);
        CannedReply reply = CannedReply::Text(302, "Found");
        reply.Headers.append({"Location", back.toString(QUrl::FullyEncoded).toUtf8()});
        return reply;
    }
    if (r.Path == QStringLiteral("/token")) {
        const QUrlQuery form(QString::fromUtf8(r.Body));
        auto value = [&form](const char* name) { return form.queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded); };
        if (value("client_id") != QStringLiteral("vanrik-desktop-app"))
            return json(400, {{"error", "invalid_client"}});
        if (value("grant_type") == QStringLiteral("refresh_token"))
            return refreshReply;
        lastVerifier = value("code_verifier");
        const QString challenge = QString::fromLatin1(
            QCryptographicHash::hash(lastVerifier.toLatin1(), QCryptographicHash::Sha256)
                .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
        if (value("grant_type") != QStringLiteral("authorization_code") || value("code") != QString::fromLatin1(kCode)
            || value("redirect_uri") != m_redirect || challenge != m_challenge)
            return json(400, {{"error", "invalid_grant"}});
        return json(200, {{"access_token", kAccessToken}, {"refresh_token", kRefreshToken}, {"expires_in", 3600},
                          {"token_type", "Bearer"}, {"id_token", idToken().toStdString()}});
    }
    if (r.Path == QStringLiteral("/userinfo")) {
        if (r.Header("Authorization") != QByteArray("Bearer ") + kAccessToken)
            return json(401, {{"error", "invalid_token"}});
        return json(200, userInfo);
    }
    if (r.Path == QStringLiteral("/revoke"))
        return CannedReply::Text(200, "OK");
    return CannedReply::Text(404, "Not Found");
}

} // namespace vanrik::test

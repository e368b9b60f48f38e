#pragma once

// An account server for the sign-in tests: discovery, authorize, token, key set, user info and revocation over
// TLS on 127.0.0.1, with ID tokens signed here by keys the openssl command made.

#include "common/StandInHttpServer.h"
#include "utility/IClock.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

typedef struct evp_pkey_st EVP_PKEY;

namespace vanrik::test {

// A private key made by "openssl genpkey", its public half as a JWK, and JWS signing with it.
class SigningKey
{
public:
    // "RSA" (RS256) or "EC" (ES256 on P-256).
    SigningKey(const QString& folder, const QString& kind, QString kid);
    ~SigningKey();
    SigningKey(const SigningKey&) = delete;
    SigningKey& operator=(const SigningKey&) = delete;

    nlohmann::json Jwk() const;
    QByteArray Alg() const { return m_rsa ? "RS256" : "ES256"; }
    QString Kid() const { return m_kid; }
    // The JWS signature of the signed part, in its JWS form (r || s for ES256).
    QByteArray Sign(const QByteArray& signedPart) const;

private:
    EVP_PKEY* m_key = nullptr;
    bool m_rsa = true;
    QString m_kid;
};

class StandInProvider
{
public:
    enum class Authorize { Code, AccessDenied, WrongState, NoCode };

    explicit StandInProvider(std::shared_ptr<IClock> clock);

    StandInHttpServer server;
    // "https://127.0.0.1:<port>": the authority and the tokens' issuer.
    QString Authority() const;
    int Count(const QString& path) const { return int(server.RequestsTo(path).size()); }

    // What the next logins get.
    Authorize authorize = Authorize::Code;
    bool useEcKey = false;
    bool corruptSignature = false;
    bool revocationEndpoint = true;
    // Changes the ID token's header and claims before it is signed.
    std::function<void(nlohmann::json& header, nlohmann::json& claims)> tamper;
    CannedReply refreshReply;
    nlohmann::json userInfo = {{"sub", "u-1"}, {"email", "planer@example.org"}};

    static constexpr const char* kCode = "code-7f3a";
    static constexpr const char* kAccessToken = "access-4711";
    static constexpr const char* kRefreshToken = "refresh-0815";

    // The PKCE verifier the last code exchange carried (empty when none did).
    QString lastVerifier;

private:
    CannedReply answer(const RecordedRequest& request);
    QByteArray idToken() const;

    std::shared_ptr<IClock> m_clock;
    // Made once per test process: key generation is the slow part of a stand-in.
    std::shared_ptr<const SigningKey> m_rsa;
    std::shared_ptr<const SigningKey> m_ec;
    QString m_redirect, m_challenge, m_nonce;
};

} // namespace vanrik::test

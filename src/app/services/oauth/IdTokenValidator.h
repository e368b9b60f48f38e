#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

namespace vanrik {

// One public key of the provider's key set, as far as ID tokens are checked with it.
struct JsonWebKey
{
    QString Kid;
    QString Kty; // "RSA" or "EC"
    QString Alg; // empty when the key does not name one
    QString Use;
    QByteArray N, E;    // RSA modulus and exponent (big-endian)
    QString Crv;        // "P-256"
    QByteArray X, Y;    // EC point
};

// A key set ("keys" of a JWKS document); entries of kinds it does not know are dropped.
std::optional<QList<JsonWebKey>> ParseJsonWebKeySet(const QByteArray& document);

// Base64url without padding, as JWS and PKCE use it.
QByteArray Base64UrlEncode(const QByteArray& bytes);
std::optional<QByteArray> Base64UrlDecode(const QByteArray& text);

// Checks an ID token (JWS compact form, RS256 or ES256) against a key set and the expected issuer, audience,
// nonce and time. The signature is checked with an OpenSSL key built from the JWK parameters.
class IdTokenValidator
{
public:
    static constexpr std::int64_t kClockSkewSeconds = 5 * 60;

    enum class Outcome { Valid, BadSignature, Invalid };
    struct Result
    {
        Outcome outcome = Outcome::Invalid;
        QString description;
        // The payload's claims with text values, in document order (valid tokens only).
        QList<QPair<QString, QString>> claims;
    };

    struct Expectation
    {
        QString issuer;
        QString clientId;
        QString nonce;
        std::int64_t nowUnixSeconds = 0;
    };

    static Result Validate(const QByteArray& token, const QList<JsonWebKey>& keys, const Expectation& expected);
    // Signature only: true when one key of the set that fits the token's header verifies it.
    static bool VerifySignature(const QByteArray& alg, const QString& kid, const QByteArray& signedPart,
                                const QByteArray& signature, const QList<JsonWebKey>& keys);
};

} // namespace vanrik

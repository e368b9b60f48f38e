#include "app/services/oauth/IdTokenValidator.h"

#include <nlohmann/json.hpp>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

namespace vanrik {

namespace {

using Json = nlohmann::json;

template <typename T, void (*Free)(T*)>
struct Deleter
{
    void operator()(T* p) const { Free(p); }
};
using PKey = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using PKeyCtx = std::unique_ptr<EVP_PKEY_CTX, Deleter<EVP_PKEY_CTX, EVP_PKEY_CTX_free>>;
using MdCtx = std::unique_ptr<EVP_MD_CTX, Deleter<EVP_MD_CTX, EVP_MD_CTX_free>>;
using Bn = std::unique_ptr<BIGNUM, Deleter<BIGNUM, BN_free>>;
using ParamBld = std::unique_ptr<OSSL_PARAM_BLD, Deleter<OSSL_PARAM_BLD, OSSL_PARAM_BLD_free>>;
using Params = std::unique_ptr<OSSL_PARAM, Deleter<OSSL_PARAM, OSSL_PARAM_free>>;
using EcSig = std::unique_ptr<ECDSA_SIG, Deleter<ECDSA_SIG, ECDSA_SIG_free>>;

const unsigned char* bytesOf(const QByteArray& b)
{
    return reinterpret_cast<const unsigned char*>(b.constData());
}

Bn bignum(const QByteArray& b)
{
    return Bn(BN_bin2bn(bytesOf(b), int(b.size()), nullptr));
}

PKey fromParams(const char* type, OSSL_PARAM_BLD* bld)
{
    Params params(OSSL_PARAM_BLD_to_param(bld));
    PKeyCtx ctx(EVP_PKEY_CTX_new_from_name(nullptr, type, nullptr));
    EVP_PKEY* key = nullptr;
    if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) != 1
        || EVP_PKEY_fromdata(ctx.get(), &key, EVP_PKEY_PUBLIC_KEY, params.get()) != 1)
        return PKey();
    return PKey(key);
}

PKey rsaKey(const JsonWebKey& jwk)
{
    Bn n = bignum(jwk.N), e = bignum(jwk.E);
    ParamBld bld(OSSL_PARAM_BLD_new());
    if (!n || !e || !bld || OSSL_PARAM_BLD_push_BN(bld.get(), OSSL_PKEY_PARAM_RSA_N, n.get()) != 1
        || OSSL_PARAM_BLD_push_BN(bld.get(), OSSL_PKEY_PARAM_RSA_E, e.get()) != 1)
        return PKey();
    return fromParams("RSA", bld.get());
}

PKey ecKey(const JsonWebKey& jwk)
{
    if (jwk.Crv != QStringLiteral("P-256") || jwk.X.size() != 32 || jwk.Y.size() != 32)
        return PKey();
    const QByteArray point = QByteArray(1, '\x04') + jwk.X + jwk.Y;
    ParamBld bld(OSSL_PARAM_BLD_new());
    if (!bld || OSSL_PARAM_BLD_push_utf8_string(bld.get(), OSSL_PKEY_PARAM_GROUP_NAME, "prime256v1", 0) != 1
        || OSSL_PARAM_BLD_push_octet_string(bld.get(), OSSL_PKEY_PARAM_PUB_KEY, point.constData(),
                                            std::size_t(point.size())) != 1)
        return PKey();
    return fromParams("EC", bld.get());
}

// JWS carries ES256 signatures as r || s; OpenSSL verifies the DER form.
QByteArray derFromRawEcdsa(const QByteArray& raw)
{
    if (raw.size() != 64)
        return {};
    EcSig sig(ECDSA_SIG_new());
    BIGNUM* r = BN_bin2bn(bytesOf(raw), 32, nullptr);
    BIGNUM* s = BN_bin2bn(bytesOf(raw) + 32, 32, nullptr);
    if (!sig || !r || !s || ECDSA_SIG_set0(sig.get(), r, s) != 1) {
        BN_free(r);
        BN_free(s);
        return {};
    }
    unsigned char* der = nullptr;
    const int length = i2d_ECDSA_SIG(sig.get(), &der);
    if (length <= 0)
        return {};
    QByteArray result(reinterpret_cast<const char*>(der), length);
    OPENSSL_free(der);
    return result;
}

bool verifyWith(EVP_PKEY* key, const QByteArray& signedPart, const QByteArray& signature)
{
    MdCtx ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key) != 1)
        return false;
    return EVP_DigestVerify(ctx.get(), bytesOf(signature), std::size_t(signature.size()), bytesOf(signedPart),
                            std::size_t(signedPart.size()))
           == 1;
}

std::optional<QByteArray> member(const Json& object, const char* name)
{
    const auto it = object.find(name);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return QByteArray::fromStdString(it->get<std::string>());
}

QString text(const Json& object, const char* name)
{
    return QString::fromUtf8(member(object, name).value_or(QByteArray()));
}

std::optional<std::int64_t> seconds(const Json& object, const char* name)
{
    const auto it = object.find(name);
    if (it == object.end() || !it->is_number())
        return std::nullopt;
    return it->is_number_integer() ? it->get<std::int64_t>() : std::int64_t(it->get<double>());
}

IdTokenValidator::Result invalid(QString description)
{
    return {IdTokenValidator::Outcome::Invalid, std::move(description), {}};
}

} // namespace

QByteArray Base64UrlEncode(const QByteArray& bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

std::optional<QByteArray> Base64UrlDecode(const QByteArray& text)
{
    auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return decoded.decoded;
}

std::optional<QList<JsonWebKey>> ParseJsonWebKeySet(const QByteArray& document)
{
    const Json root = Json::parse(document.constData(), document.constData() + document.size(), nullptr, false);
    if (!root.is_object() || !root.contains("keys") || !root["keys"].is_array())
        return std::nullopt;
    QList<JsonWebKey> keys;
    for (const Json& entry : root["keys"]) {
        if (!entry.is_object())
            continue;
        JsonWebKey key;
        key.Kid = text(entry, "kid");
        key.Kty = text(entry, "kty");
        key.Alg = text(entry, "alg");
        key.Use = text(entry, "use");
        auto field = [&entry](const char* name) { return Base64UrlDecode(member(entry, name).value_or(QByteArray())); };
        if (key.Kty == QStringLiteral("RSA")) {
            const auto n = field("n"), e = field("e");
            if (!n || !e || n->isEmpty() || e->isEmpty())
                continue;
            key.N = *n;
            key.E = *e;
        } else if (key.Kty == QStringLiteral("EC")) {
            const auto x = field("x"), y = field("y");
            key.Crv = text(entry, "crv");
            if (!x || !y)
                continue;
            key.X = *x;
            key.Y = *y;
        } else {
            continue;
        }
        keys.append(key);
    }
    return keys;
}

bool IdTokenValidator::VerifySignature(const QByteArray& alg, const QString& kid, const QByteArray& signedPart,
                                       const QByteArray& signature, const QList<JsonWebKey>& keys)
{
    const bool rsa = alg == "RS256";
    const QString kty = rsa ? QStringLiteral("RSA") : QStringLiteral("EC");
    const QByteArray sig = rsa ? signature : derFromRawEcdsa(signature);
    if (sig.isEmpty())
        return false;
    for (const JsonWebKey& key : keys) {
        if (key.Kty != kty || (!kid.isEmpty() && key.Kid != kid))
            continue;
        if (!key.Alg.isEmpty() && key.Alg != QString::fromLatin1(alg))
            continue;
        if (!key.Use.isEmpty() && key.Use != QStringLiteral("sig"))
            continue;
        PKey pkey = rsa ? rsaKey(key) : ecKey(key);
        if (pkey && verifyWith(pkey.get(), signedPart, sig))
            return true;
    }
    return false;
}

IdTokenValidator::Result IdTokenValidator::Validate(const QByteArray& token, const QList<JsonWebKey>& keys,
                                                    const Expectation& expected)
{
    const QList<QByteArray> parts = token.split('.');
    if (parts.size() != 3)
        return invalid(QStringLiteral("The identity token is not a signed JWT."));
    const auto headerBytes = Base64UrlDecode(parts[0]);
    const auto payloadBytes = Base64UrlDecode(parts[1]);
    const auto signature = Base64UrlDecode(parts[2]);
    if (!headerBytes || !payloadBytes || !signature)
        return invalid(QStringLiteral("The identity token is not a signed JWT."));
    const Json header = Json::parse(headerBytes->constData(), headerBytes->constData() + headerBytes->size(), nullptr, false);
    const Json payload = Json::parse(payloadBytes->constData(), payloadBytes->constData() + payloadBytes->size(), nullptr, false);
    if (!header.is_object() || !payload.is_object())
        return invalid(QStringLiteral("The identity token is not a signed JWT."));
    const QByteArray alg = member(header, "alg").value_or(QByteArray());
    if (alg != "RS256" && alg != "ES256")
        return invalid(QStringLiteral("The identity token's algorithm is not accepted."));
    const QByteArray signedPart = parts[0] + '.' + parts[1];
    if (!VerifySignature(alg, text(header, "kid"), signedPart, *signature, keys))
        return {Outcome::BadSignature, QStringLiteral("The identity token's signature could not be validated."), {}};

    if (text(payload, "iss") != expected.issuer)
        return invalid(QStringLiteral("The identity token's issuer is not the authority."));
    bool audience = false;
    if (const auto aud = payload.find("aud"); aud != payload.end()) {
        if (aud->is_string())
            audience = QString::fromStdString(aud->get<std::string>()) == expected.clientId;
        else if (aud->is_array())
            for (const Json& a : *aud)
                audience = audience || (a.is_string() && QString::fromStdString(a.get<std::string>()) == expected.clientId);
    }
    if (!audience)
        return invalid(QStringLiteral("The identity token is not meant for this client."));
    const auto exp = seconds(payload, "exp");
    const auto iat = seconds(payload, "iat");
    if (!exp || *exp + kClockSkewSeconds <= expected.nowUnixSeconds)
        return invalid(QStringLiteral("The identity token has expired."));
    if (!iat || *iat - kClockSkewSeconds > expected.nowUnixSeconds)
        return invalid(QStringLiteral("The identity token was issued in the future."));
    if (text(payload, "nonce") != expected.nonce || expected.nonce.isEmpty())
        return invalid(QStringLiteral("The identity token's nonce does not match."));

    Result result{Outcome::Valid, QString(), {}};
    for (auto it = payload.begin(); it != payload.end(); ++it)
        if (it->is_string())
            result.claims.append({QString::fromStdString(it.key()), QString::fromStdString(it->get<std::string>())});
    return result;
}

} // namespace vanrik

#pragma once

#include "data/service/HttpContent.h"
#include "data/service/HttpHeaders.h"
#include "data/service/IHttpClient.h"
#include "utility/NText.h"

#include <functional>
#include <memory>
#include <optional>

namespace vanrik {

class JsonWriter;

class IHttpService
{
public:
    virtual ~IHttpService() = default;
    // A client through the system's proxy that names the product and its version as user agent and renews an
    // expired account token once when a request is refused with 401. With `proxyAuthentication` true the proxy
    // of this client is given the user name and password passed here; otherwise the stored proxy credentials,
    // when the settings say the proxy needs them.
    virtual std::unique_ptr<IHttpClient> CreateHttpClient(NText userName = std::nullopt, NText password = std::nullopt,
                                                          std::optional<bool> proxyAuthentication = std::nullopt) = 0;
    // The sign-in for the headers: an account token ("oauth:" + protected token, stored or given) as
    // "Authorization: Bearer <token>", any other as "X-AUTH-TOKEN" (empty when there is none). A token that
    // cannot be unprotected goes out empty, or fails when throwOnDecryptionFailure is set.
    virtual void AddAuthentication(HttpHeaders& headers, NText token = std::nullopt,
                                   bool throwOnDecryptionFailure = false) = 0;

    // The UTF-8 JSON the writer produces, typed "application/json" (no charset).
    static HttpContent SerializeToJsonAsHttpContent(const std::function<void(JsonWriter&)>& write);
};

} // namespace vanrik

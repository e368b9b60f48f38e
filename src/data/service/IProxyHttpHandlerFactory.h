#pragma once

#include "data/service/IHttpHandler.h"
#include "utility/NText.h"

#include <memory>
#include <optional>

namespace vanrik {

// Makes the innermost link of every client: the system's proxy with this client's own proxy credentials.
class IProxyHttpHandlerFactory
{
public:
    virtual ~IProxyHttpHandlerFactory() = default;
    // With `useGivenCredentials` true the proxy gets the given user name and password; otherwise the stored
    // ones when the settings say the proxy needs them, else none.
    virtual std::unique_ptr<IHttpHandler> CreateProxyHandler(NText userName = std::nullopt,
                                                             NText password = std::nullopt,
                                                             std::optional<bool> useGivenCredentials = std::nullopt) = 0;
};

} // namespace vanrik

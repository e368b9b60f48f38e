#pragma once

#include "utility/Errors.h"

namespace vanrik {

// A request that got no answer (no connection, proxy refused, name not resolved, untrusted certificate, a body
// that broke off and the like).
VANRIK_DECLARE_ERROR(HttpRequestError, VanrikError)
// No complete answer within the client's time-out.
VANRIK_DECLARE_ERROR(HttpRequestTimeoutError, HttpRequestError)

// A request whose connection failed (refused, reset, host unknown, network down), with the network's own error.
class HttpSocketError : public HttpRequestError
{
public:
    HttpSocketError(const QString& message, int socketErrorCode)
        : HttpRequestError(message), m_socketErrorCode(socketErrorCode) {}
    int SocketErrorCode() const noexcept { return m_socketErrorCode; }

private:
    int m_socketErrorCode;
};

} // namespace vanrik

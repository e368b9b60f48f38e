#pragma once

namespace vanrik {

// Why a token refresh failed: Transient may pass (network, server error, an unexpected error code); InvalidGrant
// means the server rejected the refresh token for good.
enum class OAuthRefreshFailure { Transient = 0, InvalidGrant = 1 };

} // namespace vanrik

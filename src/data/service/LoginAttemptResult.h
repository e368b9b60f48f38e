#pragma once

namespace vanrik {

// The outcome of a sign-in.
enum class LoginAttemptResult {
    Success = 0,
    // No token, a network or server failure, or a browser sign-in that failed or was cancelled.
    Failed = 1,
    // The web API refused the e-mail and password (403).
    InvalidCredentials = 2,
};

} // namespace vanrik

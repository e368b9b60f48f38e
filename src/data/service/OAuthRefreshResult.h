#pragma once

#include "data/service/OAuthRefreshFailure.h"
#include "data/service/OAuthTokenResult.h"

#include <optional>

namespace vanrik {

// The outcome of a refresh: new tokens, or the kind of failure.
struct OAuthRefreshResult
{
    std::optional<OAuthTokenResult> Tokens;
    std::optional<OAuthRefreshFailure> Failure;

    bool IsSuccess() const { return Tokens.has_value(); }
    static OAuthRefreshResult Failed(OAuthRefreshFailure failure) { return {std::nullopt, failure}; }
    bool operator==(const OAuthRefreshResult&) const = default;
};

} // namespace vanrik

#pragma once

#include "utility/DateTimeOffset.h"
#include "utility/NText.h"

#include <QString>

namespace vanrik {

// Tokens of a sign-in or a refresh; e-mail and names come with a sign-in only.
struct OAuthTokenResult
{
    QString AccessToken;
    NText RefreshToken;
    DateTimeOffset ExpiresAt;
    NText Email;
    NText GivenName;
    NText FamilyName;

    bool operator==(const OAuthTokenResult&) const = default;
};

} // namespace vanrik

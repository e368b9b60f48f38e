#include "app/services/oauth/OAuthConstants.h"

#include "app/LoginRedirect.h"

namespace vanrik {

void OAuthConstants::TryForwardCallbackViaPipe(const QUrl& address)
{
    LoginRedirect::TryForwardCallbackViaPipe(address);
}

} // namespace vanrik

#include "api/routes/OpenExternalLink.h"

#include "data/service/IVanrikWebLauncher.h"
#include "utility/Errors.h"
#include "utility/WebAddress.h"

namespace vanrik::api {

QCoro::Task<ApiResponse> OpenExternalLink::Execute(RequestContext& context)
{
    const QString text = QUrl::fromPercentEncoding(context.Parameter(QStringLiteral("link")).toUtf8());
    const QUrl uri(text, QUrl::StrictMode);
    if (!uri.isValid() || uri.isRelative())
        throw ArgumentError(QStringLiteral("The link is not an absolute address."), QStringLiteral("link"));
    // A page must not start programs or open local files through the browser: web and mail addresses only.
    const QString scheme = uri.scheme().toLower();
    if (scheme != u"https" && scheme != u"mailto")
        co_return ApiResponse::Status(400, context.Uri());
    co_await required(m_services.launcher, "launcher").OpenWebsiteStatic(WebAddress::WithMailFieldsOnly(uri));
    co_return ApiResponse::Text(200, QStringLiteral("application/json"), QStringLiteral("{\"success\": true}"),
                                context.Uri());
}

} // namespace vanrik::api

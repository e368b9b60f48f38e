#include "app/controls/WebViewExtensions.h"

#include "app/controls/IVanrikWebView.h"
#include "data/json/JsonDocument.h"
#include "utility/Errors.h"
#include "utility/ILogger.h"

namespace vanrik {

bool WebViewExtensions::SafePostWebMessageAsJson(IVanrikWebView& webView, const QString& json, ILogger& logger)
{
    if (!json.trimmed().isEmpty()) {
        try {
            JsonDocument::parse(json);
        } catch (const FormatError&) {
            logger.LogError(QStringLiteral("PostWebMessageAsJson failed as the json is not valid"));
            return false;
        }
    }
    if (!webView.HasCore())
        return true;
    try {
        webView.PostWebMessageAsJson(json);
    } catch (const std::exception& e) {
        logger.LogError(QStringLiteral("PostWebMessageAsJson failed"), {}, &e);
        return false;
    }
    return true;
}

} // namespace vanrik

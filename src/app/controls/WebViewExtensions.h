#pragma once

#include <QString>

namespace vanrik {

class ILogger;
class IVanrikWebView;

class WebViewExtensions
{
public:
    // Posts the JSON text to the page. False, after logging, when the text is not blank and not JSON or when
    // posting fails; true otherwise (also while the browser has no core yet and nothing is posted).
    static bool SafePostWebMessageAsJson(IVanrikWebView& webView, const QString& json, ILogger& logger);
};

} // namespace vanrik

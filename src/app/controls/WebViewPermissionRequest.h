#pragma once

#include <QString>

namespace vanrik {

// The kinds of permission a hosted page may ask for (the numbers are the embedded browser's).
enum class WebViewPermissionKind {
    UnknownPermission = 0,
    Microphone = 1,
    Camera = 2,
    Geolocation = 3,
    Notifications = 4,
    OtherSensors = 5,
    ClipboardRead = 6,
};

enum class WebViewPermissionState { Default = 0, Allow = 1, Deny = 2 };

// A hosted page's request for a permission. Handlers answer by setting State and Handled; a request
// nobody handles keeps the browser's default, which is to deny.
struct WebViewPermissionRequest
{
    WebViewPermissionKind Kind = WebViewPermissionKind::UnknownPermission;
    // The requesting origin as the browser reports it (scheme, host and port, no trailing "/").
    QString Origin;
    WebViewPermissionState State = WebViewPermissionState::Default;
    bool Handled = false;
};

} // namespace vanrik

#pragma once

#include "utility/NText.h"

namespace vanrik {

// Switches an administrator sets to turn off online features, plus the organisation's support
// text. Every read goes to the policy files afresh.
class IPolicySettingsService
{
public:
    virtual ~IPolicySettingsService() = default;
    virtual bool IsTelemetryEnabled() const = 0;
    virtual bool IsCrashReportingEnabled() const = 0;
    virtual bool IsUserNotificationChannelEnabled() const = 0;
    virtual bool IsWebAutoLoginEnabled() const = 0;
    virtual bool IsNewsFeedEnabled() const = 0;
    virtual bool AreReleaseNotesEnabled() const = 0;
    virtual bool IsAutomaticUpdateCheckEnabled() const = 0;
    virtual bool IsUpdateCheckEnabled() const = 0;
    virtual bool IsAutoMaximizeAndHideButtonsEnabled() const = 0;
    virtual NText SupportMessage() const = 0;
    virtual bool PreferCustomUriSchemeForOAuth() const = 0;
    // The spreadsheet exports take the inspection body's design ("UseTuevDesign"); off unless set.
    virtual bool UseTuevDesign() const = 0;
    // The market the installation serves ("de-CH" or "de-DE") as the administrator set it; none when unset.
    virtual NText Region() const { return std::nullopt; }
    virtual bool AnyPolicyEnabled() const = 0;
};

} // namespace vanrik

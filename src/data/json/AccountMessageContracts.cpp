#include "data/json/AccountMessageContracts.h"

#include "data/json/JsonCollections.h"
#include "data/json/JsonWebAddress.h"

namespace vanrik {

namespace {

struct AccountMessageKeys
{
    JsonKey success{u"success"};
    JsonKey link{u"link"};
    JsonKey message{u"message"};
    JsonKey token{u"token"};
    JsonKey expires{u"expires"};
    JsonKey notifications{u"notifications"};
    JsonKey id{u"id"};
    JsonKey title{u"title"};
    JsonKey conditions{u"conditions"};
    JsonKey actionUrl{u"action_url"};
    JsonKey actionButtonText{u"action_button_text"};
    JsonKey maxVersion{u"max_version"};
    JsonKey minVersion{u"min_version"};
    JsonKey maxWindowsVersion{u"max_windows_version"};
    JsonKey showOnce{u"show_once"};
    JsonKey minWindowsVersion{u"min_windows_version"};
    JsonKey packagedOnly{u"packaged_only"};
};

const AccountMessageKeys& accountMessageKeys()
{
    static const AccountMessageKeys k;
    return k;
}

} // namespace

void AccountMessageContracts::Write(JsonWriter& w, const LoginLinkResponse& v)
{
    const AccountMessageKeys& k = accountMessageKeys();
    w.writeStartObject();
    w.writePropertyName(k.success);
    w.writeBool(v.Success);
    w.writePropertyName(k.link);
    w.writeString(v.Link);
    w.writeEndObject();
}

void AccountMessageContracts::Write(JsonWriter& w, const std::optional<LoginLinkResponse>& v)
{
    if (v)
        Write(w, *v);
    else
        w.writeNull();
}

std::optional<LoginLinkResponse> AccountMessageContracts::ReadLoginLinkResponse(const JsonElement& e)
{
    if (e.isNull())
        return std::nullopt;
    LoginLinkResponse v;
    for (const auto& m : e.membersOf(u"LoginLinkResponse")) {
        if (m.is(u"success"))
            v.Success = m.value().getBool();
        else if (m.is(u"link"))
            v.Link = JsonWebAddress::Read(m.value());
    }
    return v;
}

void AccountMessageContracts::Write(JsonWriter& w, const LoginResponse& v)
{
    const AccountMessageKeys& k = accountMessageKeys();
    w.writeStartObject();
    w.writePropertyName(k.message);
    w.writeString(v.Message);
    w.writePropertyName(k.token);
    w.writeString(v.Token);
    w.writePropertyName(k.expires);
    w.writeOptional(v.Expiration);
    w.writeEndObject();
}

LoginResponse AccountMessageContracts::ReadLoginResponse(const JsonElement& e)
{
    // A value type: the literal null is no login reply.
    if (e.kind() != JsonKind::Object)
        e.failConvert(u"LoginResponse");
    LoginResponse v;
    for (const auto& m : e.membersOf(u"LoginResponse")) {
        if (m.is(u"message"))
            v.Message = m.value().getNText();
        else if (m.is(u"token"))
            v.Token = m.value().getNText();
        else if (m.is(u"expires"))
            v.Expiration = m.value().getNullable([](const JsonElement& x) { return x.getDateTimeOffset(); });
    }
    return v;
}

void AccountMessageContracts::Write(JsonWriter& w, const UserNotificationsResponse& v)
{
    w.writeStartObject();
    w.writePropertyName(accountMessageKeys().notifications);
    if (v.Notifications)
        JsonCollections::writeArray(w, *v.Notifications, [](JsonWriter& w, const auto& n) { Write(w, n); });
    else
        w.writeNull();
    w.writeEndObject();
}

void AccountMessageContracts::Write(JsonWriter& w, const std::optional<UserNotificationsResponse>& v)
{
    if (v)
        Write(w, *v);
    else
        w.writeNull();
}

std::optional<UserNotificationsResponse> AccountMessageContracts::ReadUserNotificationsResponse(const JsonElement& e)
{
    if (e.isNull())
        return std::nullopt;
    UserNotificationsResponse v;
    for (const auto& m : e.membersOf(u"UserNotificationsResponse")) {
        if (m.is(u"notifications"))
            v.Notifications = m.value().getNullable([](const JsonElement& x) {
                return JsonCollections::readArray<std::optional<UserNotificationMessage>>(x, ReadUserNotificationMessage);
            });
    }
    return v;
}

void AccountMessageContracts::Write(JsonWriter& w, const std::optional<UserNotificationMessage>& v)
{
    if (!v) {
        w.writeNull();
        return;
    }
    const AccountMessageKeys& k = accountMessageKeys();
    w.writeStartObject();
    w.writePropertyName(k.id);
    w.writeGuid(v->Id);
    w.writePropertyName(k.title);
    w.writeString(v->Title);
    w.writePropertyName(k.message);
    w.writeString(v->Message);
    w.writePropertyName(k.conditions);
    Write(w, v->Conditions);
    w.writePropertyName(k.actionUrl);
    w.writeString(v->ActionUrl);
    w.writePropertyName(k.actionButtonText);
    w.writeString(v->ActionButtonText);
    w.writeEndObject();
}

std::optional<UserNotificationMessage> AccountMessageContracts::ReadUserNotificationMessage(const JsonElement& e)
{
    if (e.isNull())
        return std::nullopt;
    UserNotificationMessage v;
    for (const auto& m : e.membersOf(u"UserNotificationMessage")) {
        const JsonElement& x = m.value();
        if (m.is(u"id"))
            v.Id = x.getGuid();
        else if (m.is(u"title"))
            v.Title = x.getNText();
        else if (m.is(u"message"))
            v.Message = x.getNText();
        else if (m.is(u"conditions"))
            v.Conditions = ReadNotificationCondition(x);
        else if (m.is(u"action_url"))
            v.ActionUrl = JsonWebAddress::Read(x);
        else if (m.is(u"action_button_text"))
            v.ActionButtonText = x.getNText();
    }
    return v;
}

void AccountMessageContracts::Write(JsonWriter& w, const std::optional<NotificationCondition>& v)
{
    if (!v) {
        w.writeNull();
        return;
    }
    const AccountMessageKeys& k = accountMessageKeys();
    w.writeStartObject();
    w.writePropertyName(k.maxVersion);
    w.writeString(v->MaxVersion);
    w.writePropertyName(k.minVersion);
    w.writeString(v->MinVersion);
    w.writePropertyName(k.maxWindowsVersion);
    w.writeString(v->MaxWindowsVersion);
    w.writePropertyName(k.showOnce);
    w.writeBool(v->ShowOnce);
    w.writePropertyName(k.minWindowsVersion);
    w.writeString(v->MinWindowsVersion);
    w.writePropertyName(k.packagedOnly);
    w.writeOptional(v->PackagedOnly);
    w.writeEndObject();
}

std::optional<NotificationCondition> AccountMessageContracts::ReadNotificationCondition(const JsonElement& e)
{
    if (e.isNull())
        return std::nullopt;
    NotificationCondition v;
    for (const auto& m : e.membersOf(u"NotificationCondition")) {
        const JsonElement& x = m.value();
        if (m.is(u"max_version"))
            v.MaxVersion = x.getNText();
        else if (m.is(u"min_version"))
            v.MinVersion = x.getNText();
        else if (m.is(u"max_windows_version"))
            v.MaxWindowsVersion = x.getNText();
        else if (m.is(u"show_once"))
            v.ShowOnce = x.getBool();
        else if (m.is(u"min_windows_version"))
            v.MinWindowsVersion = x.getNText();
        else if (m.is(u"packaged_only"))
            v.PackagedOnly = x.getNullable([](const JsonElement& y) { return y.getBool(); });
    }
    return v;
}

} // namespace vanrik

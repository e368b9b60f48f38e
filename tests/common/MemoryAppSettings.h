#pragma once

#include "common/FakeAppSettings.h"

#include <QMap>
#include <any>

namespace vanrik::test {

// Settings held in memory: what is Set is read back, Save counts; "ProxyPassword" is a plain field.
class MemoryAppSettings : public FakeAppSettings
{
public:
    QMap<QString, std::any> values;
    int saves = 0;
    QString proxyPassword;

    void Save() override { ++saves; }
    QString ProxyPassword() override { return proxyPassword; }
    void SetProxyPassword(const NText& password) override { proxyPassword = password.value_or(QString()); }
    std::any GetValue(const QString& key, const SettingType&, std::any d) override
    {
        return values.contains(key) ? values[key] : d;
    }
    void SetValue(const QString& key, const SettingType&, std::any value) override
    {
        values[key] = std::move(value);
        changed.emit(key);
    }
    // Whether the key holds a value (a none written by Set counts as absent).
    bool Has(const QString& key) const
    {
        if (!values.contains(key))
            return false;
        const std::any& v = values[key];
        if (const auto* text = std::any_cast<NText>(&v))
            return text->has_value();
        if (const auto* date = std::any_cast<std::optional<DateTimeOffset>>(&v))
            return date->has_value();
        return v.has_value();
    }
};

} // namespace vanrik::test

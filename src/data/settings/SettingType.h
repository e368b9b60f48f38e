#pragma once

#include "data/settings/SettingsValueEncoding.h"

#include <any>
#include <typeindex>

namespace vanrik {

// The declared type of a setting value as the settings service keeps it: how a value held in std::any is told
// to have a value, written as text and read back.
struct SettingType
{
    std::type_index type;
    bool (*hasValue)(const std::any& value);
    QString (*serialize)(const std::any& value);
    std::any (*deserialize)(const QString& text);

    template <typename T>
    static const SettingType& of()
    {
        static const SettingType instance{
            std::type_index(typeid(T)),
            [](const std::any& v) { return SettingsValueEncoding::hasValue(std::any_cast<const T&>(v)); },
            [](const std::any& v) { return SettingsValueEncoding::Serialize(std::any_cast<const T&>(v)); },
            [](const QString& text) { return std::any(SettingsValueEncoding::DeserializeRaw<T>(text)); }};
        return instance;
    }
};

} // namespace vanrik

#pragma once

#include "app/converters/ElementTheme.h"
#include "app/converters/IValueConverter.h"

#include <functional>
#include <memory>

namespace vanrik {

class IThemeSelectionService;

// The user's theme for a view, or its opposite (for a panel that stands out from the rest).
class InverseElementThemeConverter : public IValueConverter
{
public:
    // applicationIsDark answers whether the application shows dark now; by default, from its palette.
    explicit InverseElementThemeConverter(std::shared_ptr<IThemeSelectionService> themes,
                                          std::function<bool()> applicationIsDark = {});

    QVariant Convert(const QVariant& value, QMetaType = {}, const QVariant& = {}) const override;
    QVariant ConvertBack(const QVariant&, QMetaType = {}, const QVariant& = {}) const override;

private:
    std::shared_ptr<IThemeSelectionService> m_themes;
    std::function<bool()> m_applicationIsDark;
};

} // namespace vanrik

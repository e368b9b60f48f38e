#include "app/converters/InverseElementThemeConverter.h"

#include "app/converters/ConverterValues.h"
#include "data/service/IThemeSelectionService.h"

#include <QGuiApplication>
#include <QPalette>

namespace vanrik {

InverseElementThemeConverter::InverseElementThemeConverter(std::shared_ptr<IThemeSelectionService> themes,
                                                           std::function<bool()> applicationIsDark)
    : m_themes(std::move(themes)), m_applicationIsDark(std::move(applicationIsDark))
{
    if (!m_themes)
        throw ArgumentNullError(QStringLiteral("themes"));
    if (!m_applicationIsDark)
        m_applicationIsDark = [] {
            return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
        };
}

QVariant InverseElementThemeConverter::Convert(const QVariant& value, QMetaType, const QVariant&) const
{
    const auto inverse = ConverterValues::As<bool>(value);
    if (!inverse)
        throw InvalidOperationError(QStringLiteral("The value must be a boolean"));
    const int selected = m_themes->CurrentRequestedTheme();
    if (selected < 0 || selected > 2)
        ConverterValues::NotImplemented();
    if (!*inverse)
        return QVariant::fromValue(ElementTheme(selected));
    switch (selected) {
    case IThemeSelectionService::Light: return QVariant::fromValue(ElementTheme::Dark);
    case IThemeSelectionService::Dark: return QVariant::fromValue(ElementTheme::Light);
    default: return QVariant::fromValue(m_applicationIsDark() ? ElementTheme::Light : ElementTheme::Dark);
    }
}

QVariant InverseElementThemeConverter::ConvertBack(const QVariant&, QMetaType, const QVariant&) const
{
    ConverterValues::NotImplemented();
}

} // namespace vanrik

#pragma once

#include "data/model/VanrikColor.h"

#include <QString>
#include <optional>

namespace vanrik {

// Colours of a question's primary button; an absent colour keeps the style's own.
struct MessageBoxStyleOptions
{
    std::optional<VanrikColor> PrimaryButtonBackgroundColor;
    std::optional<VanrikColor> PrimaryButtonForegroundColor;

    bool IsEmpty() const noexcept { return !PrimaryButtonBackgroundColor && !PrimaryButtonForegroundColor; }
    QString ToString() const
    {
        const auto text = [](const std::optional<VanrikColor>& c) { return c ? c->ToString() : QString(); };
        return QStringLiteral("MessageBoxStyleOptions { PrimaryButtonBackgroundColor = %1, PrimaryButtonForegroundColor = %2 }")
            .arg(text(PrimaryButtonBackgroundColor), text(PrimaryButtonForegroundColor));
    }
    friend bool operator==(const MessageBoxStyleOptions&, const MessageBoxStyleOptions&) = default;
};

} // namespace vanrik

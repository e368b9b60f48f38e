#pragma once

#include "data/model/VanrikColor.h"

#include <QString>
#include <optional>

namespace vanrik {

// Colours of a question's primary button; an absent colour keeps the style's own. The default button is the one
// Enter presses; absent, the question keeps its own.
struct MessageBoxStyleOptions
{
    enum class Button : int { Primary = 1, Secondary = 2, Close = 3 };

    std::optional<VanrikColor> PrimaryButtonBackgroundColor;
    std::optional<VanrikColor> PrimaryButtonForegroundColor;
    std::optional<Button> DefaultButton = std::nullopt;

    // No colours given.
    bool IsEmpty() const noexcept { return !PrimaryButtonBackgroundColor && !PrimaryButtonForegroundColor; }
    QString ToString() const
    {
        const auto text = [](const std::optional<VanrikColor>& c) { return c ? c->ToString() : QString(); };
        QString shown = QStringLiteral("MessageBoxStyleOptions { PrimaryButtonBackgroundColor = %1, PrimaryButtonForegroundColor = %2")
                            .arg(text(PrimaryButtonBackgroundColor), text(PrimaryButtonForegroundColor));
        if (DefaultButton)
            shown += QStringLiteral(", DefaultButton = %1").arg(int(*DefaultButton));
        return shown + QStringLiteral(" }");
    }
    friend bool operator==(const MessageBoxStyleOptions&, const MessageBoxStyleOptions&) = default;
};

} // namespace vanrik

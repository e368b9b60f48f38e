#pragma once

#include <QString>

namespace vanrik {

// The kinds of message the preview host posts to its page; the page reads the lower-case name.
enum class VanrikPreviewMessageType { Flag = 0, FeatureFlag = 1, Zoom = 2, Select = 3, Print = 4, Action = 5 };

inline QString ToMessageTypeText(VanrikPreviewMessageType type)
{
    switch (type) {
    case VanrikPreviewMessageType::Flag: return QStringLiteral("flag");
    case VanrikPreviewMessageType::FeatureFlag: return QStringLiteral("featureflag");
    case VanrikPreviewMessageType::Zoom: return QStringLiteral("zoom");
    case VanrikPreviewMessageType::Select: return QStringLiteral("select");
    case VanrikPreviewMessageType::Print: return QStringLiteral("print");
    case VanrikPreviewMessageType::Action: return QStringLiteral("action");
    }
    return QString::number(static_cast<int>(type));
}

} // namespace vanrik

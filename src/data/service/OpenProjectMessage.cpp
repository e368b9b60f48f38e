#include "data/service/OpenProjectMessage.h"

#include "utility/DotNetFormat.h"

namespace vanrik {

QString preferredIconsName(PreferredIcons icons)
{
    switch (icons) {
    case PreferredIcons::None:
        return QStringLiteral("None");
    case PreferredIcons::Swiss:
        return QStringLiteral("Swiss");
    case PreferredIcons::International:
        return QStringLiteral("International");
    }
    // An undefined value is written as its number.
    return QString::number(int(icons));
}

QString OpenProjectMessage::toString() const
{
    constexpr auto boolText = &DotNetFormat::formatBoolean;
    return QStringLiteral("OpenProjectMessage { ReadOnly = %1, CreateNew = %2, Path = %3, ForceReadOnly = %4, "
                          "PreferredIcons = %5, Quillet = %6, SkipUnsupportedClientCheck = %7, Result = %8 }")
        .arg(boolText(ReadOnly), boolText(CreateNew), Path, boolText(ForceReadOnly), preferredIconsName(PreferredIcons),
             boolText(Quillet), boolText(SkipUnsupportedClientCheck), Result ? Result->toString() : QString());
}

} // namespace vanrik

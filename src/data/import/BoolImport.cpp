#include "data/import/BoolImport.h"

#include <QStringList>

namespace vanrik {

std::optional<bool> BoolImport::InterpretString(const QString& text)
{
    static const QStringList kTrue{QStringLiteral("JA"),  QStringLiteral("X"),    QStringLiteral("1"),
                                   QStringLiteral("YES"), QStringLiteral("TRUE"), QStringLiteral("J"),
                                   QStringLiteral("Y"),   QStringLiteral("WAHR")};
    static const QStringList kFalse{QStringLiteral("NEIN"),  QStringLiteral("O"), QStringLiteral("0"),
                                    QStringLiteral("NO"),    QStringLiteral("FALSE"), QStringLiteral("N"),
                                    QStringLiteral("FALSCH")};
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const QString upper = text.toUpper();
    if (kTrue.contains(upper))
        return true;
    if (kFalse.contains(upper))
        return false;
    return std::nullopt;
}

} // namespace vanrik

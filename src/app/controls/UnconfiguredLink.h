#pragma once

#include <QString>

class QAbstractButton;

namespace vanrik {

// A link whose address is not configured stays in its place, disabled, and its tooltip says why.
class UnconfiguredLink
{
public:
    static void Apply(QAbstractButton* button, bool configured, const QString& reason = NoWebAddress());
    static QString NoWebAddress();
};

} // namespace vanrik

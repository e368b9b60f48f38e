#pragma once

#include "app/settings/LicenseNotice.h"

namespace vanrik {

// The 3-clause BSD licence under its component's copyright line.
class BSD3Clause : public LicenseNotice
{
    Q_OBJECT
public:
    explicit BSD3Clause(const QString& copyrightNotice = QString(), QWidget* parent = nullptr);
    static QString Text();
};

} // namespace vanrik

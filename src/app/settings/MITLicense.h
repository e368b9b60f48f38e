#pragma once

#include "app/settings/LicenseNotice.h"

namespace vanrik {

// The MIT License under its component's copyright line.
class MITLicense : public LicenseNotice
{
    Q_OBJECT
public:
    explicit MITLicense(const QString& copyrightNotice = QString(), QWidget* parent = nullptr);
    static QString Text();
};

} // namespace vanrik

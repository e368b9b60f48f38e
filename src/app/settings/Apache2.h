#pragma once

#include "app/settings/LicenseNotice.h"

namespace vanrik {

// The Apache License, Version 2.0, in full.
class Apache2 : public LicenseNotice
{
    Q_OBJECT
public:
    explicit Apache2(QWidget* parent = nullptr);
    static QString Text();
};

} // namespace vanrik

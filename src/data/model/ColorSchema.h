#pragma once

#include "data/model/VanrikColor.h"

namespace vanrik {

// The export colour scheme derived from one base colour.
struct ColorSchema
{
    VanrikColor Base;
    VanrikColor System;
    VanrikColor SubSystem;

    QString ToString() const
    {
        return QStringLiteral("ColorSchema { Base = %1, System = %2, SubSystem = %3 }")
            .arg(Base.ToString(), System.ToString(), SubSystem.ToString());
    }

    friend bool operator==(const ColorSchema&, const ColorSchema&) = default;
};

} // namespace vanrik

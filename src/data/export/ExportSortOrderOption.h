#pragma once

#include "data/export/ExportSortOrder.h"

#include <QList>
#include <QString>

namespace vanrik {

// One choice of the actuator order on the export page. The labels are the same German texts in every language.
struct ExportSortOrderOption
{
    QString Label;
    ExportSortOrder Value = ExportSortOrder::Standard;

    // "Standard", "Alphabetisch", "Adressierung", in this order.
    static QList<ExportSortOrderOption> Options();

    friend bool operator==(const ExportSortOrderOption&, const ExportSortOrderOption&) = default;
};

} // namespace vanrik

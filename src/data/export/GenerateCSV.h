#pragma once

#include "utility/NText.h"

#include <QStringList>
#include <memory>
#include <vector>

class QIODevice;

namespace vanrik {

class IElementRepository;
class PlanElement;

// The plain-text lists of the CSV export: sensor list, actuator list and connection table, every value as text
// in the user-interface language, for other tools and the element list import. Each export writes its whole
// list and closes its CSV writer; the device stays open for its owner (a QSaveFile is committed by the page).
class GenerateCSV
{
public:
    GenerateCSV() = delete;

    static void ExportSensorList(const IElementRepository* repo, QIODevice& device);
    static void ExportActuatorList(const IElementRepository* repo, QIODevice& device);
    // The header record, then one record per element.
    static void ExportPlanElementList(const std::vector<std::shared_ptr<PlanElement>>& elements, QIODevice& device);
    // "S\A" and the actuator numbers, then per sensor its number and "X" under every actuator it triggers
    // directly.
    static void ExportConnectionList(const IElementRepository* repo, QIODevice& device);

    // The 19 column headers of the element lists.
    static QStringList Headers();
    // The 19 values of one element, in column order; absent values stay absent.
    static std::vector<NText> PlanElementProperties(const PlanElement& element);
};

} // namespace vanrik

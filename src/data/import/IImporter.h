#pragma once

#include "data/import/ImportCandidate.h"
#include "data/import/ImportMapping.h"
#include "data/import/ImportMappingConnections.h"
#include "utility/NText.h"

#include <QCoroTask>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;

namespace vanrik {

// Receives the progress of an import, 0 to 1.
using ImportProgress = std::function<void(float)>;

// Reads element lists and applies them to the open project: sensors and actuators created or updated, or the
// connections of a matrix replaced.
class IImporter
{
public:
    virtual ~IImporter() = default;

    // Reads the whole seekable stream: one candidate per data row appended to target, in file order; returns the
    // header texts. keepHeaders leaves them as read (connection matrices), otherwise they are trimmed and numbered.
    // Failures pass on; rows appended before stay. The stream is closed when the call ends.
    virtual QStringList ImportFromStream(QIODevice& stream, std::vector<ImportCandidate>& target, bool keepHeaders) = 0;

    virtual QCoro::Task<void> ImportSensors(std::vector<ImportCandidate> fileToImport,
                                            std::vector<std::shared_ptr<ImportMapping>> mapping,
                                            ImportProgress progress, NText defaultTypeName, NText systemName) = 0;
    virtual QCoro::Task<void> ImportActuators(std::vector<ImportCandidate> fileToImport,
                                              std::vector<std::shared_ptr<ImportMapping>> mapping,
                                              ImportProgress progress, NText defaultTypeName, NText systemName) = 0;
    virtual QCoro::Task<void> ImportConnections(std::vector<ImportMappingConnections> mapping, ImportProgress progress,
                                                bool matchByExportId) = 0;
};

} // namespace vanrik

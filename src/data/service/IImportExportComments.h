#pragma once

#include <QCoroTask>

class QIODevice;

namespace vanrik {

// The comments exchange file: every comment and every element's connection details, protected for exchange.
class IImportExportComments
{
public:
    virtual ~IImportExportComments() = default;
    // Writes the whole file into the writable device; failures pass to the caller.
    virtual QCoro::Task<void> SaveFile(QIODevice& device) = 0;
};

} // namespace vanrik

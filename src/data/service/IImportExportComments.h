#pragma once

#include "utility/NText.h"

#include <QByteArray>
#include <QCoroTask>
#include <QStringList>
#include <cstdint>
#include <functional>

class QIODevice;

namespace vanrik {

// What reading a comments exchange file found, or would change in a preview.
struct ImportResult
{
    bool ErrorOccurred = false;
    NText ErrorMessage;
    std::int32_t NumberOfCommentsLoaded = 0;
    std::int32_t NumberOfConnectedByWiringUpdates = 0;
    std::int32_t NumberOfConnectedByUpdates = 0;
    // Names of the elements whose newer connection details or wiring type in the file hold numbers this version
    // does not know; those values are not taken over.
    QStringList ElementsWithUnknownValues;

    friend bool operator==(const ImportResult&, const ImportResult&) = default;
};

// The comments exchange file: every comment and every element's connection details, protected for exchange.
class IImportExportComments
{
public:
    virtual ~IImportExportComments() = default;
    // Writes the whole file into the writable device and leaves it open (the caller commits it); failures pass
    // to the caller.
    virtual QCoro::Task<void> SaveFile(QIODevice& device) = 0;
    // Reads a file from the start of the device; with preview nothing changes and the counts say what would.
    // Never fails: a refused or unreadable file is a result with ErrorOccurred. An import is all or nothing; progress,
    // when given, hears how far its changes are, 0 to 1.
    virtual QCoro::Task<ImportResult> LoadFile(QIODevice& file, bool preview,
                                               std::function<void(double)> progress = {}) = 0;
    // Whether the installation holds a key the files can be written with.
    virtual bool KeyIsSet() const { return true; }
};

} // namespace vanrik

#pragma once

#include "utility/Errors.h"

namespace vanrik {

// A file that must exist was not found; keeps the file's path for messages that name it.
class MissingFileError : public FileNotFoundError
{
public:
    explicit MissingFileError(const QString& fileName)
        : FileNotFoundError(QStringLiteral("Could not find file '%1'.").arg(fileName)), m_fileName(fileName) {}
    const QString& fileName() const noexcept { return m_fileName; }

private:
    QString m_fileName;
};

} // namespace vanrik

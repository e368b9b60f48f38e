#include "platform/FileIdentity.h"

#include <QFile>

#include <sys/stat.h>

namespace vanrik {

FileIdentity FileIdentity::Of(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {true, st.st_dev, st.st_ino};
}

} // namespace vanrik

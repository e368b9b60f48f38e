#include "data/database/DatabaseFileAnalyzer.h"

#include <QtEndian>

namespace vanrik {

int DatabaseFileAnalyzer::GetDBVersionFromStream(QIODevice& stream)
{
    if (stream.size() <= 64 || !stream.seek(60))
        return 0;
    const QByteArray field = stream.read(4);
    if (field.size() != 4)
        return 0;
    return qFromBigEndian<qint32>(field.constData());
}

} // namespace vanrik

#include "data/model/FlagCommentAggregate.h"

namespace vanrik {

QString FlagCommentAggregate::toString() const
{
    return QStringLiteral("FlagCommentAggregate { FlagId = %1, CommentCount = %2, CheckedCount = %3 }")
        .arg(FlagId)
        .arg(CommentCount)
        .arg(CheckedCount);
}

} // namespace vanrik

#include "data/service/SearchResult.h"

#include "data/model/Comment.h"
#include "data/strings/Resources.h"
#include "utility/DotNetFormat.h"

namespace vanrik {

QString SearchResult::SimilarityScoreDisplay() const
{
    if (!m_isSemanticResult)
        return QString();
    // The product is taken in single precision before it is written.
    const float percent = m_similarityScore * 100.0f;
    return DotNetFormat::formatSingleOneOptionalDecimal(percent) + u'%';
}

QString SearchResult::CommentTargetName() const
{
    if (const auto* comment = dynamic_cast<const Comment*>(m_result.get())) {
        if (comment->Target()) {
            const QString name = comment->Target()->Name();
            if (!name.isNull())
                return name;
        }
    }
    return Resources::Text(u"SearchResult_ToProject");
}

} // namespace vanrik

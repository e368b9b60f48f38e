#pragma once

#include <QString>
#include <memory>

namespace vanrik {

class ISelectable;

// One row of the find bar's list: a text hit, or a hit by meaning with its similarity.
class SearchResult
{
public:
    SearchResult(std::shared_ptr<ISelectable> result, QString searchTerm, float similarityScore = 0,
                 bool isSemanticResult = false)
        : m_result(std::move(result)), m_searchTerm(std::move(searchTerm)), m_similarityScore(similarityScore),
          m_isSemanticResult(isSemanticResult)
    {
    }

    const std::shared_ptr<ISelectable>& Result() const noexcept { return m_result; }
    // The query exactly as typed.
    const QString& SearchTerm() const noexcept { return m_searchTerm; }
    // Cosine similarity of a hit by meaning; 0 for a text hit.
    float SimilarityScore() const noexcept { return m_similarityScore; }
    bool IsSemanticResult() const noexcept { return m_isSemanticResult; }
    // "87.3%" for a hit by meaning, empty for a text hit.
    QString SimilarityScoreDisplay() const;
    // The name of a comment's target; "Zum Projekt" for everything else.
    QString CommentTargetName() const;

private:
    std::shared_ptr<ISelectable> m_result;
    QString m_searchTerm;
    float m_similarityScore = 0;
    bool m_isSemanticResult = false;
};

} // namespace vanrik

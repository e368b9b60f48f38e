#pragma once

#include "data/database/GenericDatabaseService.h"
#include "data/database/ICommentDatabaseService.h"
#include "utility/IClock.h"
#include "utility/ILogger.h"

#include <memory>

namespace vanrik {

class CommentDatabaseService final : public GenericDatabaseService, public ICommentDatabaseService
{
public:
    CommentDatabaseService(std::shared_ptr<IDatabase> db, std::shared_ptr<ILogger> logger = nullLogger(),
                           std::shared_ptr<IClock> clock = systemClock());

    QCoro::Task<CommentPtr> InsertComment(CommentPtr comment) override;
    QCoro::Task<CommentPtr> Update(CommentPtr comment) override;
    void ShowStored(Comment& comment) override;
    QCoro::Task<bool> RemoveComment(QString id) override;
    QCoro::Task<std::vector<CommentPtr>> LoadComments(qint64 elementId, CommentType type) override;
    QCoro::Task<std::vector<FlagCommentAggregate>> LoadFlagCommentAggregates() override;
    QString SerializeTokens(const Comment& comment) override;
    // The connection's count of written rows and the file's data version.
    std::optional<std::pair<qint64, qint64>> ChangeStamp() override;

    // The token list of a column: absent for a null or empty text and for text that is no readable token array.
    static std::optional<TokenList> DeserializeTokens(const NText& text);

private:
    std::shared_ptr<ILogger> m_logger;
    std::shared_ptr<IClock> m_clock;
};

} // namespace vanrik

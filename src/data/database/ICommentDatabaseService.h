#pragma once

#include "data/model/Comment.h"
#include "data/model/FlagCommentAggregate.h"

#include <QCoroTask>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <utility>
#include <vector>

namespace vanrik {

// Stores the comments of the open project in the table Comments, with their text tokens as JSON, and counts the
// comments of every plan flag. Statements run on the calling thread.
class ICommentDatabaseService
{
public:
    virtual ~ICommentDatabaseService() = default;

    // Inserts one row; the comment must have an id.
    virtual QCoro::Task<CommentPtr> InsertComment(CommentPtr comment) = 0;
    // Writes message, resolved state and soft-deletion time; nothing for a comment without id.
    virtual QCoro::Task<CommentPtr> Update(CommentPtr comment) = 0;
    // After a refused write: sets message, resolved state and soft-deletion time back to what the file holds;
    // writes nothing.
    virtual void ShowStored(Comment& comment) { (void)comment; }
    // Deletes the row (the final delete); true whether or not a row matched.
    virtual QCoro::Task<bool> RemoveComment(QString id) = 0;
    // New comment objects of the live rows of one owner, oldest first; elementId -2 means every owner.
    virtual QCoro::Task<std::vector<CommentPtr>> LoadComments(qint64 elementId, CommentType type) = 0;
    // One entry per plan flag that has live comments.
    virtual QCoro::Task<std::vector<FlagCommentAggregate>> LoadFlagCommentAggregates() = 0;
    // The JSON text of the comment's tokens; the empty text when it has none or they cannot be written.
    virtual QString SerializeTokens(const Comment& comment) = 0;
    // Differs from any earlier value once rows may have changed since: a row written on this connection, or a commit
    // to the file by another connection or process. None when that cannot be told.
    virtual std::optional<std::pair<qint64, qint64>> ChangeStamp() { return std::nullopt; }
};

} // namespace vanrik

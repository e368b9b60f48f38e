#pragma once

#include "data/model/Comment.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

namespace vanrik {

class PlanElement;

struct CommentAddedEventArgs
{
    CommentPtr Comment;
};

struct CommentChangedEventArgs
{
    CommentPtr Comment;
};

struct CommentDeletedEventArgs
{
    CommentPtr Comment;
};

// The comments of the open project, loaded on demand per owner (or all at once) and kept under their ids. Each
// comment is bound to its owner object; comments hide with their owner (announced as deleted, kept in the file)
// and come back with it (announced as added). Keeps the comment badges of plan flags up to date.
class ICommentRepository
{
public:
    virtual ~ICommentRepository() = default;

    Signal<const CommentAddedEventArgs&> CommentAdded;
    Signal<const CommentChangedEventArgs&> CommentChanged;
    Signal<const CommentDeletedEventArgs&> CommentDeleted;

    // The live comments of one owner, oldest first; elementId -2 means the whole project (type is ignored).
    virtual QCoro::Task<std::vector<CommentPtr>> LoadComments(qint64 elementId, CommentType type) = 0;
    virtual QCoro::Task<std::vector<CommentPtr>> LoadCommentsForElement(std::shared_ptr<PlanElement> element) = 0;
    virtual QCoro::Task<std::vector<CommentPtr>> LoadAllComments() = 0;
    // Whether the project has a comment with this id (loads all comments once when needed).
    virtual QCoro::Task<bool> Exists(QString id) = 0;
    // Stores a new comment; null when its owner cannot be found (then nothing is written).
    virtual QCoro::Task<CommentPtr> AddComment(CommentPtr comment) = 0;
    // Writes message, resolved state and deletion time, then announces the change.
    virtual QCoro::Task<void> UpdateComment(CommentPtr comment) = 0;
    // Deletes the comment from the project; a comment without id is ignored.
    virtual QCoro::Task<void> DeleteComment(CommentPtr comment) = 0;
    virtual QCoro::Task<void> RemoveComment(QString id) = 0;
    // Sets the badges of every plan flag that has live comments.
    virtual QCoro::Task<void> RestoreFlagCommentStates() = 0;
    // Recomputes the badges of one plan flag.
    virtual QCoro::Task<void> UpdateFlagState(qint64 id) = 0;
    // The owner object of the comment, or null.
    virtual std::shared_ptr<ISelectable> GetTarget(const Comment& comment) = 0;
};

} // namespace vanrik

#pragma once

#include "data/model/Comment.h"
#include "utility/NText.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace vanrik {

class ICommentRepository;
class ISelectable;

// The comments of one element, zone, system or plan flag, oldest first, with a box for a new one. Follows
// comments added, changed and deleted elsewhere.
class ItemCommentsList : public QWidget
{
    Q_OBJECT
public:
    explicit ItemCommentsList(QWidget* parent = nullptr);
    ~ItemCommentsList() override;

    const std::shared_ptr<ISelectable>& Target() const noexcept { return m_target; }
    void SetTarget(std::shared_ptr<ISelectable> target);
    // The comment to select and show once the list is there; empty or none for none.
    void SetScrollToCommentId(const NText& id);
    void SetReadOnly(bool value);

    QListWidget* List() const { return m_list; }
    QPlainTextEdit* Input() const { return m_input; }
    QPushButton* AddButton() const { return m_add; }
    QCoro::Task<void> Reload();
    QCoro::Task<void> AddComment(QString text);

    // The owner's id and kind of a target, as comments and attachments store them; none for an unstored one.
    static std::optional<std::pair<qint64, CommentType>> OwnerOf(const ISelectable* target);

private:
    void rebuild();
    void scrollToWanted();

    std::shared_ptr<ICommentRepository> m_comments;
    std::shared_ptr<ISelectable> m_target;
    std::vector<CommentPtr> m_items;
    NText m_scrollTo;
    bool m_readOnly = false;
    QListWidget* m_list = nullptr;
    QPlainTextEdit* m_input = nullptr;
    QPushButton* m_add = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::vector<ScopedConnection> m_connections;
};

} // namespace vanrik

#include "app/controls/ItemCommentsList.h"

#include "app/AppServices.h"
#include "data/model/PlanElement.h"
#include "data/model/PlanFlag.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/repositories/ICommentRepository.h"
#include "utility/FireAndForget.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vanrik {

ItemCommentsList::ItemCommentsList(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ItemCommentsList"));
    m_comments = AppServices::Get<ICommentRepository>();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("CommentList"));
    m_list->setWordWrap(true);
    layout->addWidget(m_list, 1);
    auto* row = new QHBoxLayout();
    m_input = new QPlainTextEdit(this);
    m_input->setObjectName(QStringLiteral("CommentInput"));
    m_input->setPlaceholderText(qtTrId("ItemCommentsList_Placeholder"));
    m_input->setMaximumHeight(70);
    m_add = new QPushButton(qtTrId("ItemCommentsList_Add"), this);
    m_add->setObjectName(QStringLiteral("AddCommentButton"));
    row->addWidget(m_input, 1);
    row->addWidget(m_add);
    layout->addLayout(row);
    connect(m_add, &QPushButton::clicked, this, [this] {
        const QString text = m_input->toPlainText().trimmed();
        if (text.isEmpty())
            return;
        m_input->clear();
        fireAndForget(AddComment(text));
    });
    if (m_comments) {
        const auto mine = [this](const CommentPtr& c) {
            const auto owner = OwnerOf(m_target.get());
            return c && owner && c->ElementId() == owner->first && c->Type() == owner->second;
        };
        m_connections.emplace_back(m_comments->CommentAdded.connect([this, mine](const CommentAddedEventArgs& e) {
            if (mine(e.Comment))
                fireAndForget(Reload());
        }));
        m_connections.emplace_back(m_comments->CommentChanged.connect([this](const CommentChangedEventArgs&) { rebuild(); }));
        m_connections.emplace_back(m_comments->CommentDeleted.connect([this](const CommentDeletedEventArgs&) {
            fireAndForget(Reload());
        }));
    }
}

ItemCommentsList::~ItemCommentsList()
{
    *m_alive = false;
}

std::optional<std::pair<qint64, CommentType>> ItemCommentsList::OwnerOf(const ISelectable* target)
{
    if (const auto* e = dynamic_cast<const PlanElement*>(target)) {
        if (e->PlanElementId())
            return std::make_pair(*e->PlanElementId(), CommentType::Element);
    } else if (const auto* z = dynamic_cast<const Zone*>(target)) {
        if (z->Id())
            return std::make_pair(*z->Id(), CommentType::Zone);
    } else if (const auto* s = dynamic_cast<const VanrikSystem*>(target)) {
        return std::make_pair(s->SystemId(), CommentType::System);
    } else if (const auto* f = dynamic_cast<const PlanFlag*>(target)) {
        if (f->PlanFlagId())
            return std::make_pair(*f->PlanFlagId(), CommentType::Flag);
    }
    return std::nullopt;
}

void ItemCommentsList::SetTarget(std::shared_ptr<ISelectable> target)
{
    if (target == m_target)
        return;
    m_target = std::move(target);
    fireAndForget(Reload());
}

void ItemCommentsList::SetScrollToCommentId(const NText& id)
{
    m_scrollTo = id;
    scrollToWanted();
}

void ItemCommentsList::SetReadOnly(bool value)
{
    m_readOnly = value;
    m_input->setReadOnly(value);
    m_add->setEnabled(!value);
}

QCoro::Task<void> ItemCommentsList::Reload()
{
    const auto owner = OwnerOf(m_target.get());
    if (!m_comments || !owner) {
        m_items.clear();
        rebuild();
        co_return;
    }
    auto alive = m_alive;
    auto comments = m_comments;
    auto load = comments->LoadComments(owner->first, owner->second);
    auto items = co_await load;
    if (!*alive)
        co_return;
    m_items = std::move(items);
    rebuild();
}

QCoro::Task<void> ItemCommentsList::AddComment(QString text)
{
    const auto owner = OwnerOf(m_target.get());
    if (!m_comments || !owner || m_readOnly)
        co_return;
    auto comment = std::make_shared<Comment>(text);
    comment->setType(owner->second);
    comment->setElementId(owner->first);
    comment->setTarget(m_target);
    auto comments = m_comments;
    auto add = comments->AddComment(comment);
    co_await add;
}

void ItemCommentsList::rebuild()
{
    m_list->clear();
    for (const auto& c : m_items) {
        if (!c || c->IsDeleted())
            continue;
        auto* item = new QListWidgetItem(c->Message(), m_list);
        item->setData(Qt::UserRole, c->Id().value_or(QString()));
    }
    scrollToWanted();
}

void ItemCommentsList::scrollToWanted()
{
    if (!m_scrollTo || m_scrollTo->isEmpty())
        return;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->data(Qt::UserRole).toString() == *m_scrollTo) {
            m_list->setCurrentRow(i);
            m_list->scrollToItem(m_list->item(i));
            return;
        }
}

} // namespace vanrik

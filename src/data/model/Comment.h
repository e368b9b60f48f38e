#pragma once

#include "data/model/CommentType.h"
#include "data/model/ISelectable.h"
#include "data/model/VanrikTextToken.h"
#include "utility/DateTime.h"
#include "utility/IClock.h"
#include "utility/NText.h"
#include "utility/ViewModelBase.h"

#include <QUrl>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

namespace vanrik {

using TokenList = std::vector<VanrikTextToken>;

// A user's remark on an element, zone, system or plan flag (or on the project as a whole), with a check mark
// that marks it resolved and the tokens that tie parts of the message to places on floors. The owner is named
// twice: by Type and ElementId (what is stored) and by Target (the owner object the views use).
//
// The message is never null: a comment without a message has the empty text, so that one such comment cannot
// make a stored row or an exchange file unreadable.
class Comment : public ViewModelBase, public ISelectable
{
public:
    static constexpr const char* DeletableProperty = "Deletable";
    static constexpr const char* IsCheckedProperty = "IsChecked";
    static constexpr const char* IsDeletedProperty = "IsDeleted";
    static constexpr const char* TargetProperty = "Target";

    // Created is the current local time of `clock`.
    explicit Comment(QString message, const IClock& clock = *systemClock());

    // Whether the user may delete the comment.
    bool Deletable() const noexcept { return m_deletable; }
    void setDeletable(bool value) { Set(m_deletable, value, DeletableProperty); }

    // A GUID text, given when the comment is first stored.
    const NText& Id() const noexcept { return m_id; }
    void setId(NText value) { m_id = std::move(value); }

    CommentType Type() const noexcept { return m_type; }
    void setType(CommentType value) noexcept { m_type = value; }

    // The owner's row id in the owner kind's numbering.
    qint64 ElementId() const noexcept { return m_elementId; }
    void setElementId(qint64 value) noexcept { m_elementId = value; }

    bool IsChecked() const noexcept { return m_isChecked; }
    void setIsChecked(bool value) { Set(m_isChecked, value, IsCheckedProperty); }

    // Soft-delete time.
    const std::optional<DateTime>& IsDeleted() const noexcept { return m_isDeleted; }
    void setIsDeleted(std::optional<DateTime> value) { Set(m_isDeleted, value, IsDeletedProperty); }

    const QString& Message() const noexcept { return m_message; }
    void setMessage(QString value);

    const DateTime& Created() const noexcept { return m_created; }
    void setCreated(DateTime value) noexcept { m_created = value; }

    // When the comment came in from a comments exchange file.
    const std::optional<DateTime>& Imported() const noexcept { return m_imported; }
    void setImported(std::optional<DateTime> value) noexcept { m_imported = value; }

    // The author's e-mail address.
    const NText& UserMail() const noexcept { return m_userMail; }
    void setUserMail(NText value) { m_userMail = std::move(value); }

    // Absent and empty differ: the stored form keeps them apart.
    const std::optional<TokenList>& Tokens() const noexcept { return m_tokens; }
    std::optional<TokenList>& Tokens() noexcept { return m_tokens; }
    void setTokens(std::optional<TokenList> value) { m_tokens = std::move(value); }

    // The owner object; null for project comments and while the owner is gone.
    const std::shared_ptr<ISelectable>& Target() const noexcept { return m_target; }
    void setTarget(std::shared_ptr<ISelectable> value) { Set(m_target, std::move(value), TargetProperty); }

    // "mailto:" and the percent-encoded address. Only a plain address gets a link: an empty one, or one with
    // "?", "&", blanks or control characters (which would add headers or a body to the mail), gives an empty URL.
    QUrl MailToUri() const;

    // Comments are not listed by name.
    QString Name() const override { return QString(); }
    QString OrderableName() const override { return QString(); }
    // Comments lie on no floor themselves.
    QList<std::shared_ptr<Floor>> GetFloors() const override { return {}; }
    bool IsOnFloor(const Floor*) const override { return false; }

    // The same message, owner, author, times and marks, without id and without tokens (copy and paste).
    std::shared_ptr<Comment> Clone() const;

private:
    bool m_deletable = false;
    NText m_id;
    CommentType m_type = CommentType::Element;
    qint64 m_elementId = 0;
    bool m_isChecked = false;
    std::optional<DateTime> m_isDeleted;
    QString m_message;
    DateTime m_created;
    std::optional<DateTime> m_imported;
    NText m_userMail;
    std::optional<TokenList> m_tokens;
    std::shared_ptr<ISelectable> m_target;
};

using CommentPtr = std::shared_ptr<Comment>;

} // namespace vanrik

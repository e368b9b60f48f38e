#include "data/model/Comment.h"

namespace vanrik {

namespace {
// A null text stands for the empty message (see the class comment).
QString nonNullMessage(QString message)
{
    return message.isNull() ? QStringLiteral("") : std::move(message);
}
} // namespace

Comment::Comment(QString message, const IClock& clock)
    : m_message(nonNullMessage(std::move(message))), m_created(clock.now())
{
}

void Comment::setMessage(QString value)
{
    m_message = nonNullMessage(std::move(value));
}

QUrl Comment::MailToUri() const
{
    if (isNullOrEmpty(m_userMail))
        return QUrl();
    for (const QChar c : *m_userMail) {
        if (c == u'?' || c == u'&' || c.isSpace() || c.category() == QChar::Other_Control)
            return QUrl();
    }
    const QByteArray encoded = QUrl::toPercentEncoding(*m_userMail, QByteArrayLiteral("@"));
    return QUrl::fromEncoded(QByteArrayLiteral("mailto:") + encoded, QUrl::StrictMode);
}

std::shared_ptr<Comment> Comment::Clone() const
{
    auto copy = std::make_shared<Comment>(m_message);
    copy->m_target = m_target;
    copy->m_userMail = m_userMail;
    copy->m_imported = m_imported;
    copy->m_created = m_created;
    copy->m_isDeleted = m_isDeleted;
    copy->m_isChecked = m_isChecked;
    copy->m_elementId = m_elementId;
    copy->m_type = m_type;
    copy->m_deletable = m_deletable;
    return copy;
}

} // namespace vanrik

#include "data/json/CommentContract.h"

#include "data/json/VanrikTextTokenContract.h"

namespace vanrik {

namespace {

struct CommentKeys
{
    JsonKey Id{u"id"};
    JsonKey Type{u"type"};
    JsonKey ElementId{u"elementId"};
    JsonKey IsChecked{u"isChecked"};
    JsonKey Message{u"message"};
    JsonKey Created{u"created"};
    JsonKey UserMail{u"userMail"};
    JsonKey Tokens{u"tokens"};
};

const CommentKeys& commentKeys()
{
    static const CommentKeys k;
    return k;
}

constexpr QStringView kCommentTypeName = u"Comment";

// Any number: one that names no owner kind (from a newer installation) reads and writes back as it stands; such a
// comment finds no owner here.
CommentType readCommentType(const JsonElement& e)
{
    return CommentType(e.getInt32());
}

} // namespace

void CommentContract::write(JsonWriter& w, const Comment* v)
{
    if (!v) {
        w.writeNull();
        return;
    }
    const CommentKeys& k = commentKeys();
    w.writeStartObject();
    w.writePropertyName(k.Id);
    w.writeString(v->Id());
    w.writePropertyName(k.Type);
    w.writeNumber(std::int32_t(v->Type()));
    w.writePropertyName(k.ElementId);
    w.writeNumber(v->ElementId());
    w.writePropertyName(k.IsChecked);
    w.writeBool(v->IsChecked());
    w.writePropertyName(k.Message);
    w.writeString(QStringView(v->Message()));
    w.writePropertyName(k.Created);
    w.writeDateTime(v->Created());
    w.writePropertyName(k.UserMail);
    w.writeString(v->UserMail());
    w.writePropertyName(k.Tokens);
    VanrikTextTokenContract::writeList(w, v->Tokens());
    w.writeEndObject();
}

CommentPtr CommentContract::read(const JsonElement& element, const IClock& clock)
{
    if (element.isNull())
        return nullptr;
    if (element.kind() != JsonKind::Object)
        element.failConvert(kCommentTypeName);

    // Collected first: the message is a constructor argument and may come after the other keys.
    QString message;
    std::optional<NText> id;
    std::optional<CommentType> type;
    std::optional<qint64> elementId;
    std::optional<bool> isChecked;
    std::optional<DateTime> created;
    std::optional<NText> userMail;
    std::optional<std::optional<TokenList>> tokens;
    for (const auto& m : element.membersOf(kCommentTypeName)) {
        const JsonElement& e = m.value();
        if (m.is(u"message"))
            message = e.isNull() ? QString() : e.getString();
        else if (m.is(u"id"))
            id = e.getNText();
        else if (m.is(u"type"))
            type = readCommentType(m.nonNull(kCommentTypeName));
        else if (m.is(u"elementId"))
            elementId = m.nonNull(kCommentTypeName).getInt64();
        else if (m.is(u"isChecked"))
            isChecked = m.nonNull(kCommentTypeName).getBool();
        else if (m.is(u"created"))
            created = m.nonNull(kCommentTypeName).getDateTime();
        else if (m.is(u"userMail"))
            userMail = e.getNText();
        else if (m.is(u"tokens"))
            tokens = VanrikTextTokenContract::readList(e);
    }

    auto comment = std::make_shared<Comment>(std::move(message), clock);
    if (id)
        comment->setId(std::move(*id));
    if (type)
        comment->setType(*type);
    if (elementId)
        comment->setElementId(*elementId);
    if (isChecked)
        comment->setIsChecked(*isChecked);
    if (created)
        comment->setCreated(*created);
    if (userMail)
        comment->setUserMail(std::move(*userMail));
    if (tokens)
        comment->setTokens(std::move(*tokens));
    return comment;
}

} // namespace vanrik

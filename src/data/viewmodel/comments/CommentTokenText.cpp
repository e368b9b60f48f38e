#include "data/viewmodel/comments/CommentTokenText.h"

#include <algorithm>
#include <limits>

namespace vanrik {

namespace {

// Moves a token by delta; a token that would leave [0, length] is dropped.
bool shift(VanrikTextToken& token, int delta, int length)
{
    if (token.Start())
        token.setStart(*token.Start() + delta);
    if (token.End())
        token.setEnd(*token.End() + delta);
    const bool inside = (!token.Start() || (*token.Start() >= 0 && *token.Start() <= length))
                        && (!token.End() || (*token.End() >= 0 && *token.End() <= length));
    return inside;
}

CommentTokenText::MessageInput trimBy(CommentTokenText::MessageInput input, const std::function<bool(QChar)>& trim)
{
    const QString& text = input.Message;
    int front = 0;
    while (front < text.size() && trim(text.at(front)))
        ++front;
    int back = int(text.size());
    while (back > front && trim(text.at(back - 1)))
        --back;
    input.Message = text.mid(front, back - front);
    const int length = int(input.Message.size());
    std::erase_if(input.Tokens, [&](VanrikTextToken& token) { return !shift(token, -front, length); });
    return input;
}

} // namespace

CommentTokenText::MessageInput CommentTokenText::GetMessageInput(const QString& text, std::vector<InputToken> tokens)
{
    // From the back: replacing a range changes only the text behind it, so the ranges still to come stay valid.
    std::stable_sort(tokens.begin(), tokens.end(),
                     [](const InputToken& a, const InputToken& b) { return a.RangeStart > b.RangeStart; });
    MessageInput result{text, {}};
    int limit = int(text.size());
    for (const InputToken& token : tokens) {
        const int s = token.RangeStart;
        const int e = token.RangeEnd;
        if (s < 0 || e < s || e > limit)
            continue;
        const int length = int(token.DisplayText.size());
        result.Message.replace(s, e - s, token.DisplayText);
        const int delta = length - (e - s);
        for (VanrikTextToken& later : result.Tokens) {
            if (later.Start())
                later.setStart(*later.Start() + delta);
            if (later.End())
                later.setEnd(*later.End() + delta);
        }
        const Guid id = token.Id.value_or(Guid::newGuid());
        VanrikTextToken stored(id, token.DisplayText, token.FloorId, s, s + length, token.StorageCoordinate);
        auto same = std::find_if(result.Tokens.begin(), result.Tokens.end(),
                                 [&](const VanrikTextToken& t) { return t.Id() == id; });
        if (same != result.Tokens.end())
            *same = stored;
        else
            result.Tokens.push_back(stored);
        limit = s;
    }
    return trimBy(std::move(result), [](QChar c) { return c == u'\r' || c == u'\n'; });
}

CommentTokenText::MessageInput CommentTokenText::Trimmed(MessageInput input)
{
    return trimBy(std::move(input), [](QChar c) { return c.isSpace(); });
}

std::vector<VanrikTextToken> CommentTokenText::UsableTokens(const QString& message, const std::optional<TokenList>& tokens)
{
    std::vector<VanrikTextToken> usable;
    if (!tokens)
        return usable;
    TokenList ordered = *tokens;
    std::stable_sort(ordered.begin(), ordered.end(), [](const VanrikTextToken& a, const VanrikTextToken& b) {
        return a.Start().value_or(std::numeric_limits<std::int32_t>::min())
               < b.Start().value_or(std::numeric_limits<std::int32_t>::min());
    });
    const qsizetype length = message.size();
    qint64 previousEnd = 0;
    for (const VanrikTextToken& token : ordered) {
        if (!token.Start() || !token.End())
            continue;
        const qint64 s = *token.Start();
        const qint64 e = *token.End();
        if (s < previousEnd || e < s || e > length)
            continue;
        usable.push_back(token);
        previousEnd = e;
    }
    return usable;
}

std::vector<CommentTokenText::Piece> CommentTokenText::Split(const QString& message, const std::optional<TokenList>& tokens,
                                                            const FloorLookup& floorOf)
{
    std::vector<Piece> pieces;
    int p = 0;
    for (const VanrikTextToken& token : UsableTokens(message, tokens)) {
        const int s = *token.Start();
        const int e = *token.End();
        if (p < s)
            pieces.push_back({NormalizeLineBreaks(message.mid(p, s - p)), std::nullopt, nullptr});
        pieces.push_back({message.mid(s, e - s), token, floorOf ? floorOf(token.FloorId()) : nullptr});
        p = e;
    }
    if (p < message.size())
        pieces.push_back({NormalizeLineBreaks(message.mid(p)), std::nullopt, nullptr});
    return pieces;
}

QString CommentTokenText::NormalizeLineBreaks(const QString& text)
{
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(u'\r', u'\n');
    return result;
}

} // namespace vanrik

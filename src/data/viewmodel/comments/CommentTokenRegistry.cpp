#include "data/viewmodel/comments/CommentTokenRegistry.h"

#include <algorithm>
#include <utility>

namespace vanrik {

void CommentTokenRegistry::Add(Token token)
{
    std::erase_if(m_tokens, [&](const Token& t) { return t.Id == token.Id; });
    m_tokens.push_back(std::move(token));
}

const CommentTokenRegistry::Token* CommentTokenRegistry::Find(const Guid& id) const
{
    auto it = std::find_if(m_tokens.begin(), m_tokens.end(), [&](const Token& t) { return t.Id == id; });
    return it == m_tokens.end() ? nullptr : &*it;
}

const CommentTokenRegistry::Token* CommentTokenRegistry::At(int position) const
{
    auto it = std::find_if(m_tokens.begin(), m_tokens.end(),
                           [&](const Token& t) { return t.Start <= position && position < t.End; });
    return it == m_tokens.end() ? nullptr : &*it;
}

std::vector<CommentTokenRegistry::Token> CommentTokenRegistry::Apply(const QString& before, const QString& after)
{
    const int oldLength = int(before.size());
    const int newLength = int(after.size());
    const int shorter = std::min(oldLength, newLength);
    int prefix = 0;
    while (prefix < shorter && before.at(prefix) == after.at(prefix))
        ++prefix;
    int suffix = 0;
    while (suffix < shorter - prefix && before.at(oldLength - 1 - suffix) == after.at(newLength - 1 - suffix))
        ++suffix;
    const int removed = oldLength - prefix - suffix;
    const int added = newLength - prefix - suffix;
    std::vector<Token> ended;
    if (removed == 0 && added == 0)
        return ended;
    for (auto it = m_tokens.begin(); it != m_tokens.end();) {
        if (prefix + removed <= it->Start) {
            it->Start += added - removed;
            it->End += added - removed;
        } else if (prefix < it->End) {
            ended.push_back(*it);
            it = m_tokens.erase(it);
            continue;
        }
        ++it;
    }
    return ended;
}

std::vector<CommentTokenRegistry::Token> CommentTokenRegistry::Clear()
{
    return std::exchange(m_tokens, {});
}

std::vector<CommentTokenText::InputToken> CommentTokenRegistry::InputTokens() const
{
    std::vector<CommentTokenText::InputToken> tokens;
    tokens.reserve(m_tokens.size());
    for (const Token& t : m_tokens) {
        tokens.push_back({t.Id, t.DisplayText, t.Location.FloorId().value_or(0), t.Location.StorageCoordinate(),
                          t.Start, t.End});
    }
    return tokens;
}

} // namespace vanrik

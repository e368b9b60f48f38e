#pragma once

#include "data/model/PlanLocation.h"
#include "data/viewmodel/comments/CommentTokenText.h"
#include "utility/Guid.h"

#include <QString>
#include <vector>

namespace vanrik {

// The plan-position tokens of a comment input and where they stand in its plain text. The input reports every
// change of its text; a change in front of a token moves it, a change behind it leaves it, and a change that
// touches its inside ends the token (its text stays as plain text).
class CommentTokenRegistry
{
public:
    struct Token
    {
        Guid Id;
        // "(" + name + ")".
        QString DisplayText;
        PlanLocation Location;
        // The whole inserted text, zero-width spaces included: [Start, End).
        int Start = 0;
        int End = 0;
    };

    void Add(Token token);
    const std::vector<Token>& Tokens() const noexcept { return m_tokens; }
    const Token* Find(const Guid& id) const;
    // The token whose range holds the character at this position.
    const Token* At(int position) const;

    // Follows a change of the text from `before` to `after`. Editors report format changes and whole blocks as
    // changes too, so the change itself is taken from the two texts. Returns the tokens the change ended.
    std::vector<Token> Apply(const QString& before, const QString& after);
    // Forgets every token; returns them.
    std::vector<Token> Clear();

    // The tokens as the message reader takes them.
    std::vector<CommentTokenText::InputToken> InputTokens() const;

private:
    std::vector<Token> m_tokens;
};

} // namespace vanrik

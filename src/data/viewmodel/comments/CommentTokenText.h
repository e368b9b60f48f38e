#pragma once

#include "data/model/Comment.h"
#include "data/model/VanrikTextToken.h"
#include "utility/Guid.h"

#include <QString>
#include <QVector2D>
#include <functional>
#include <optional>
#include <vector>

namespace vanrik {

class Floor;

// The text side of plan-position tokens in a comment: reading a message and its tokens out of the comment input,
// and taking a stored message apart again for the input and for display. Pure functions over (text, ranges).
//
// Stored tokens come from project files and exchange files of other installations, so they are outside input:
// a token is used only when 0 <= Start <= End <= the message's length and its range lies behind the range of the
// token used before it. Any other token leaves its text plain; no index leaves the message. A token whose floor
// is gone is still a token: its link tells the planner so.
class CommentTokenText
{
public:
    // A token as the input holds it: its range covers the whole inserted text, zero-width spaces included.
    struct InputToken
    {
        std::optional<Guid> Id;
        QString DisplayText;
        qint64 FloorId = 0;
        std::optional<QVector2D> StorageCoordinate;
        int RangeStart = 0;
        int RangeEnd = 0;
    };

    struct MessageInput
    {
        QString Message;
        // The token nearest the end of the message first.
        std::vector<VanrikTextToken> Tokens;
    };

    // One piece of a stored message: plain text, or a usable token with its text in the message and its floor
    // (null when the floor is gone).
    struct Piece
    {
        QString Text;
        std::optional<VanrikTextToken> Token;
        std::shared_ptr<vanrik::Floor> Floor;
    };

    using FloorLookup = std::function<std::shared_ptr<vanrik::Floor>(qint64 floorId)>;

    // Replaces every token's range by its display text, back to front, and trims carriage returns and line feeds
    // at both ends; the token positions follow in UTF-16 units. Ranges that leave the text or overlap an earlier
    // one are left as plain text.
    static MessageInput GetMessageInput(const QString& text, std::vector<InputToken> tokens);

    // Removes white space at both ends of the message, moving the token positions with the text.
    static MessageInput Trimmed(MessageInput input);

    // The stored message cut into plain runs and usable tokens, in the order of the message. A carriage return
    // (alone or before a line feed) from another installation becomes a line feed.
    static std::vector<Piece> Split(const QString& message, const std::optional<TokenList>& tokens,
                                     const FloorLookup& floorOf);

    // The usable tokens of a stored message, ordered by Start (see the class comment).
    static std::vector<VanrikTextToken> UsableTokens(const QString& message, const std::optional<TokenList>& tokens);

    // "\r\n" and a lone "\r" become "\n".
    static QString NormalizeLineBreaks(const QString& text);
};

} // namespace vanrik

#pragma once

#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace vanrik {

// The comment counts of one plan flag: its live comments and how many of them are resolved.
struct FlagCommentAggregate
{
    qint64 FlagId = 0;
    std::int32_t CommentCount = 0;
    std::int32_t CheckedCount = 0;

    friend bool operator==(const FlagCommentAggregate&, const FlagCommentAggregate&) = default;

    // "FlagCommentAggregate { FlagId = 7, CommentCount = 2, CheckedCount = 1 }"
    QString toString() const;
};

} // namespace vanrik

template <>
struct std::hash<vanrik::FlagCommentAggregate>
{
    std::size_t operator()(const vanrik::FlagCommentAggregate& a) const noexcept
    {
        std::size_t h = std::hash<qint64>{}(a.FlagId);
        h = h * 31 + std::hash<std::int32_t>{}(a.CommentCount);
        return h * 31 + std::hash<std::int32_t>{}(a.CheckedCount);
    }
};

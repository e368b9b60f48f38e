#pragma once

#include <ranges>
#include <vector>

namespace vanrik {

// Sequence adaptors.
class IEnumerableExtensions
{
public:
    // Each element followed by the elements selector(element) gives, one level deep.
    template <typename Range, typename Selector>
    static auto SelectSelfAndMany(const Range& source, Selector selector)
    {
        std::vector<std::ranges::range_value_t<Range>> result;
        for (const auto& element : source) {
            result.push_back(element);
            for (const auto& child : selector(element))
                result.push_back(child);
        }
        return result;
    }

    // A lazy view that calls action on each element as the enumeration passes it.
    template <typename Range, typename Action>
    static auto DoAction(Range& source, Action action)
    {
        return source | std::views::transform([action](auto&& element) -> decltype(auto) {
                   action(element);
                   return std::forward<decltype(element)>(element);
               });
    }

    // The present elements (non-null pointers, optionals with a value) in order.
    template <typename Range>
    static auto WhereNotNull(const Range& source)
    {
        std::vector<std::ranges::range_value_t<Range>> result;
        for (const auto& element : source)
            if (element)
                result.push_back(element);
        return result;
    }

    template <typename Range, typename Predicate>
    static bool None(const Range& source, Predicate predicate)
    {
        for (const auto& element : source)
            if (predicate(element))
                return false;
        return true;
    }
};

} // namespace vanrik

#pragma once

#include "utility/Errors.h"

#include <functional>
#include <list>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vanrik {

// A one-to-one map kept in both directions: keys are unique and values are unique. Pairs
// enumerate in insertion order. Single-threaded.
template <typename TKey, typename TValue, typename KeyHash = std::hash<TKey>, typename ValueHash = std::hash<TValue>>
class BiDictionary
{
public:
    using Pair = std::pair<TKey, TValue>;

    // ArgumentError "Duplicate key" or "Duplicate value"; nothing changes then.
    void Add(const TKey& key, const TValue& value)
    {
        if (m_forward.contains(key))
            throw ArgumentError(QStringLiteral("Duplicate key"));
        if (m_reverse.contains(value))
            throw ArgumentError(QStringLiteral("Duplicate value"));
        m_pairs.emplace_back(key, value);
        auto it = std::prev(m_pairs.end());
        m_forward.emplace(key, it);
        m_reverse.emplace(value, it);
    }

    bool RemoveByKey(const TKey& key)
    {
        auto it = m_forward.find(key);
        if (it == m_forward.end())
            return false;
        erase(it->second);
        return true;
    }

    bool RemoveByValue(const TValue& value)
    {
        auto it = m_reverse.find(value);
        if (it == m_reverse.end())
            return false;
        erase(it->second);
        return true;
    }

    bool ContainsKey(const TKey& key) const { return m_forward.contains(key); }

    std::optional<TValue> TryGetValue(const TKey& key) const
    {
        auto it = m_forward.find(key);
        if (it == m_forward.end())
            return std::nullopt;
        return it->second->second;
    }

    // KeyNotFoundError for a missing key.
    const TValue& operator[](const TKey& key) const
    {
        auto it = m_forward.find(key);
        if (it == m_forward.end())
            throw KeyNotFoundError(QStringLiteral("The given key was not present in the dictionary."));
        return it->second->second;
    }

    std::vector<TKey> Keys() const
    {
        std::vector<TKey> keys;
        for (const auto& pair : m_pairs)
            keys.push_back(pair.first);
        return keys;
    }

    int Count() const noexcept { return int(m_pairs.size()); }
    const std::list<Pair>& Pairs() const noexcept { return m_pairs; }
    auto begin() const { return m_pairs.begin(); }
    auto end() const { return m_pairs.end(); }

private:
    void erase(typename std::list<Pair>::iterator it)
    {
        m_forward.erase(it->first);
        m_reverse.erase(it->second);
        m_pairs.erase(it);
    }

    std::list<Pair> m_pairs;
    std::unordered_map<TKey, typename std::list<Pair>::iterator, KeyHash> m_forward;
    std::unordered_map<TValue, typename std::list<Pair>::iterator, ValueHash> m_reverse;
};

} // namespace vanrik

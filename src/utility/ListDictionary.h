#pragma once

#include "utility/Errors.h"

#include <QList>
#include <algorithm>
#include <functional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vanrik {

// A multi-map: each key holds a list of values in insertion order (a value may repeat). A key is
// present only while its list is not empty. Keys enumerate in insertion order. Single-threaded.
template <typename TKey, typename TValue, typename Hash = std::hash<TKey>>
class ListDictionary
{
public:
    using Pair = std::pair<TKey, TValue>;

    void Add(const TKey& key, const TValue& value)
    {
        auto it = m_lists.find(key);
        if (it == m_lists.end()) {
            m_keys.push_back(key);
            it = m_lists.emplace(key, std::vector<TValue>()).first;
        }
        it->second.push_back(value);
    }

    // Removes the first occurrence of the value and the key with its last value; returns whether
    // the value was found. KeyNotFoundError when the key is not present.
    bool Remove(const TKey& key, const TValue& value)
    {
        auto it = m_lists.find(key);
        if (it == m_lists.end())
            throw KeyNotFoundError(QStringLiteral("The given key was not present in the dictionary."));
        auto& list = it->second;
        auto found = std::find(list.begin(), list.end(), value);
        if (found == list.end())
            return false;
        list.erase(found);
        if (list.empty())
            eraseKey(it);
        return true;
    }

    // Removes the key with all its values.
    bool Remove(const TKey& key)
    {
        auto it = m_lists.find(key);
        if (it == m_lists.end())
            return false;
        eraseKey(it);
        return true;
    }

    bool ContainsKey(const TKey& key) const { return m_lists.contains(key); }
    bool Contains(const TKey& key, const TValue& value) const
    {
        auto it = m_lists.find(key);
        return it != m_lists.end() && std::find(it->second.begin(), it->second.end(), value) != it->second.end();
    }

    // The values of one key (empty for an absent key).
    const std::vector<TValue>& ValuesOf(const TKey& key) const
    {
        static const std::vector<TValue> none;
        auto it = m_lists.find(key);
        return it == m_lists.end() ? none : it->second;
    }

    const std::vector<TKey>& Keys() const noexcept { return m_keys; }

    // The number of (key, value) pairs, summed on each call.
    int Count() const
    {
        std::size_t n = 0;
        for (const auto& [key, list] : m_lists)
            n += list.size();
        return int(n);
    }

    // All values, key by key, each key's in insertion order.
    QList<TValue> Values() const
    {
        QList<TValue> result;
        for (const auto& key : m_keys)
            for (const auto& value : m_lists.at(key))
                result.append(value);
        return result;
    }

    // All (key, value) pairs in the same order.
    std::vector<Pair> Pairs() const
    {
        std::vector<Pair> result;
        for (const auto& key : m_keys)
            for (const auto& value : m_lists.at(key))
                result.emplace_back(key, value);
        return result;
    }

    void CopyTo(std::span<Pair> array, int arrayIndex) const
    {
        if (qint64(array.size()) < qint64(arrayIndex) + Count())
            throw InvalidOperationError(QStringLiteral("Target array too small"));
        if (arrayIndex < 0)
            throw ArgumentOutOfRangeError(QStringLiteral("Must be positive or zero (Parameter 'arrayIndex')"));
        std::ranges::copy(Pairs(), array.begin() + arrayIndex);
    }

    void Clear()
    {
        m_lists.clear();
        m_keys.clear();
    }

private:
    void eraseKey(typename std::unordered_map<TKey, std::vector<TValue>, Hash>::iterator it)
    {
        m_keys.erase(std::find(m_keys.begin(), m_keys.end(), it->first));
        m_lists.erase(it);
    }

    std::vector<TKey> m_keys;
    std::unordered_map<TKey, std::vector<TValue>, Hash> m_lists;
};

} // namespace vanrik

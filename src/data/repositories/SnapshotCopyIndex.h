#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vanrik {

// The copies of a snapshot by their originals: an open-addressed table keyed by the original's address. Taking a
// snapshot looks up a copy for every link of the model (tens of thousands for a large building); a node per entry
// and a division per lookup made up a good part of the copy's time.
template <typename T>
class SnapshotCopyIndex
{
public:
    // Room for count entries without growing.
    void Reserve(std::size_t count)
    {
        std::size_t capacity = 16;
        while (capacity < count * 2)
            capacity *= 2;
        if (capacity > m_slots.size())
            rehash(capacity);
    }

    // The copy of original; none for none and for an original without copy.
    std::shared_ptr<T> Find(const T* original) const
    {
        if (!original || m_slots.empty())
            return nullptr;
        for (std::size_t i = home(original);; i = (i + 1) & (m_slots.size() - 1)) {
            const Slot& slot = m_slots[i];
            if (slot.original == original)
                return slot.copy;
            if (!slot.original)
                return nullptr;
        }
    }

    // The place of original's copy, empty until one is put there; valid until the next call of operator[].
    std::shared_ptr<T>& operator[](const T* original)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            rehash(m_slots.empty() ? 16 : m_slots.size() * 2);
        for (std::size_t i = home(original);; i = (i + 1) & (m_slots.size() - 1)) {
            Slot& slot = m_slots[i];
            if (slot.original == original)
                return slot.copy;
            if (!slot.original) {
                slot.original = original;
                ++m_count;
                return slot.copy;
            }
        }
    }

private:
    struct Slot
    {
        const T* original = nullptr;
        std::shared_ptr<T> copy;
    };

    // Fibonacci hashing: the address's high bits after a multiplication spread neighbouring objects apart.
    std::size_t home(const T* original) const
    {
        return std::size_t((std::uint64_t(reinterpret_cast<std::uintptr_t>(original)) * 0x9E3779B97F4A7C15ull)
                           >> m_shift);
    }

    void rehash(std::size_t capacity)
    {
        std::vector<Slot> old = std::move(m_slots);
        m_slots = std::vector<Slot>(capacity);
        m_shift = 64;
        for (std::size_t c = capacity; c > 1; c /= 2)
            --m_shift;
        m_count = 0;
        for (Slot& slot : old)
            if (slot.original)
                (*this)[slot.original] = std::move(slot.copy);
    }

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
    int m_shift = 64;
};

} // namespace vanrik

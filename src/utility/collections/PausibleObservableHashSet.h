#pragma once

#include "utility/collections/ObservableHashSet.h"

#include <atomic>

namespace vanrik {

// An ObservableHashSet whose batches of more than five items are announced as one reset.
template <typename T, typename Hash = std::hash<T>, typename Equal = std::equal_to<T>>
class PausibleObservableHashSet : public ObservableHashSet<T, Hash, Equal>
{
    using Base = ObservableHashSet<T, Hash, Equal>;

public:
    bool IsPaused() const noexcept { return m_isPaused; }

    // Pausing announces nothing; resuming announces one reset.
    void setIsPaused(bool paused)
    {
        if (m_isPaused == paused)
            return;
        m_isPaused = paused;
        if (!paused)
            raise(CollectionChange<T>::reset());
    }

    // A small batch also resumes a set a caller had paused (with that resume's reset).
    void AddRange(const std::vector<T>& items) override
    {
        setIsPaused(int(items.size()) > kBulkChangeThreshold);
        Base::AddRange(items);
        finishBatch();
    }

    // Replaces the content. A small replacement of a small set announces a reset and one add;
    // every other replacement exactly one reset.
    void ReplaceWith(const std::vector<T>& items)
    {
        setIsPaused(int(items.size()) > kBulkChangeThreshold || this->Count() > kBulkChangeThreshold);
        this->Clear();
        Base::AddRange(items);
        finishBatch();
    }

protected:
    void OnCollectionChanged(const CollectionChange<T>& change) override
    {
        if (m_isPaused)
            return;
        raise(change);
    }

private:
    void finishBatch()
    {
        if (!m_isPaused)
            return;
        m_isPaused = false;
        raise(CollectionChange<T>::reset());
    }

    void raise(const CollectionChange<T>& change) { this->Announce(change); }

    std::atomic<bool> m_isPaused{false};
};

} // namespace vanrik

#pragma once

#include "utility/collections/ObservableCollection.h"

namespace vanrik {

// An ObservableCollection whose batches of more than five items are announced as one reset.
// "Count" and "Item[]" notifications are not affected by the pause.
template <typename T>
class PausibleObservableCollection : public ObservableCollection<T>
{
    using Base = ObservableCollection<T>;

public:
    using Base::Base;

    bool IsPaused() const noexcept { return m_isPaused; }

    // Pausing announces nothing; resuming announces one reset.
    void setIsPaused(bool paused)
    {
        if (m_isPaused == paused)
            return;
        m_isPaused = paused;
        if (!paused)
            Base::OnCollectionChanged(CollectionChange<T>::reset());
    }

    // A small batch also resumes a list a caller had paused (with that resume's reset).
    void AddRange(const std::vector<T>& items)
    {
        setIsPaused(int(items.size()) > kBulkChangeThreshold);
        for (const auto& item : items)
            this->Add(item);
        finishBatch();
    }

    // Unpaused, the caller sees the clear's reset and then one add per item. A large refill swaps the items in
    // at once and announces one reset ("Count" and "Item[]" once).
    void ReplaceWith(std::vector<T> items)
    {
        if (!m_isPaused && (int(items.size()) > kBulkChangeThreshold || this->Count() > kBulkChangeThreshold)) {
            Base::ReplaceAllItems(std::move(items));
            return;
        }
        setIsPaused(int(items.size()) > kBulkChangeThreshold || this->Count() > kBulkChangeThreshold);
        this->Clear();
        for (const auto& item : items)
            this->Add(item);
        finishBatch();
    }

protected:
    void OnCollectionChanged(const CollectionChange<T>& change) override
    {
        if (m_isPaused)
            return;
        Base::OnCollectionChanged(change);
    }

private:
    void finishBatch()
    {
        if (!m_isPaused)
            return;
        m_isPaused = false;
        Base::OnCollectionChanged(CollectionChange<T>::reset());
    }

    bool m_isPaused = false;
};

} // namespace vanrik

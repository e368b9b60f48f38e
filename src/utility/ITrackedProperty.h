#pragma once

namespace vanrik {

// One property a PropertyUndoTracker records.
class ITrackedProperty
{
public:
    virtual ~ITrackedProperty() = default;
    virtual void Unsubscribe() = 0;
    // Re-reads the value the tracker compares the next change with; drops a pending burst.
    virtual void SyncLastValue() = 0;
    // Records a pending burst now.
    virtual void FlushPendingChange() = 0;
};

} // namespace vanrik

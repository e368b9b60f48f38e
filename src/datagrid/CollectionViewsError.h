#pragma once

#include "utility/Errors.h"

#include <QString>

namespace vanrik {

// Builds the collection views' failures with their fixed English texts; the caller throws them.
class CollectionViewsError
{
public:
    CollectionViewsError() = delete;

    static InvalidOperationError EnumeratorVersionChanged();
    static InvalidOperationError NoAccessWhileChangesAreDeferred();
    // word: "added", "removed" or "replaced".
    static InvalidOperationError ItemNotAtIndex(const QString& word);
    static InvalidOperationError RemovedItemNotFound();
    static InvalidOperationError CollectionChangedOutOfRange();
    static InvalidOperationError AddedItemNotInCollection();
};

} // namespace vanrik

#include "datagrid/CollectionViewsError.h"

namespace vanrik {

InvalidOperationError CollectionViewsError::EnumeratorVersionChanged()
{
    return InvalidOperationError(QStringLiteral("Collection was modified; enumeration operation cannot execute."));
}

InvalidOperationError CollectionViewsError::NoAccessWhileChangesAreDeferred()
{
    return InvalidOperationError(QStringLiteral("This value cannot be accessed while changes are deferred."));
}

InvalidOperationError CollectionViewsError::ItemNotAtIndex(const QString& word)
{
    return InvalidOperationError(QStringLiteral("The %1 item is not in the collection.").arg(word));
}

InvalidOperationError CollectionViewsError::RemovedItemNotFound()
{
    return InvalidOperationError(QStringLiteral("The removed item is not found in the source collection."));
}

InvalidOperationError CollectionViewsError::CollectionChangedOutOfRange()
{
    return InvalidOperationError(QStringLiteral("The collection change is out of bounds of the original collection."));
}

InvalidOperationError CollectionViewsError::AddedItemNotInCollection()
{
    return InvalidOperationError(QStringLiteral("The added item is not in the collection."));
}

} // namespace vanrik

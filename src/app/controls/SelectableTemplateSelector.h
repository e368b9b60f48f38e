#pragma once

#include "data/service/SearchResult.h"

#include <QPointer>
#include <QStyledItemDelegate>
#include <memory>

namespace vanrik {

class ISelectable;

// Chooses the item delegate of a list of project items by the item's kind: plan elements, systems, zones, floors
// and comments each have their own; search hits take the delegate of the item they hold.
class SelectableTemplateSelector
{
public:
    QPointer<QAbstractItemDelegate> PlanElementTemplate;
    QPointer<QAbstractItemDelegate> VanrikSystemTemplate;
    QPointer<QAbstractItemDelegate> ZoneTemplate;
    QPointer<QAbstractItemDelegate> FloorTemplate;
    QPointer<QAbstractItemDelegate> CommentTemplate;
    // What items of any other kind get.
    QPointer<QAbstractItemDelegate> DefaultTemplate;

    QAbstractItemDelegate* SelectTemplateCore(const std::shared_ptr<ISelectable>& item) const;
    // A search hit gets the delegate of its item; anything else none.
    QAbstractItemDelegate* SelectTemplateCore(const SearchResult* item, QWidget* container) const;
};

} // namespace vanrik

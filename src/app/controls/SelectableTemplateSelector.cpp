#include "app/controls/SelectableTemplateSelector.h"

#include "data/model/Actor.h"
#include "data/model/Comment.h"
#include "data/model/Floor.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"

namespace vanrik {

QAbstractItemDelegate* SelectableTemplateSelector::SelectTemplateCore(const std::shared_ptr<ISelectable>& item) const
{
    ISelectable* p = item.get();
    if (dynamic_cast<Sensor*>(p) || dynamic_cast<Actor*>(p))
        return PlanElementTemplate;
    if (dynamic_cast<VanrikSystem*>(p))
        return VanrikSystemTemplate;
    if (dynamic_cast<Zone*>(p))
        return ZoneTemplate;
    if (dynamic_cast<Floor*>(p))
        return FloorTemplate;
    if (dynamic_cast<Comment*>(p))
        return CommentTemplate;
    return DefaultTemplate;
}

QAbstractItemDelegate* SelectableTemplateSelector::SelectTemplateCore(const SearchResult* item, QWidget*) const
{
    return item ? SelectTemplateCore(item->Result()) : nullptr;
}

} // namespace vanrik

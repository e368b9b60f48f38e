#include "datagrid/Extensions.h"

#include "datagrid/DataGridStyle.h"

#include <map>

namespace vanrik {

namespace {
// UI thread only, like the grid.
std::map<const void*, std::map<QString, int>>& suspensions()
{
    static std::map<const void*, std::map<QString, int>> table;
    return table;
}
} // namespace

bool Extensions::IsHandlerSuspended(const void* object, const QString& property)
{
    const auto& table = suspensions();
    const auto it = table.find(object);
    return it != table.end() && it->second.count(property) > 0;
}

void Extensions::SuspendHandler(const void* object, const QString& property, bool suspend)
{
    auto& table = suspensions();
    if (suspend) {
        ++table[object][property];
        return;
    }
    const auto it = table.find(object);
    if (it == table.end())
        return;
    const auto p = it->second.find(property);
    if (p == it->second.end())
        return;
    if (--p->second <= 0)
        it->second.erase(p);
    if (it->second.empty())
        table.erase(it);
}

void Extensions::SetValueNoCallback(const void* object, const QString& property, const std::function<void()>& write)
{
    SuspendHandler(object, property, true);
    struct Resume
    {
        const void* object;
        const QString& property;
        ~Resume() { SuspendHandler(object, property, false); }
    } resume{object, property};
    write();
}

void Extensions::SetStyleWithType(std::shared_ptr<const DataGridStyle>& elementStyle,
                                  const std::shared_ptr<const DataGridStyle>& style)
{
    if (style == elementStyle || (style && style->TargetType().isEmpty()))
        return;
    elementStyle = style;
}

} // namespace vanrik

#pragma once

#include "utility/NText.h"
#include "utility/ViewModelBase.h"

#include <QtGlobal>
#include <optional>

namespace vanrik {

// A named group of actuator types; SortIndex orders categories in lists and exports.
class ActorCategory : public ViewModelBase
{
public:
    static constexpr const char* NameProperty = "Name";
    static constexpr const char* SortIndexProperty = "SortIndex";
    static constexpr const char* HiddenProperty = "Hidden";

    ActorCategory(NText name, int sortIndex) : m_name(std::move(name)), m_sortIndex(sortIndex) {}

    const NText& Name() const noexcept { return m_name; }
    void setName(NText value) { Set(m_name, std::move(value), NameProperty); }

    int SortIndex() const noexcept { return m_sortIndex; }
    void setSortIndex(int value) { Set(m_sortIndex, value, SortIndexProperty); }

    bool Hidden() const noexcept { return m_hidden; }
    void setHidden(bool value) { Set(m_hidden, value, HiddenProperty); }

    std::optional<qint64> ActorCategoryId() const noexcept { return m_actorCategoryId; }
    void setActorCategoryId(std::optional<qint64> value) noexcept { m_actorCategoryId = value; }

private:
    NText m_name;
    int m_sortIndex;
    bool m_hidden = false;
    std::optional<qint64> m_actorCategoryId;
};

} // namespace vanrik

#pragma once

#include "utility/Guid.h"
#include "utility/NText.h"

#include <QVector2D>
#include <QtGlobal>
#include <cstdint>
#include <optional>

namespace vanrik {

// A part of a comment's message that points to a place on a floor. Immutable but for its range in the message,
// which the comment editor moves as the text changes.
class VanrikTextToken
{
public:
    VanrikTextToken(Guid id, NText displayText, qint64 floorId, std::optional<std::int32_t> start = std::nullopt,
                    std::optional<std::int32_t> end = std::nullopt,
                    std::optional<QVector2D> storageCoordinate = std::nullopt)
        : m_id(id), m_displayText(std::move(displayText)), m_floorId(floorId), m_start(start), m_end(end),
          m_storageCoordinate(storageCoordinate)
    {
    }

    const Guid& Id() const noexcept { return m_id; }
    const NText& DisplayText() const noexcept { return m_displayText; }
    qint64 FloorId() const noexcept { return m_floorId; }
    std::optional<std::int32_t> Start() const noexcept { return m_start; }
    void setStart(std::optional<std::int32_t> value) noexcept { m_start = value; }
    std::optional<std::int32_t> End() const noexcept { return m_end; }
    void setEnd(std::optional<std::int32_t> value) noexcept { m_end = value; }
    // Position on the floor in storage units.
    const std::optional<QVector2D>& StorageCoordinate() const noexcept { return m_storageCoordinate; }

    friend bool operator==(const VanrikTextToken& a, const VanrikTextToken& b)
    {
        return a.m_id == b.m_id && ordinalEquals(a.m_displayText, b.m_displayText) && a.m_floorId == b.m_floorId
            && a.m_start == b.m_start && a.m_end == b.m_end && a.m_storageCoordinate == b.m_storageCoordinate;
    }

private:
    Guid m_id;
    NText m_displayText;
    qint64 m_floorId;
    std::optional<std::int32_t> m_start;
    std::optional<std::int32_t> m_end;
    std::optional<QVector2D> m_storageCoordinate;
};

} // namespace vanrik

#pragma once

#include <memory>

namespace vanrik {

class Zone;
class ZoneArea;

// What a zone polygon on the plan stands for: one area of one zone. Equal when both name the same objects.
struct DrawingCanvasZoneVM
{
    std::shared_ptr<vanrik::Zone> Zone;
    std::shared_ptr<vanrik::ZoneArea> ZoneArea;

    friend bool operator==(const DrawingCanvasZoneVM& a, const DrawingCanvasZoneVM& b) noexcept
    {
        return a.Zone == b.Zone && a.ZoneArea == b.ZoneArea;
    }
};

} // namespace vanrik

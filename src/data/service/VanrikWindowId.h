#pragma once

#include <QtGlobal>

namespace vanrik {

// Identifies a window for the message-box service and for pages that report their window: a fixed number per
// kind of window and, for the windows of one object, the object's database id.
struct VanrikWindowId
{
    int Id = 0;
    // 64 bits: two objects whose ids differ only above the low 32 bits keep their own windows.
    qint64 SubId = 0;

    // The key under which the message-box service keeps the window: the kind in the high bits, the object's
    // id in the low 40. Keys of per-object windows thus never meet the plain numbers of the single windows.
    qint64 Key() const noexcept
    {
        if (SubId == 0)
            return Id;
        return (qint64(Id) << kSubIdBits) | (SubId & ((qint64(1) << kSubIdBits) - 1));
    }

    bool operator==(const VanrikWindowId&) const = default;

private:
    static constexpr int kSubIdBits = 40;
};

} // namespace vanrik

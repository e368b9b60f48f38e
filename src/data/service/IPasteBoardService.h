#pragma once

#include "utility/ViewModelBase.h"

#include <QCoroTask>
#include <QVector2D>
#include <memory>

namespace vanrik {

class Floor;
class ISelectable;
class PlanElement;
class Zone;

// The project window's own clipboard for one plan element (with its child alarm states) or one zone. Lives in
// memory only; pasting creates a new, independent item each time.
class IPasteBoardService : public ViewModelBase
{
public:
    static constexpr const char* CanPasteProperty = "CanPaste";

    ~IPasteBoardService() override = default;

    virtual QCoro::Task<void> Copy(std::shared_ptr<PlanElement> elem) = 0;
    virtual QCoro::Task<void> Copy(std::shared_ptr<Zone> zone) = 0;
    // As Copy, but nothing in viewer mode; the caller deletes the source.
    virtual QCoro::Task<void> Cut(std::shared_ptr<PlanElement> elem) = 0;
    virtual QCoro::Task<void> Cut(std::shared_ptr<Zone> zone) = 0;
    // Near the source (beside it while the source is still there); none when nothing can be pasted.
    virtual QCoro::Task<std::shared_ptr<ISelectable>> Paste(std::shared_ptr<Floor> floor) = 0;
    // At the canvas point; with centre, a zone is centred on it.
    virtual QCoro::Task<std::shared_ptr<ISelectable>> PasteAtPosition(std::shared_ptr<Floor> floor, QVector2D point,
                                                                      bool centre) = 0;
    virtual void Clear() = 0;
    // Something is held and the project is not in viewer mode.
    virtual bool CanPaste() const = 0;
};

} // namespace vanrik

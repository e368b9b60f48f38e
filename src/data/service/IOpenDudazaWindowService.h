#pragma once

#include "data/model/Comment.h"
#include "utility/NText.h"

#include <QCoroTask>
#include <memory>

namespace vanrik {

class PlanElement;
class PlanFlag;
class VanrikSystem;
class Zone;

// The project window's requests for auxiliary windows. The comment is handed on unchanged to the window that
// shows it (none when no comment is meant).
class IOpenDudazaWindowService
{
public:
    virtual ~IOpenDudazaWindowService() = default;
    virtual QCoro::Task<void> OpenElementPropertiesPage(std::shared_ptr<PlanElement> element, NText tab,
                                                        CommentPtr comment) = 0;
    virtual QCoro::Task<void> OpenZonePropertiesPage(std::shared_ptr<Zone> zone, NText tab, CommentPtr comment) = 0;
    virtual QCoro::Task<void> OpenSystemProperties(std::shared_ptr<VanrikSystem> system, NText tab,
                                                   CommentPtr comment) = 0;
    virtual QCoro::Task<void> OpenFlagPropertiesPage(std::shared_ptr<PlanFlag> flag, CommentPtr comment) = 0;
    virtual QCoro::Task<void> OpenAllCommentsPage(CommentPtr comment, int mode) = 0;
};

} // namespace vanrik

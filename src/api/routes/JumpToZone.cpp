#include "api/routes/JumpToZone.h"

#include "data/model/Zone.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/IFocusService.h"

namespace vanrik::api {

QCoro::Task<ApiResponse> JumpToZone::Execute(RequestContext& context)
{
    bool ok = false;
    const qint64 number = context.Parameter(QStringLiteral("id")).trimmed().toLongLong(&ok);
    if (!ok)
        co_return ApiResponse::Status(400, context.Uri());
    for (const auto& zone : required(m_services.zones, "zones").GetList(nullptr)) {
        if (zone->Id() == number) {
            co_await required(m_services.focus, "focus service").FocusAndSelectElement(zone);
            co_return ApiResponse::Status(200, context.Uri());
        }
    }
    co_return ApiResponse::Status(404, context.Uri());
}

} // namespace vanrik::api

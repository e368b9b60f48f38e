#include "api/routes/JumpToElement.h"

#include "data/model/PlanElement.h"
#include "data/repositories/IElementRepository.h"
#include "data/service/IFocusService.h"
#include "utility/Guid.h"

namespace vanrik::api {

QCoro::Task<ApiResponse> JumpToElement::Execute(RequestContext& context)
{
    const auto id = Guid::tryParse(context.Parameter(QStringLiteral("id")));
    if (!id)
        co_return ApiResponse::Status(400, context.Uri());
    for (const auto& element : required(m_services.elements, "elements").GetList()) {
        if (element->ExportId() == *id) {
            co_await required(m_services.focus, "focus service").FocusAndSelectElement(element);
            co_return ApiResponse::Status(200, context.Uri());
        }
    }
    co_return ApiResponse::Status(404, context.Uri());
}

} // namespace vanrik::api

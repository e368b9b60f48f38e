#include "api/routes/GetIconById.h"

#include "data/model/PlanElementType.h"
#include "data/repositories/IElementTypeRepository.h"
#include "utility/Guid.h"

namespace vanrik::api {

QCoro::Task<ApiResponse> GetIconById::Execute(RequestContext& context)
{
    const auto id = Guid::tryParse(context.Parameter(QStringLiteral("id")));
    if (!id)
        co_return ApiResponse::Status(400, context.Uri());
    VanrikImagePtr image;
    if (const auto type = required(m_services.types, "element types").GetTypeByIdentifier(*id)) {
        if (type->Icon() && !type->Icon()->RawData().isEmpty())
            image = type->Icon();
        else if (type->IconPath() && !type->IconPath()->isEmpty() && m_services.imageResource)
            image = m_services.imageResource(type->IconPath());
    }
    if (!image || image->RawData().isEmpty())
        co_return ApiResponse::Status(404, context.Uri());
    ApiResponse response;
    response.Uri = context.Uri();
    response.Content = ByteArrayContent{image->RawData()};
    response.ContentType = image->GetMimeTypeGuess(false);
    co_return response;
}

} // namespace vanrik::api

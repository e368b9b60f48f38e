#include "data/service/IHttpService.h"

#include "data/json/JsonWriter.h"

namespace vanrik {

HttpContent IHttpService::SerializeToJsonAsHttpContent(const std::function<void(JsonWriter&)>& write)
{
    JsonWriter writer;
    write(writer);
    return HttpContent::FromBytes(writer.toByteArray(), QByteArrayLiteral("application/json"));
}

} // namespace vanrik

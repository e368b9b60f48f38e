// The JSON reader and every contract read from files (comments exports, element types, images) and from peers
// (web services, the hosted pages' messages, update manifests, feeds).

#include "FuzzSupport.h"
#include "data/json/AccountMessageContracts.h"
#include "data/json/ActortypeContract.h"
#include "data/json/AnalyticsEventContracts.h"
#include "data/json/CommentContract.h"
#include "data/json/DetectorTypeEnumConverter.h"
#include "data/json/IconMetaDataContract.h"
#include "data/json/JsonDocument.h"
#include "data/json/NullableVector2Converter.h"
#include "data/json/PreviewMessageContracts.h"
#include "data/json/SensortypeContract.h"
#include "data/json/VanrikColorContract.h"
#include "data/json/VanrikCommentsExportContract.h"
#include "data/json/VanrikDudazaJsonContext.h"
#include "data/json/VanrikImageContract.h"
#include "data/json/VanrikSystemContract.h"
#include "data/json/VanrikTextTokenContract.h"
#include "data/json/VanrikUICompJsonContext.h"
#include "data/json/WebFeedContracts.h"
#include "data/json/WiringTypeEnumConverter.h"
#include "data/json/api/VanrikJsonContext.h"
#include "utility/MemoryLogger.h"

#include <functional>
#include <vector>

using namespace vanrik;
using namespace vanrik::fuzz;

namespace {

const std::vector<std::function<void(const JsonElement&)>>& readers()
{
    static const std::vector<std::function<void(const JsonElement&)>> all = {
        [](const JsonElement& e) { AccountMessageContracts::ReadLoginLinkResponse(e); },
        [](const JsonElement& e) { AccountMessageContracts::ReadLoginResponse(e); },
        [](const JsonElement& e) { AccountMessageContracts::ReadUserNotificationsResponse(e); },
        [](const JsonElement& e) { AnalyticsEventContracts::ReadAnalyticsEvent(e); },
        [](const JsonElement& e) { AnalyticsEventContracts::ReadAiSearchFeedbackPayload(e); },
        [](const JsonElement& e) { PreviewMessageContracts::ReadExportType(e); },
        [](const JsonElement& e) { PreviewMessageContracts::ReadExportSortOrder(e); },
        [](const JsonElement& e) { PreviewMessageContracts::ReadZoneFilter(e); },
        [](const JsonElement& e) { VanrikDudazaJsonContext::ReadVanrikWebViewMessage(e); },
        [](const JsonElement& e) { VanrikUICompJsonContext::ReadUnpackagedUpdaterResponse(e); },
        [](const JsonElement& e) { VanrikUICompJsonContext::ReadVersion(e); },
        [](const JsonElement& e) { WebFeedContracts::ReadJsonFeed(e); },
        [](const JsonElement& e) { WebFeedContracts::ReadWordPressPostResponse(e); },
        [](const JsonElement& e) { WebFeedContracts::ReadProfileErrorResponseMessage(e); },
        [](const JsonElement& e) { api::VanrikJsonContext::ReadProjectInfoResponse(e); },
        [](const JsonElement& e) { api::VanrikJsonContext::ReadReleaseNotes(e); },
        [](const JsonElement& e) { ActortypeContract::read(e); },
        [](const JsonElement& e) { SensortypeContract::read(e); },
        [](const JsonElement& e) { CommentContract::read(e); },
        [](const JsonElement& e) { IconMetaDataContract::readNullable(e); },
        [](const JsonElement& e) { VanrikColorContract::readNullable(e); },
        [](const JsonElement& e) { VanrikCommentsExportContract::read(e); },
        [](const JsonElement& e) { VanrikImageContract::read(e); },
        [](const JsonElement& e) { VanrikSystemContract::Read(e); },
        [](const JsonElement& e) { VanrikTextTokenContract::readList(e); },
        [](const JsonElement& e) { VanrikTextTokenContract::readDictionary(e); },
        [](const JsonElement& e) { DetectorTypeEnumConverter::read(e); },
        [](const JsonElement& e) { WiringTypeEnumConverter::read(e); },
        [](const JsonElement& e) { NullableVector2Converter::read(e); },
    };
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    expectOwnErrorsOnly([&] {
        const JsonDocument document = JsonDocument::parse(QByteArrayView(bytes));
        for (const auto& read : readers())
            expectOwnErrorsOnly([&] { read(document.root()); });
    });
    // The hosted pages' messages arrive as text.
    MemoryLogger logger;
    expectOwnErrorsOnly([&] {
        VanrikDudazaJsonContext::TryGetTargetedMessage(QString::fromUtf8(bytes), u"vanrik", logger);
    });
    return 0;
}

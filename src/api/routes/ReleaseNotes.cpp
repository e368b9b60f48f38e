#include "api/routes/ReleaseNotes.h"

#include "data/json/api/ReleaseNoteVM.h"
#include "data/json/api/VanrikJsonContext.h"
#include "data/service/ILinkAttributionService.h"
#include "data/service/INewsFeedService.h"
#include "platform/IPolicySettingsService.h"
#include "utility/WebAddress.h"

namespace vanrik::api {

QCoro::Task<ApiResponse> ReleaseNotes::Execute(RequestContext& context)
{
    const QString json = QStringLiteral("application/json");
    if (m_services.policies && !m_services.policies->AreReleaseNotesEnabled())
        co_return ApiResponse::Text(200, json, QStringLiteral("{}"), context.Uri());
    const QUrl feed = WebAddress::Join(m_services.helpSite, QStringLiteral("/category/updates/feed/json"));
    if (feed.isEmpty() || !m_services.feeds)
        co_return ApiResponse::Text(404, json, QString(), context.Uri());
    const auto links = m_services.links;
    std::vector<std::optional<ReleaseNoteVM>> notes;
    auto map = [links](const NewsFeedServiceMapperParameters& p) {
            // Keyword names the place of the link, campaign the program, as on every other link.
            const QUrl source = links ? links->Attribute(p.Source, QStringLiteral("releasenotes"), QStringLiteral("app"))
                                      : p.Source;
            return std::optional<ReleaseNoteVM>(ReleaseNoteVM{p.PublishDate, p.Title, p.Content, source.toString()});
    };
    auto task = m_services.feeds->GetFeedContent(feed, notes, map, INewsFeedService::kNoLimit);
    const bool ok = co_await std::move(task);
    if (!ok)
        co_return ApiResponse::Text(404, json, QString(), context.Uri());
    co_return ApiResponse::Text(200, json, QString::fromUtf8(VanrikJsonContext::ToUtf8(notes)), context.Uri());
}

} // namespace vanrik::api

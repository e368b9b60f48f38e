#include "app/navigation/NavigationFailureReport.h"

#include "app/AppServices.h"
#include "app/services/CategoryLogger.h"
#include "app/services/ICrashReportingClient.h"
#include "app/navigation/Frame.h"

namespace vanrik {

Connection NavigationFailureReport::Attach(Frame* frame, QString breadcrumb, std::shared_ptr<ILogger> logger)
{
    return frame->NavigationFailed.connect([breadcrumb, logger](NavigationFailedEventArgs& e) {
        e.Handled = true;
        std::shared_ptr<ILogger> log = logger;
        if (!log)
            log = AppServices::Get<CategoryLogger<NavigationFailureReport>>();
        if (log)
            log->LogError(breadcrumb);
        if (auto crashReporting = AppServices::Get<ICrashReportingClient>()) {
            // The breadcrumb goes first, so that the report of this failure carries it.
            crashReporting->AddBreadcrumb(breadcrumb);
            crashReporting->CaptureException(e.Exception);
        }
        std::rethrow_exception(e.Exception);
    });
}

} // namespace vanrik

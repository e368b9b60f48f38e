#include "app/navigation/NavigationFailureReport.h"

#include "app/AppServices.h"
#include "app/services/CategoryLogger.h"
#include "app/services/ICrashReportingClient.h"
#include "app/navigation/Frame.h"

namespace vanrik {

Connection NavigationFailureReport::Attach(Frame* frame, QString breadcrumb)
{
    return frame->NavigationFailed.connect([breadcrumb](NavigationFailedEventArgs& e) {
        e.Handled = true;
        if (auto logger = AppServices::Get<CategoryLogger<NavigationFailureReport>>())
            logger->LogError(breadcrumb);
        if (auto crashReporting = AppServices::Get<ICrashReportingClient>())
            crashReporting->CaptureException(e.Exception);
        std::rethrow_exception(e.Exception);
    });
}

} // namespace vanrik

#pragma once

#include "app/services/BreadcrumbRing.h"
#include "app/services/ICrashReportingClient.h"

namespace vanrik {

// The client of an installation without a crash-reporting endpoint (or with crash reporting switched off by the
// administrator): sends and writes nothing, but keeps the breadcrumbs that usage events leave.
class InactiveCrashReportingClient final : public ICrashReportingClient
{
public:
    bool IsEnabled() const override { return false; }
    Guid CaptureException(const std::exception_ptr&, bool = true) override { return Guid::empty(); }
    void AddBreadcrumb(const QString& message, const QMap<QString, QString>& data = {}) noexcept override
    {
        m_breadcrumbs.Add(message, data);
    }
    std::vector<Breadcrumb> Breadcrumbs() const { return m_breadcrumbs.Snapshot(); }

private:
    BreadcrumbRing m_breadcrumbs;
};

} // namespace vanrik

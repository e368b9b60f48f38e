#pragma once

#include <QMap>
#include <QString>

namespace vanrik {

// Where usage events leave their trail for a later crash report: the user's last steps.
class IBreadcrumbRecorder
{
public:
    virtual ~IBreadcrumbRecorder() = default;
    // Keeps the step with the current time; never fails. Data under names that look like secrets is dropped.
    virtual void AddBreadcrumb(const QString& message, const QMap<QString, QString>& data = {}) noexcept = 0;
};

} // namespace vanrik

#pragma once

#include "utility/NText.h"

#include <QByteArray>
#include <QString>

namespace vanrik::api {

// The project properties that the local web API hands to the system's own pages.
struct ProjectInfoResponse
{
    QString CreatorName;
    QString CreatorCompanyName;
    QString CreatorCompanyAddress;
    QString ClientAddress;
    QString ClientName;
    QString ObjectName;
    QString ObjectAddress;
    QString OperatorAddress;
    QString OperatorName;
    QString UserVersion;
    // The company logo's stored bytes in standard Base64, or "".
    QString CompanyLogo;
    QString Region;

    // Every null text becomes ""; the region becomes "de-DE" when it is null (also when no project is open).
    struct Values
    {
        NText CreatorName, CreatorCompanyName, CreatorCompanyAddress;
        NText ClientAddress, ClientName, ObjectName, ObjectAddress, OperatorAddress, OperatorName, UserVersion;
        // Null or empty: no logo.
        QByteArray CompanyLogo;
        NText Region;
    };
    static ProjectInfoResponse From(const Values& values);
};

} // namespace vanrik::api

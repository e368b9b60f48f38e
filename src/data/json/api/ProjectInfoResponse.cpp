#include "data/json/api/ProjectInfoResponse.h"

namespace vanrik::api {

ProjectInfoResponse ProjectInfoResponse::From(const Values& v)
{
    const auto text = [](const NText& t) { return t.value_or(QString()); };
    ProjectInfoResponse r;
    r.CreatorName = text(v.CreatorName);
    r.CreatorCompanyName = text(v.CreatorCompanyName);
    r.CreatorCompanyAddress = text(v.CreatorCompanyAddress);
    r.ClientAddress = text(v.ClientAddress);
    r.ClientName = text(v.ClientName);
    r.ObjectName = text(v.ObjectName);
    r.ObjectAddress = text(v.ObjectAddress);
    r.OperatorAddress = text(v.OperatorAddress);
    r.OperatorName = text(v.OperatorName);
    r.UserVersion = text(v.UserVersion);
    r.CompanyLogo = v.CompanyLogo.isEmpty() ? QString() : QString::fromLatin1(v.CompanyLogo.toBase64());
    r.Region = v.Region.value_or(QStringLiteral("de-DE"));
    return r;
}

} // namespace vanrik::api

#pragma once

#include "utility/NText.h"

#include <QString>

namespace vanrik {

// The installation's configuration values: none is built into the program.
struct LocalSecrets
{
    // Shown on the about page; "public" for a configured installation, "internal" without one.
    QString Channel;
    // The crash-reporting endpoint; empty disables crash reporting.
    QString CrashReportEndpoint;
    // The 32-character key and 16-character initialisation vector of the comments exchange files,
    // joined by "#".
    NText CommentsFileKey;
    // The maker's web service (help links live under it); empty for none.
    QString WebServiceAddress;
    // Where Quillet planners' call-back requests are mailed; empty for none.
    QString QuilletContactMail;
    // The market the installation serves, "de-CH" or "de-DE"; none when the file does not say.
    NText Region;
};

} // namespace vanrik

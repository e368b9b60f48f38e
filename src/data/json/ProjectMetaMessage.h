#pragma once

#include <QString>

namespace vanrik {

// Body of the report of a changed project title to the online account service.
struct ProjectMetaMessage
{
    QString ProjectTitle;
};

} // namespace vanrik

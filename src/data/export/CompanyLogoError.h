#pragma once

#include "utility/Errors.h"

namespace vanrik {

// The company logo of the settings is no picture the exporters can read: the user changes it in the settings.
class CompanyLogoError : public FormatError
{
public:
    CompanyLogoError() : FormatError(QStringLiteral("The company logo could not be identified.")) {}
};

} // namespace vanrik

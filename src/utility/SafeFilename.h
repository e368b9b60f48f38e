#pragma once

#include "utility/NText.h"

namespace vanrik {

class SafeFilename
{
public:
    // A name that stays one file name inside its folder: path separators, characters that
    // file systems or shells forbid (| : * ? " < >) and control characters become "_", and
    // leading dots are removed. Null gives the empty text.
    static QString ConvertToAllowedFileName(const NText& name);
};

} // namespace vanrik

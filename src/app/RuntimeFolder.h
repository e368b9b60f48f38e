#pragma once

#include <QString>

namespace vanrik {

// The user's runtime folder for this program ("vanrik" in XDG_RUNTIME_DIR), created user-only (0700):
// the running marker and the local sockets of login redirects and project keys lie there, out of reach
// of other accounts.
class RuntimeFolder
{
public:
    static QString Path();
    static QString File(const QString& name);
};

} // namespace vanrik

#pragma once

#include <QString>

namespace vanrik {

// Navigation parameter of the start page: a project path from the command line, whether this is the main
// window's start navigation, and whether the program was started with a comments file.
struct ProjectViewPageParameter
{
    QString StartProjectPath;
    bool IsStartNavigation = false;
    bool OpenedWithCommentsFile = false;
};

} // namespace vanrik

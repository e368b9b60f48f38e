#include "app/settings/SystemProxySettings.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace vanrik {

namespace {

struct Candidate
{
    const char* program;
    const char* arguments[1];
    bool kde;
};

// The proxy lives on the network page of the GNOME settings; the KDE settings have a page of its own (named
// "kcm_proxy" since Plasma 5.27, "proxy" in the older stand-alone module shell).
const Candidate kCandidates[] = {
    {"gnome-control-center", {"network"}, false},
    {"systemsettings", {"kcm_proxy"}, true},
    {"kcmshell6", {"kcm_proxy"}, true},
    {"kcmshell5", {"proxy"}, true},
};

} // namespace

std::optional<SystemProxySettings::Launch> SystemProxySettings::Find(const QString& searchPath,
                                                                     const QString& currentDesktop)
{
    QStringList folders;
    for (const QString& folder : searchPath.split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
        // Only absolute folders: a relative entry would find a program by the working folder.
        if (QDir::isAbsolutePath(folder))
            folders << folder;
    }
    if (folders.isEmpty())
        return std::nullopt;
    const bool onKde = currentDesktop.split(u':').contains(QStringLiteral("KDE"), Qt::CaseInsensitive);
    for (const bool kdeRound : {onKde, !onKde}) {
        for (const Candidate& c : kCandidates) {
            if (c.kde != kdeRound)
                continue;
            const QString found = QStandardPaths::findExecutable(QString::fromLatin1(c.program), folders);
            if (!found.isEmpty())
                return Launch{found, {QString::fromLatin1(c.arguments[0])}};
        }
    }
    return std::nullopt;
}

std::optional<SystemProxySettings::Launch> SystemProxySettings::Find()
{
    return Find(qEnvironmentVariable("PATH"), qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
}

bool SystemProxySettings::Open(const Launch& launch)
{
    return QProcess::startDetached(launch.Program, launch.Arguments);
}

} // namespace vanrik

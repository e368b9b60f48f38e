#include "app/utility/SystemRequirementsChecker.h"

#include "data/strings/Resources.h"

#include <QStringList>

namespace vanrik {

namespace {

constexpr std::uint64_t kGibibyte = 1073741824ull;
constexpr int kMinimumGigabytes = 8;

template <typename T>
T ask(const std::function<T()>& query, T fallback)
{
    if (!query)
        return fallback;
    try {
        return query();
    } catch (...) {
        return fallback;
    }
}

QString formatted(const char16_t* key, const QString& argument)
{
    QString text = Resources::Text(QStringView(key));
    return text.replace(QStringLiteral("{0}"), argument);
}

struct Warning
{
    bool failed;
    QString message;
    QString detail; // empty: none
};

} // namespace

SystemRequirementsChecker::SystemRequirementsChecker(std::shared_ptr<ILogger> logger, SystemQueries queries)
    : m_logger(logger ? std::move(logger) : nullLogger())
{
    m_logger->LogInformation(QStringLiteral("System RequirementsChecker initializing"));
    m_osFailed = !ask<bool>(queries.supportedOperatingSystem, false);
    m_osVersion = ask<QString>(queries.operatingSystemVersion, QString());
    const std::uint64_t bytes = ask<std::uint64_t>(queries.physicalMemoryBytes, 0);
    m_memoryGigabytes = int((bytes + kGibibyte - 1) / kGibibyte);
    m_memoryFailed = m_memoryGigabytes < kMinimumGigabytes;
    m_remoteFailed = ask<bool>(queries.remoteSession, false);
    // A question that cannot be answered counts as a server edition.
    m_serverFailed = !ask<bool>(queries.workstation, false);
    m_logger->LogInformation(QStringLiteral("System RequirementsChecker finished"));
    LogResults();
}

bool SystemRequirementsChecker::IsRequirementsNotSatisfied() const
{
    return m_osFailed || m_memoryFailed || m_remoteFailed || m_serverFailed;
}

void SystemRequirementsChecker::LogResults() const
{
    if (m_osFailed)
        m_logger->LogWarning(QStringLiteral("Running on unsupported OS version"));
    if (m_memoryFailed)
        m_logger->LogWarning(QStringLiteral("RAM size is too small"));
    if (m_remoteFailed)
        m_logger->LogWarning(QStringLiteral("User connected with Remote Desktop Connection"));
    if (m_serverFailed)
        m_logger->LogWarning(QStringLiteral("User running on Windows Server"));
    if (IsRequirementsNotSatisfied())
        m_logger->LogError(QStringLiteral("System requirements not met."));
    else
        m_logger->LogInformation(QStringLiteral("System requirements seem fine."));
}

QString SystemRequirementsChecker::GetWarningMessage(bool detailed) const
{
    const Warning all[] = {
        {m_remoteFailed, Resources::Text(u"SysRequirements_Remote_Desktop_Info"), QString()},
        {m_memoryFailed, Resources::Text(u"SysRequirements_Memory_Detailed"),
         formatted(u"SysRequirements_Available_Memory", QString::number(m_memoryGigabytes))},
        {m_osFailed, Resources::Text(u"SysRequirements_OS_Version_Detailed"),
         formatted(u"SysRequirements_OS_Version_Number", m_osVersion)},
        {m_serverFailed, Resources::Text(u"SysRequirements_Windows_Server_Detailed"),
         Resources::Text(u"SysRequirements_Windows_Server_Info")},
    };
    std::vector<const Warning*> failed;
    for (const auto& w : all)
        if (w.failed)
            failed.push_back(&w);
    if (failed.empty())
        return QString();
    if (failed.size() == 1 && (!detailed || failed.front()->detail.isEmpty()))
        return failed.front()->message;
    QStringList pieces;
    for (const auto* w : failed) {
        if (!detailed)
            pieces << QStringLiteral("- ") + w->message;
        else if (w->detail.isEmpty())
            pieces << w->message;
        else
            pieces << QStringLiteral("- ") + w->detail + QStringLiteral("\r\n- - ") + w->message;
    }
    return pieces.join(QStringLiteral("\r\n"));
}

} // namespace vanrik

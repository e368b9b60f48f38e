#include "app/settings/AboutDetail.h"

#include "app/AppServices.h"
#include "app/controls/PageLayout.h"
#include "app/settings/UpdaterDetails.h"
#include "app/services/InstalledVersion.h"
#include "app/services/LocalSecretManager.h"
#include "app/settings/BuildDate.h"
#include "data/service/IUpdaterService.h"
#include "utility/VersionExtensions.h"

#include <QLabel>
#include <QLocale>
#include <QSysInfo>
#include <QVBoxLayout>
#include <QtGlobal>

namespace vanrik {

AboutDetail::AboutDetail(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("AboutDetail"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(PageLayout::Heading(QStringLiteral("vanrik"), this, 1.6));
    for (const char* name : {"VersionString", "BuildYear", "SecretManagementWorking", "FrameworkString", "WinUIString",
                             "ArchitectureString", "MSIXUpdaterStatus"}) {
        auto* line = new QLabel(this);
        line->setObjectName(QLatin1String(name));
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(line);
    }
    layout->addSpacing(16);
    layout->addWidget(new UpdaterDetails(this));
    layout->addStretch(1);
    // Set once: neither changes while the program runs.
    Line(QStringLiteral("VersionString"))->setText(VersionLine(InstalledVersion::Get()));
    const QString channel = LocalSecretManager().Fetch().Channel;
    Line(QStringLiteral("SecretManagementWorking"))
        ->setText(qtTrId("AboutDetail_Configuration") + (channel.isEmpty() ? QStringLiteral("internal") : channel));
    connect(this, &Page::Loaded, this, [this] { onLoaded(); });
}

AboutDetail::~AboutDetail() = default;

QLabel* AboutDetail::Line(const QString& name) const
{
    return findChild<QLabel*>(name);
}

QString AboutDetail::VersionLine(const Version& installed)
{
    return qtTrId("AboutDetail_Version") + VersionExtensions::ToBeautifulString(installed);
}

QString AboutDetail::CopyrightLine(const QDate& buildDate)
{
    QString text = qtTrId("AboutDetail_Copyright");
    text.replace(QStringLiteral("{0:yyyy}"), QString::number(buildDate.year()));
    text.replace(QStringLiteral("{0}"), QLocale().toString(buildDate, QLocale::ShortFormat));
    return text;
}

QString AboutDetail::RuntimeLine()
{
#if defined(__GNUC__) && !defined(__clang__)
    const QString compiler = QStringLiteral("GCC %1").arg(QString::fromLatin1(__VERSION__));
#else
    const QString compiler = QString::fromLatin1(__VERSION__);
#endif
#if defined(_GLIBCXX_RELEASE)
    const QString library = QStringLiteral("libstdc++ %1 (%2)").arg(_GLIBCXX_RELEASE).arg(__GLIBCXX__);
#else
    const QString library = QStringLiteral("C++ standard library");
#endif
    return compiler + QStringLiteral(", ") + library;
}

QString AboutDetail::FrameworkLine()
{
    return QStringLiteral("Qt ") + QString::fromLatin1(qVersion());
}

QString AboutDetail::ProcessorLine()
{
    return qtTrId("AboutDetail_Processor") + QSysInfo::buildCpuArchitecture() + QStringLiteral(" (unpackaged)");
}

void AboutDetail::onLoaded()
{
    Line(QStringLiteral("BuildYear"))->setText(CopyrightLine(BuildDate::GetBuildDate()));
    Line(QStringLiteral("FrameworkString"))->setText(RuntimeLine());
    Line(QStringLiteral("WinUIString"))->setText(FrameworkLine());
    Line(QStringLiteral("ArchitectureString"))->setText(ProcessorLine());
    Line(QStringLiteral("MSIXUpdaterStatus"))->setText(QString());
    // Updates come through the program's own updater, not through a package store.
    if (AppServices::Get<IUpdaterService>())
        Line(QStringLiteral("MSIXUpdaterStatus"))->setText(qtTrId("AboutDetail_MSIXOnlyInApp"));
}

} // namespace vanrik

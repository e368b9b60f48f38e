#include "data/service/DudazaWindowsInFrames.h"

#include "data/model/ActorCategory.h"
#include "data/model/PlanElementType.h"
#include "data/service/AllCommentsPageParameter.h"
#include "data/service/CreateElementTypePageParameter.h"
#include "data/service/ElementListPageParameter.h"
#include "data/service/ElementPropertiesPageParameter.h"
#include "data/service/EmptyPageParameter.h"
#include "data/service/ExportPageParameter.h"
#include "data/service/FloorEditingPageParameter.h"
#include "data/service/GalleryPageParameter.h"
#include "data/service/IVanrikWebLauncher.h"
#include "data/service/PlanFlagPropertiesWindowParameter.h"
#include "data/service/SettingsPageParameter.h"
#include "data/service/SystemPropertiesPageParameter.h"
#include "data/service/ZonePropertiesPageParameter.h"
#include "utility/ILogger.h"
#include "utility/WebAddress.h"

#include <QUrlQuery>

namespace vanrik {

namespace {
NText commentId(const CommentPtr& comment)
{
    return comment ? comment->Id() : std::nullopt;
}
} // namespace

DudazaWindowsInFrames::DudazaWindowsInFrames(std::shared_ptr<ILogger> logger,
                                             std::shared_ptr<IVanrikWebLauncher> launcher, QUrl webServiceAddress)
    : m_logger(logger ? std::move(logger) : nullLogger()), m_launcher(std::move(launcher)),
      m_webServiceAddress(std::move(webServiceAddress))
{
}

void DudazaWindowsInFrames::OnOpeningWindow(WindowKind kind, std::any parameter)
{
    m_logger->LogInformation(QStringLiteral("Opening: {Window}"), {WindowKindName(kind)});
    OpeningWindow.emit(OpenWindowEventArgs{kind, std::move(parameter)});
}

QCoro::Task<void> DudazaWindowsInFrames::OpenExportPage(QString subPage, NText option)
{
    OnOpeningWindow(WindowKind::Export, ExportPageParameter{subPage, option});
    co_return;
}

QCoro::Task<void> DudazaWindowsInFrames::OpenImportPage()
{
    OnOpeningWindow(WindowKind::Import, EmptyPageParameter{});
    co_return;
}

QCoro::Task<void> DudazaWindowsInFrames::OpenPropertiesPage()
{
    OnOpeningWindow(WindowKind::ProjectProperties, EmptyPageParameter{});
    co_return;
}

QCoro::Task<void> DudazaWindowsInFrames::OpenSettingsWindow()
{
    OnOpeningWindow(WindowKind::Settings, SettingsPageParameter{QStringLiteral("Settings")});
    co_return;
}

QCoro::Task<void> DudazaWindowsInFrames::OpenAboutPage()
{
    OnOpeningWindow(WindowKind::Settings, SettingsPageParameter{QStringLiteral("About")});
    co_return;
}

QCoro::Task<void> DudazaWindowsInFrames::OpenSupportWindow()
{
    OnOpeningWindow(WindowKind::Settings, SettingsPageParameter{QStringLiteral("Support")});
    co_return;
}

QCoro::Task<void> DudazaWindowsInFrames::OpenReleaseNotes()
{
    OnOpeningWindow(WindowKind::Settings, SettingsPageParameter{QStringLiteral("ReleaseNotes")});
    co_return;
}

QCoro::Task<void> DudazaWindowsInFrames::OpenDocumentationPage()
{
    OnOpeningWindow(WindowKind::Documentation, EmptyPageParameter{});
    co_return;
}

QCoro::Task<void> DudazaWindowsInFrames::OpenElementPropertiesPage(std::shared_ptr<PlanElement> element, NText tab,
                                                                   CommentPtr comment)
{
    OnOpeningWindow(WindowKind::ElementProperties, ElementPropertiesPageParameter{element, tab, commentId(comment)});
    co_return;
}

QCoro::Task<void> DudazaWindowsInFrames::OpenAllCommentsPage(CommentPtr comment, std::any location)
{
    OnOpeningWindow(WindowKind::CommentsSinglePage, AllCommentsPageParameter{commentId(comment), std::move(location)});
    co_return;
}

QCoro::Task<void> DudazaWindowsInFrames::OpenCommentsImport()
{
    m_logger->LogDebug(QStringLiteral("OpenCommentsImport()"));
    OnOpeningWindow(WindowKind::ImportComments, EmptyPageParameter{});
    co_return;
}

QCoro::Task<void> DudazaWindowsInFrames::OpenListWindow(bool readOnly, qint32 tab)
{
    OnOpeningWindow(WindowKind::List, ElementListPageParameter{readOnly, tab});
    co_return;
}

QCoro::Task<void> DudazaWindowsInFrames::OpenCreateElementTypePage(std::shared_ptr<PlanElementType> elementType)
{
    OnOpeningWindow(WindowKind::CreateElementType, CreateElementTypePageParameter{elementType, std::nullopt});
    co_return;
}

QCoro::Task<void> DudazaWindowsInFrames::OpenGalleryWindow(qint32 subPage, std::shared_ptr<ActorCategory> category,
                                                           std::shared_ptr<PlanElementType> elementType)
{
    GalleryPageParameter parameter;
    parameter.SubPage = subPage;
    if (category)
        parameter.CategoryId = category->ActorCategoryId();
    if (elementType)
        parameter.ElementTypeId = elementType->PlanElementTypeId();
    OnOpeningWindow(WindowKind::Gallery, parameter);
    co_return;
}

QCoro::Task<void> DudazaWindowsInFrames::OpenFloorEditing(QString subPage)
{
    OnOpeningWindow(WindowKind::FloorEditing, FloorEditingPageParameter{subPage});
    co_return;
}

QCoro::Task<void> DudazaWindowsInFrames::OpenNewProjGuide(bool quillet)
{
    OnOpeningWindow(quillet ? WindowKind::NewQuilletProjGuide : WindowKind::NewProjGuide, EmptyPageParameter{});
    co_return;
}

QCoro::Task<void> DudazaWindowsInFrames::OpenTestDataGenerator()
{
    OnOpeningWindow(WindowKind::TestDataGenerator, EmptyPageParameter{});
    co_return;
}

QCoro::Task<void> DudazaWindowsInFrames::OpenMigrateConfig()
{
    OnOpeningWindow(WindowKind::MigrateConfig, EmptyPageParameter{});
    co_return;
}

QCoro::Task<void> DudazaWindowsInFrames::OpenZonePropertiesPage(std::shared_ptr<Zone> zone, NText tab,
                                                                CommentPtr comment)
{
    OnOpeningWindow(WindowKind::ZoneProperties, ZonePropertiesPageParameter{zone, tab, commentId(comment)});
    co_return;
}

QCoro::Task<void> DudazaWindowsInFrames::OpenSystemProperties(std::shared_ptr<VanrikSystem> system, NText tab,
                                                              CommentPtr comment)
{
    OnOpeningWindow(WindowKind::SystemProperties, SystemPropertiesPageParameter{system, tab, commentId(comment)});
    co_return;
}

QCoro::Task<void> DudazaWindowsInFrames::OpenFlagPropertiesPage(std::shared_ptr<PlanFlag> flag, CommentPtr comment)
{
    OnOpeningWindow(WindowKind::FlagProperties, PlanFlagPropertiesWindowParameter{flag, commentId(comment)});
    co_return;
}

QUrl DudazaWindowsInFrames::Attribute(const QUrl& uri, const QString& keyword, const QString& campaign)
{
    QUrlQuery query(uri);
    query.removeAllQueryItems(QStringLiteral("mtm_campaign"));
    query.removeAllQueryItems(QStringLiteral("mtm_kwd"));
    query.addQueryItem(QStringLiteral("mtm_campaign"), campaign);
    query.addQueryItem(QStringLiteral("mtm_kwd"), keyword);
    QUrl result(uri);
    result.setQuery(query);
    return result;
}

QUrl DudazaWindowsInFrames::HelpUri(bool quillet) const
{
    const QUrl link = WebAddress::Join(m_webServiceAddress,
                                       quillet ? QStringLiteral("/link/help-quillet") : QStringLiteral("/link/menu-help"));
    if (link.isEmpty())
        return {};
    return Attribute(link, QStringLiteral("app"), QStringLiteral("help-docs"));
}

QCoro::Task<void> DudazaWindowsInFrames::OpenHelpPage(bool quillet)
{
    const QUrl uri = HelpUri(quillet);
    if (uri.isEmpty() || !m_launcher) {
        m_logger->LogWarning(QStringLiteral("No help address is configured."));
        co_return;
    }
    co_await m_launcher->OpenWebsiteStatic(uri);
}

} // namespace vanrik

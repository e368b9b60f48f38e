#pragma once

#include "data/service/IOpenDudazaWindowService.h"

#include <QUrl>
#include <memory>

namespace vanrik {

class ILogger;
class IVanrikWebLauncher;

// The process-wide window-request service: every request becomes a kind and its parameter record, is logged
// and raised as OpeningWindow; nothing opens unless the open project's page listens.
class DudazaWindowsInFrames : public IOpenDudazaWindowService
{
public:
    // The help links lie under the web service's address; without one the help opens nothing.
    DudazaWindowsInFrames(std::shared_ptr<ILogger> logger, std::shared_ptr<IVanrikWebLauncher> launcher,
                          QUrl webServiceAddress);

    QCoro::Task<void> OpenExportPage(QString subPage, NText option) override;
    QCoro::Task<void> OpenImportPage() override;
    QCoro::Task<void> OpenPropertiesPage() override;
    QCoro::Task<void> OpenSettingsWindow() override;
    QCoro::Task<void> OpenAboutPage() override;
    QCoro::Task<void> OpenSupportWindow() override;
    QCoro::Task<void> OpenReleaseNotes() override;
    QCoro::Task<void> OpenDocumentationPage() override;
    QCoro::Task<void> OpenElementPropertiesPage(std::shared_ptr<PlanElement> element, NText tab,
                                                CommentPtr comment) override;
    QCoro::Task<void> OpenAllCommentsPage(CommentPtr comment, std::any location) override;
    QCoro::Task<void> OpenCommentsImport() override;
    QCoro::Task<void> OpenListWindow(bool readOnly, qint32 tab) override;
    QCoro::Task<void> OpenCreateElementTypePage(std::shared_ptr<PlanElementType> elementType) override;
    QCoro::Task<void> OpenGalleryWindow(qint32 subPage, std::shared_ptr<ActorCategory> category,
                                        std::shared_ptr<PlanElementType> elementType) override;
    QCoro::Task<void> OpenFloorEditing(QString subPage) override;
    QCoro::Task<void> OpenNewProjGuide(bool quillet) override;
    QCoro::Task<void> OpenTestDataGenerator() override;
    QCoro::Task<void> OpenMigrateConfig() override;
    QCoro::Task<void> OpenZonePropertiesPage(std::shared_ptr<Zone> zone, NText tab, CommentPtr comment) override;
    QCoro::Task<void> OpenSystemProperties(std::shared_ptr<VanrikSystem> system, NText tab,
                                           CommentPtr comment) override;
    QCoro::Task<void> OpenFlagPropertiesPage(std::shared_ptr<PlanFlag> flag, CommentPtr comment) override;
    QCoro::Task<void> OpenHelpPage(bool quillet) override;

    // The help address with the link attribution of the help pages; empty without a web service address.
    QUrl HelpUri(bool quillet) const;
    // Sets (or replaces) the two attribution parameters; other parameters stay.
    static QUrl Attribute(const QUrl& uri, const QString& keyword, const QString& campaign);

protected:
    void OnOpeningWindow(WindowKind kind, std::any parameter);

private:
    std::shared_ptr<ILogger> m_logger;
    std::shared_ptr<IVanrikWebLauncher> m_launcher;
    QUrl m_webServiceAddress;
};

} // namespace vanrik

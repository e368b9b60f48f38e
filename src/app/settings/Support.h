#pragma once

#include "app/navigation/Page.h"

#include <QCoroTask>
#include <functional>
#include <memory>

class QPushButton;
class QVBoxLayout;
class QWidget;

namespace vanrik {

class IExplorerService;
class IFilePickerBackend;
class ILinkAttributionService;
class ILogger;
class IMessageBoxService;
class IPolicySettingsService;
class IProjectInfo;
class IVanrikAnalytics;
class IVanrikWebLauncher;

// Support: write to the maker's support, open its help and contact pages and the log folder, save a support
// archive, and see the administrator's policies in force with the administrator's support message.
class Support : public Page
{
    Q_OBJECT
public:
    explicit Support(QWidget* parent = nullptr);
    ~Support() override;

    bool InQuilletMode() const;
    // The page of the maker's site with the attribution of this page; empty without a site.
    QUrl WebsiteLink(const QString& path) const;

    QCoro::Task<void> WriteToSupport();
    QCoro::Task<void> OpenHelp();
    QCoro::Task<void> OpenContact();
    QCoro::Task<void> OpenLogFolder();
    QCoro::Task<void> SaveLogArchive();

private:
    QWidget* buttonPanel(const QString& name, bool withContact);
    void addPolicySection(QVBoxLayout* layout);
    // Runs a button's action; a failure is logged and shown.
    void run(const char* action, std::function<QCoro::Task<void>()> work);

    std::shared_ptr<IPolicySettingsService> m_policies;
    std::shared_ptr<ILinkAttributionService> m_links;
    std::shared_ptr<IVanrikWebLauncher> m_launcher;
    std::shared_ptr<IExplorerService> m_explorer;
    std::shared_ptr<IProjectInfo> m_projectInfo;
    std::shared_ptr<IVanrikAnalytics> m_analytics;
    std::shared_ptr<IFilePickerBackend> m_pickers;
    std::shared_ptr<IMessageBoxService> m_messages;
    std::shared_ptr<ILogger> m_logger;
    QString m_website;
    QString m_supportAddress;
};

} // namespace vanrik

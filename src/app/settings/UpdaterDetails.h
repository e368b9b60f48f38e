#pragma once

#include "utility/Signal.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <memory>

class QLabel;
class QPushButton;

namespace vanrik {

class IMessageBoxService;
class IPolicySettingsService;
class IVanrikWebLauncher;
class ProgressRing;
class UpdaterViewModel;

// The update state on the about page: check, install and the download page.
class UpdaterDetails : public QWidget
{
    Q_OBJECT
public:
    explicit UpdaterDetails(QWidget* parent = nullptr);
    ~UpdaterDetails() override;

    QWidget* ChecksDisabledNotice() const { return m_disabledNotice; }
    QWidget* UpdateSection() const { return m_section; }
    QWidget* AvailablePanel() const { return m_availablePanel; }
    QWidget* NoUpdatePanel() const { return m_noUpdatePanel; }
    QPushButton* CheckButton() const { return m_check; }
    QPushButton* InstallButton() const { return m_install; }
    QPushButton* DownloadPageButton() const { return m_downloadPage; }
    ProgressRing* CheckRing() const { return m_checkRing; }
    ProgressRing* InstallRing() const { return m_installRing; }
    QLabel* UpToDateText() const { return m_upToDate; }
    QWidget* ErrorPanel() const { return m_errorPanel; }
    QLabel* ErrorText() const { return m_errorText; }

    void Check();
    void Install();
    void OpenDownloadPage();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    std::shared_ptr<UpdaterViewModel> m_vm;
    std::shared_ptr<IPolicySettingsService> m_policies;
    std::shared_ptr<IVanrikWebLauncher> m_launcher;
    std::shared_ptr<IMessageBoxService> m_messages;
    bool m_loaded = false;
    bool m_availableAtLoad = false;
    ScopedConnection m_changed;

    QWidget* m_disabledNotice;
    QWidget* m_section;
    QWidget* m_availablePanel;
    QWidget* m_noUpdatePanel;
    QPushButton* m_check;
    QPushButton* m_install;
    QPushButton* m_downloadPage;
    ProgressRing* m_checkRing;
    ProgressRing* m_installRing;
    QLabel* m_upToDate;
    QWidget* m_errorPanel;
    QLabel* m_errorText;
};

} // namespace vanrik

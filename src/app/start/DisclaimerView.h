#pragma once

#include "app/navigation/IWindowAwarePage.h"
#include "app/navigation/Page.h"
#include "data/service/OpenProjectMessage.h"

#include <QCoroTask>
#include <optional>

class QPushButton;

namespace vanrik {

class IAppSettings;
class IClock;
class IMessageBoxService;

// The disclaimer before a project opens, valid for a day once accepted. Accepting opens the pending project;
// declining goes back and stores nothing. Without a pending project (among the about pages) it shows the text
// alone.
class DisclaimerView : public Page, public IWindowAwarePage
{
    Q_OBJECT
public:
    explicit DisclaimerView(QWidget* parent = nullptr);

    VanrikWindow* CurrentWindow() const override { return m_window; }
    void SetCurrentWindow(VanrikWindow* window) override { m_window = window; }
    bool ShowButtons() const { return m_showButtons; }
    const std::optional<OpenProjectMessage>& PendingMessage() const { return m_message; }
    QPushButton* AcceptButton() const { return m_accept; }
    QPushButton* DeclineButton() const { return m_decline; }

    QCoro::Task<void> Accept();
    void Decline();
    // The online help with the disclaimer's attribution; none without a configured web address.
    QUrl HelpUrl() const;

protected:
    void OnNavigatedTo(const NavigationEventArgs& e) override;

private:
    std::shared_ptr<IAppSettings> m_settings;
    std::shared_ptr<IMessageBoxService> m_messages;
    std::shared_ptr<IClock> m_clock;
    std::optional<OpenProjectMessage> m_message;
    VanrikWindow* m_window = nullptr;
    bool m_showButtons = false;
    QWidget* m_buttons;
    QPushButton* m_accept;
    QPushButton* m_decline;
};

} // namespace vanrik

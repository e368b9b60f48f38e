#pragma once

#include "app/navigation/Page.h"

#include <functional>

class QPushButton;
class QTextEdit;

namespace vanrik {

class IAppSettings;

// The first-run disclaimer: accepted once per installed version before the program can be used; declining ends
// the program. Without a continuation (among the about pages) it shows the text alone.
class AcceptFirstRunDisclaimer : public Page
{
    Q_OBJECT
public:
    explicit AcceptFirstRunDisclaimer(QWidget* parent = nullptr);

    bool ShowButtons() const { return m_showButtons; }
    QPushButton* AcceptButton() const { return m_accept; }
    QPushButton* DeclineButton() const { return m_decline; }
    QTextEdit* TextView() const { return m_text; }

    void Accept();
    void Decline();

protected:
    void OnNavigatedTo(const NavigationEventArgs& e) override;

private:
    void setShowButtons(bool show);

    std::shared_ptr<IAppSettings> m_settings;
    std::function<void()> m_continuation;
    bool m_showButtons = false;
    QTextEdit* m_text;
    QWidget* m_buttons;
    QPushButton* m_accept;
    QPushButton* m_decline;
};

} // namespace vanrik

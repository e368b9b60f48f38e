#pragma once

#include "app/navigation/IWindowAwarePage.h"
#include "app/navigation/Page.h"
#include "utility/NText.h"

class QLabel;
class QPushButton;

namespace vanrik {

class AnimatedVisualPlayer;

// The page a finished export or import shows: a short text, a burst of confetti over it, and the button that closes
// the window. Given the file an export wrote, it offers to open it. It is told its window, so the button can close a
// window of its own as well as a pop-up.
class ExportSuccess : public Page, public IWindowAwarePage
{
    Q_OBJECT
public:
    explicit ExportSuccess(QWidget* parent = nullptr);

    VanrikWindow* CurrentWindow() const override { return m_currentWindow; }
    void SetCurrentWindow(VanrikWindow* window) override { m_currentWindow = window; }

    QLabel* Text() const { return m_text; }
    QPushButton* CloseButton() const { return m_close; }
    // Shown while the result is a file that exists.
    QPushButton* OpenFileButton() const { return m_open; }
    // Says so when the file could not be opened.
    QLabel* OpenFailedText() const { return m_openFailed; }
    AnimatedVisualPlayer* Celebration() const { return m_confetti; }
    const NText& ResultFile() const { return m_result; }
    void OpenResult();

protected:
    void OnNavigatedTo(const NavigationEventArgs& e) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_text;
    QPushButton* m_open;
    QLabel* m_openFailed;
    QPushButton* m_close;
    AnimatedVisualPlayer* m_confetti;
    NText m_result;
    VanrikWindow* m_currentWindow = nullptr;
};

} // namespace vanrik

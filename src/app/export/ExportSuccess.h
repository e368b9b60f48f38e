#pragma once

#include "app/navigation/IWindowAwarePage.h"
#include "app/navigation/Page.h"

class QLabel;
class QPushButton;

namespace vanrik {

// The page a finished export or import shows: a short text and the button that closes the window. It is told its
// window, so the button can close a window of its own as well as a pop-up.
class ExportSuccess : public Page, public IWindowAwarePage
{
    Q_OBJECT
public:
    explicit ExportSuccess(QWidget* parent = nullptr);

    VanrikWindow* CurrentWindow() const override { return m_currentWindow; }
    void SetCurrentWindow(VanrikWindow* window) override { m_currentWindow = window; }

    QLabel* Text() const { return m_text; }
    QPushButton* CloseButton() const { return m_close; }

private:
    QLabel* m_text;
    QPushButton* m_close;
    VanrikWindow* m_currentWindow = nullptr;
};

} // namespace vanrik

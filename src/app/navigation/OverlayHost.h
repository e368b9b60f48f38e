#pragma once

#include "app/services/IOverlayHost.h"

#include <QPointer>
#include <QWidget>

namespace vanrik {

// The open project's pop-up host: the project page hands it the panel over which pop-ups appear.
class OverlayHost final : public IOverlayHost
{
public:
    void SetPanel(QWidget* panel) { m_panel = panel; }
    QWidget* Panel() const { return m_panel; }

    std::shared_ptr<IProgressBar> CreateProgressBar() override;
    // Without a panel the pop-up is not shown; the caller still gets a handle that does nothing.
    std::shared_ptr<IModalPopup> AddFixedSizeOverlay(std::shared_ptr<IProgressBar> content, const QString& title) override;
    void RemoveAllOverlays() override;

private:
    QPointer<QWidget> m_panel;
};

} // namespace vanrik

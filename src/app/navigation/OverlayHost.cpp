#include "app/navigation/OverlayHost.h"

#include "app/controls/VanrikProgressBar.h"
#include "app/navigation/ModalPopupWindow.h"
#include "app/navigation/OverlayHelper.h"

namespace vanrik {

namespace {
// A pop-up handle that outlives the pop-up safely: the pop-up belongs to its panel.
class PopupHandle final : public IModalPopup
{
public:
    explicit PopupHandle(ModalPopupWindow* popup) : m_popup(popup) {}
    void SetDisableClosing(bool value) override
    {
        m_disableClosing = value;
        if (m_popup)
            m_popup->SetDisableClosing(value);
    }
    bool DisableClosing() const override { return m_popup ? m_popup->DisableClosing() : m_disableClosing; }

private:
    QPointer<ModalPopupWindow> m_popup;
    bool m_disableClosing = false;
};
// The open's handle on a progress bar. The widget belongs to its pop-up once shown (and goes with it);
// the handle then only forwards while the widget lives.
class ProgressBarHandle final : public IProgressBar
{
public:
    ProgressBarHandle() : m_widget(new VanrikProgressBar())
    {
        m_loaded = m_widget->Loaded.connect([this] { Loaded.emit(); });
    }
    ~ProgressBarHandle() override
    {
        m_loaded.disconnect();
        if (m_widget && !m_widget->parent())
            delete m_widget.data();
    }
    VanrikProgressBar* widget() const { return m_widget; }

    bool IsLoaded() const override { return m_widget && m_widget->IsLoaded(); }
    void SetBoosterMode(bool value) override
    {
        m_booster = value;
        if (m_widget)
            m_widget->SetBoosterMode(value);
    }
    bool BoosterMode() const override { return m_widget ? m_widget->BoosterMode() : m_booster; }
    void MakeOperationCancellable(std::weak_ptr<std::stop_source> source) override
    {
        if (m_widget)
            m_widget->MakeOperationCancellable(std::move(source));
    }
    void ClearCancellationSource() override
    {
        if (m_widget)
            m_widget->ClearCancellationSource();
    }
    void SetProgressIndicator(std::shared_ptr<ProgressReporter> progress) override
    {
        if (m_widget)
            m_widget->SetProgressIndicator(std::move(progress));
    }

private:
    QPointer<VanrikProgressBar> m_widget;
    ScopedConnection m_loaded;
    bool m_booster = false;
};
} // namespace

std::shared_ptr<IProgressBar> OverlayHost::CreateProgressBar()
{
    return std::make_shared<ProgressBarHandle>();
}

std::shared_ptr<IModalPopup> OverlayHost::AddFixedSizeOverlay(std::shared_ptr<IProgressBar> content, const QString& title)
{
    auto* handle = dynamic_cast<ProgressBarHandle*>(content.get());
    VanrikProgressBar* widget = handle ? handle->widget() : nullptr;
    if (!m_panel || !widget)
        return std::make_shared<PopupHandle>(nullptr);
    return std::make_shared<PopupHandle>(OverlayHelper::AddFixedSizeOverlay(widget, m_panel, title, false));
}

void OverlayHost::RemoveAllOverlays()
{
    OverlayHelper::RemoveAllOverlays(m_panel);
}

} // namespace vanrik

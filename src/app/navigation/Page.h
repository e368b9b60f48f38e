#pragma once

#include "app/navigation/NavigationCacheMode.h"
#include "app/navigation/NavigationEventArgs.h"

#include <QWidget>

namespace vanrik {

class Frame;

// A page shown in a frame. The frame makes it, hands it the navigation (mode and parameter record),
// shows it and then raises Loaded; when the frame moves on, the page is navigated from, Unloaded and
// deleted. Going back makes a new page with the same record. A page whose cache mode is Required is kept
// instead and shown again, as it was, on every later navigation to its type in that frame.
class Page : public QWidget
{
    Q_OBJECT
public:
    explicit Page(QWidget* parent = nullptr);
    ~Page() override;

    // The frame that shows the page; null before the first navigation to it.
    vanrik::Frame* Frame() const { return m_frame; }
    bool IsLoaded() const { return m_loaded; }
    vanrik::NavigationCacheMode NavigationCacheMode() const { return m_cacheMode; }
    void SetNavigationCacheMode(vanrik::NavigationCacheMode mode) { m_cacheMode = mode; }

Q_SIGNALS:
    void Loaded();
    void Unloaded();

protected:
    // A failure here fails the navigation; the frame keeps its previous page.
    virtual void OnNavigatedTo(const NavigationEventArgs& e);
    virtual void OnNavigatedFrom(const NavigationEventArgs& e);
    // Kept with the back-stack entry when the page is left; the page made on the way back receives it
    // as NavigationEventArgs::PageState.
    virtual std::any SaveState() const;

private:
    friend class vanrik::Frame;
    void setFrame(vanrik::Frame* frame) { m_frame = frame; }
    void raiseLoaded();
    void raiseUnloaded();

    vanrik::Frame* m_frame = nullptr;
    bool m_loaded = false;
    vanrik::NavigationCacheMode m_cacheMode = vanrik::NavigationCacheMode::Disabled;
};

} // namespace vanrik

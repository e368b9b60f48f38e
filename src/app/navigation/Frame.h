#pragma once

#include "app/navigation/NavigationEventArgs.h"
#include "app/navigation/NavigationFailedEventArgs.h"
#include "app/navigation/NavigationOptions.h"
#include "app/navigation/PageStackEntry.h"
#include "utility/Signal.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <any>
#include <map>
#include <optional>
#include <typeindex>

class QStackedLayout;

namespace vanrik {

class Page;
class VanrikWindow;

// Shows one page at a time and keeps the pages to go back to. Every navigation makes a new page; the
// page left behind is deleted once its events have run, unless its cache mode asks the frame to keep it for
// the next navigation to its type.
class Frame : public QWidget
{
    Q_OBJECT
public:
    explicit Frame(QWidget* parent = nullptr);
    ~Frame() override;

    // True when the new page is shown. A failure (the page cannot be made or refuses its parameter)
    // raises NavigationFailed and leaves the frame as it was; unless a handler marks it handled, the
    // failure is then raised out of this call.
    bool Navigate(const PageType& type, std::any parameter = {}, std::optional<NavigationOptions> options = std::nullopt);
    bool CanGoBack() const { return !m_backStack.isEmpty(); }
    // Makes the last back-stack page anew with mode Back and its parameter record.
    bool GoBack();

    Page* Content() const;
    PageType CurrentSourcePageType() const { return m_current.SourcePageType; }
    // The parameter the current page was navigated to with.
    const std::any& CurrentParameter() const { return m_current.Parameter; }
    // The window whose content this frame is: each page the frame makes is told so before it is navigated to
    // (a page's title code runs there and needs to know its window).
    void SetHostWindow(VanrikWindow* window) { m_hostWindow = window; }
    VanrikWindow* HostWindow() const { return m_hostWindow; }
    // Callers may edit the back stack (remove the first-run pages, for example).
    QList<PageStackEntry>& BackStack() { return m_backStack; }
    qsizetype BackStackDepth() const { return m_backStack.size(); }

    // Raised before a navigation starts.
    Signal<const PageStackEntry&> Navigating;
    // Raised once the new page is shown, before it is Loaded.
    Signal<const NavigationEventArgs&> Navigated;
    Signal<NavigationFailedEventArgs&> NavigationFailed;

private:
    bool navigate(const PageStackEntry& target, NavigationMode mode, bool recordCurrent);

    QStackedLayout* m_layout;
    QPointer<Page> m_page;
    PageStackEntry m_current;
    QList<PageStackEntry> m_backStack;
    VanrikWindow* m_hostWindow = nullptr;
    // Pages kept by their cache mode while another page is shown, one per type.
    std::map<std::type_index, QPointer<Page>> m_cached;
};

} // namespace vanrik

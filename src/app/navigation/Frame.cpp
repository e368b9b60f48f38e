#include "app/navigation/Frame.h"

#include "app/navigation/IWindowAwarePage.h"
#include "app/navigation/Page.h"
#include "utility/Errors.h"

#include <QStackedLayout>

namespace vanrik {

Frame::Frame(QWidget* parent) : QWidget(parent), m_layout(new QStackedLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
}

Frame::~Frame()
{
    if (m_page)
        m_page->raiseUnloaded();
}

Page* Frame::Content() const
{
    return m_page.data();
}

bool Frame::Navigate(const PageType& type, std::any parameter, std::optional<NavigationOptions> options)
{
    PageStackEntry target{type, std::move(parameter), NavigationTransition::Default, {}};
    if (options && options->TransitionInfoOverride)
        target.Transition = *options->TransitionInfoOverride;
    const bool record = !options || options->IsNavigationStackEnabled;
    return navigate(target, NavigationMode::New, record);
}

bool Frame::GoBack()
{
    if (m_backStack.isEmpty())
        return false;
    const PageStackEntry target = m_backStack.takeLast();
    if (navigate(target, NavigationMode::Back, false))
        return true;
    m_backStack.append(target);
    return false;
}

bool Frame::navigate(const PageStackEntry& target, NavigationMode mode, bool recordCurrent)
{
    Navigating(target);

    NavigationEventArgs to{mode, target.SourcePageType, target.Parameter, target.Transition, nullptr,
                           mode == NavigationMode::Back ? target.PageState : std::any()};
    Page* page = nullptr;
    QPointer<Page> cached;
    if (const auto kept = m_cached.find(target.SourcePageType.Type); kept != m_cached.end()) {
        cached = kept->second;
        m_cached.erase(kept);
    }
    try {
        if (!target.SourcePageType.IsValid())
            throw ArgumentNullError(QStringLiteral("sourcePageType"));
        page = cached ? cached.data() : target.SourcePageType.Create();
        page->setFrame(this);
        if (auto* aware = dynamic_cast<IWindowAwarePage*>(page); aware && m_hostWindow)
            aware->SetCurrentWindow(m_hostWindow);
        to.Content = page;
        page->OnNavigatedTo(to);
    } catch (...) {
        if (cached)
            m_cached[target.SourcePageType.Type] = cached;
        else
            delete page;
        NavigationFailedEventArgs failed{target.SourcePageType, std::current_exception(), false};
        NavigationFailed(failed);
        if (!failed.Handled)
            std::rethrow_exception(failed.Exception);
        return false;
    }

    QPointer<Page> old = m_page;
    if (old) {
        NavigationEventArgs from{mode, target.SourcePageType, target.Parameter, target.Transition, old.data(), {}};
        old->OnNavigatedFrom(from);
        if (recordCurrent && mode == NavigationMode::New) {
            m_current.PageState = old->SaveState();
            m_backStack.append(m_current);
        }
    }

    const std::type_index oldType = m_current.SourcePageType.Type;
    m_current = target;
    m_page = page;
    m_layout->addWidget(page);
    m_layout->setCurrentWidget(page);
    if (old && old != page) {
        m_layout->removeWidget(old);
        old->hide();
        old->raiseUnloaded();
        if (old->NavigationCacheMode() == NavigationCacheMode::Required) {
            m_cached[oldType] = old;
        } else {
            // The old page may be the sender of the event that led here; it goes once that returns.
            old->deleteLater();
        }
    }

    Navigated(to);
    if (m_page == page)
        page->raiseLoaded();
    return true;
}

} // namespace vanrik

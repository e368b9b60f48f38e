#include "app/navigation/NavigationPage.h"

#include "app/AppServices.h"
#include "app/navigation/Frame.h"
#include "app/navigation/FrameExtensions.h"
#include "app/navigation/ModalPopupWindow.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/PageParameterHelpers.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"

#include <QListWidget>

namespace vanrik {

NavigationPage::NavigationPage(QString title, QWidget* parent) : Page(parent), m_title(std::move(title))
{
    m_messageBoxService = AppServices::Get<IMessageBoxService>();
    connect(this, &Page::Loaded, this, [this] {
        if (m_messageBoxService)
            fireAndForget(m_messageBoxService->RegisterWindow(WindowId(), this));
    });
    connect(this, &Page::Unloaded, this, [this] {
        if (m_messageBoxService)
            m_messageBoxService->UnregisterWindow(WindowId());
    });
}

NavigationPage::~NavigationPage() = default;

void NavigationPage::OnNavigatedTo(const NavigationEventArgs& e)
{
    m_lastNavigation = e;
    m_navigatedTo = true;
    Page::OnNavigatedTo(e);
}

void NavigationPage::NavigationViewLoaded()
{
    if (!m_navMenu)
        throw InvalidOperationError(QStringLiteral("TheNavMenu was not set"));
    ModalPopupWindow::SetTitle(this, m_title);
    QString tag;
    if (m_navigatedTo && m_lastNavigation.Mode == NavigationMode::Back) {
        // The selection stays what it was when the page was left.
        if (const auto* kept = std::any_cast<QString>(&m_lastNavigation.PageState))
            selectTag(*kept);
        return;
    }
    if (IsInitialSubPageSet(tag) && selectTag(tag))
        return;
    if (m_navMenu->count() > 0)
        m_navMenu->setCurrentRow(0);
}

bool NavigationPage::selectTag(const QString& tag)
{
    int selected = -1;
    for (int i = 0; i < m_pages.size() && i < m_navMenu->count(); ++i) {
        if (m_pages[i].first == tag)
            selected = i;
    }
    if (selected < 0)
        return false;
    m_navMenu->setCurrentRow(selected);
    return true;
}

std::any NavigationPage::SaveState() const
{
    const QListWidgetItem* item = m_navMenu ? m_navMenu->currentItem() : nullptr;
    if (!item)
        return {};
    return item->data(Qt::UserRole).toString();
}

void NavigationPage::NavViewSelectionChanged()
{
    if (!m_navMenu)
        return;
    const QListWidgetItem* item = m_navMenu->currentItem();
    if (!item)
        return;
    NavViewNavigate(item->data(Qt::UserRole).toString(), NavigationTransition::Entrance);
}

void NavigationPage::NavViewNavigate(const QString& tag, NavigationTransition transition)
{
    if (!m_contentFrame)
        throw InvalidOperationError(QStringLiteral("Frame not set in child class!"));
    const auto it = std::find_if(m_pages.cbegin(), m_pages.cend(), [&](const auto& p) { return p.first == tag; });
    if (it == m_pages.cend() || m_contentFrame->CurrentSourcePageType() == it->second)
        return;
    // The sub-page receives this page's own parameter.
    FrameExtensions::NavigateWithParameter(m_contentFrame, it->second, m_lastNavigation.Parameter, transition);
}

bool NavigationPage::PageAlreadyShowing(const std::any& parameter) const
{
    const NText tag = PageParameterHelpers::InitialSubPageOf(parameter);
    if (!tag || !m_contentFrame)
        return false;
    const auto it = std::find_if(m_pages.cbegin(), m_pages.cend(), [&](const auto& p) { return p.first == *tag; });
    // A tag that names no sub-page is not showing.
    if (it == m_pages.cend())
        return false;
    return m_contentFrame->Content() && m_contentFrame->CurrentSourcePageType() == it->second;
}

bool NavigationPage::IsInitialSubPageSet(QString& tag) const
{
    if (m_initialSubPageOverride) {
        tag = *m_initialSubPageOverride;
        return true;
    }
    if (const NText fromParameter = PageParameterHelpers::InitialSubPageOf(m_lastNavigation.Parameter)) {
        tag = *fromParameter;
        return true;
    }
    return false;
}

} // namespace vanrik

#include "app/comments/AllCommentsPage.h"

#include "app/navigation/NavigationEventArgs.h"
#include "data/service/AllCommentsPageParameter.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/PageParameterHelpers.h"
#include "utility/FireAndForget.h"

#include <QVBoxLayout>

namespace vanrik {

AllCommentsPage::AllCommentsPage(QWidget* parent) : AllCommentsPage(CommentsList::Services::FromApp(), parent) {}

AllCommentsPage::AllCommentsPage(CommentsList::Services services, QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("AllCommentsPage"));
    services.windowId = kWindowId;
    m_messages = services.messages;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new CommentsList(std::move(services), this);
    m_list->SetIsJumpButtonVisible(true);
    layout->addWidget(m_list);
    connect(this, &Page::Loaded, this, [this] {
        if (m_messages && !m_registered) {
            m_registered = true;
            fireAndForget(m_messages->RegisterWindow(kWindowId, this));
        }
    });
    connect(this, &Page::Unloaded, this, [this] {
        if (m_messages && m_registered) {
            m_registered = false;
            m_messages->UnregisterWindow(kWindowId);
        }
    });
}

AllCommentsPage::~AllCommentsPage()
{
    if (m_messages && m_registered)
        m_messages->UnregisterWindow(kWindowId);
}

void AllCommentsPage::SetScrollToCommentId(NText value)
{
    if (value == m_scrollToCommentId)
        return;
    m_scrollToCommentId = std::move(value);
    PropertyChanged.emit(QString::fromLatin1(ScrollToCommentIdProperty));
}

void AllCommentsPage::SetPrepopulateLocation(std::optional<PlanLocation> value)
{
    if (value == m_prepopulateLocation)
        return;
    m_prepopulateLocation = std::move(value);
    PropertyChanged.emit(QString::fromLatin1(PrepopulateLocationProperty));
}

void AllCommentsPage::OnNavigatedTo(const NavigationEventArgs& e)
{
    std::optional<AllCommentsPageParameter> parameter;
    if (PageParameterHelpers::IsExpectedPageParameters(e.Parameter, parameter)) {
        if (const auto* location = std::any_cast<PlanLocation>(&parameter->PrepopulateLocation))
            SetPrepopulateLocation(*location);
        if (parameter->ScrollToCommentId)
            SetScrollToCommentId(parameter->ScrollToCommentId);
    }
    Page::OnNavigatedTo(e);
    // The list takes the two values once, before it is shown and loads.
    m_list->SetPrepopulateLocation(m_prepopulateLocation);
    m_list->SetScrollToCommentId(m_scrollToCommentId.value_or(QString()));
}

} // namespace vanrik

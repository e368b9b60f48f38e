#include "app/properties/PlanFlagPropertiesWindow.h"

#include "app/AppServices.h"
#include "app/comments/CommentsList.h"
#include "app/properties/PrimaryPictureLabel.h"
#include "app/properties/ImagesList.h"
#include "app/navigation/ModalPopupWindow.h"
#include "data/model/PlanFlag.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/PageParameterHelpers.h"
#include "data/service/PlanFlagPropertiesWindowParameter.h"
#include "data/viewmodel/properties/PlanFlagPropertiesViewModel.h"
#include "utility/FireAndForget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vanrik {

PlanFlagPropertiesWindow::PlanFlagPropertiesWindow(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("PlanFlagPropertiesWindow"));
    m_messages = AppServices::Get<IMessageBoxService>();
    m_projectInfo = AppServices::Get<IProjectInfo>();
    m_vm = AppServices::Require<PlanFlagPropertiesViewModel>();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    m_titleText = new QLabel(this);
    m_titleText->setObjectName(QStringLiteral("TitleText"));
    QFont bold = m_titleText->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    m_titleText->setFont(bold);
    layout->addWidget(m_titleText);
    m_primaryImage = new PrimaryPictureLabel(QSize(320, 200), this);
    m_primaryImage->setObjectName(QStringLiteral("PrimaryImage"));
    m_primaryImage->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_primaryImage);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("Tabs"));
    m_comments = new CommentsList(m_tabs);
    // The heading above names the flag; the list's own title would only say "for the flag:" again, and a flag
    // has no name of its own to follow the colon.
    m_comments->SetOverrideShowTitleBar(false);
    m_images = new ImagesList(m_tabs);
    m_tabs->addTab(m_comments, qtTrId("PlanFlagPropertiesWindow_TabComments"));
    m_tabs->addTab(m_images, qtTrId("PlanFlagPropertiesWindow_TabImages"));
    layout->addWidget(m_tabs, 1);
    auto* bottom = new QHBoxLayout();
    bottom->addStretch(1);
    auto* close = new QPushButton(qtTrId("PlanFlagPropertiesWindow_Close"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    connect(close, &QPushButton::clicked, this, [this] { ModalPopupWindow::GoBackOrClose(this); });
    bottom->addWidget(close);
    layout->addLayout(bottom);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (!m_refreshing && index >= 0)
            m_vm->setSelectedTabIndex(index);
    });
    m_connections.emplace_back(m_vm->PropertyChanged.connect([this](const QString&) { refresh(); }));
    connect(this, &Page::Loaded, this, [this] { fireAndForget(onLoaded()); });
    connect(this, &Page::Unloaded, this, [this] { onUnloaded(); });
    SetTitle();
    refresh();
}

PlanFlagPropertiesWindow::~PlanFlagPropertiesWindow()
{
    onUnloaded();
}

VanrikWindowId PlanFlagPropertiesWindow::WindowIdOf(const PlanFlag* flag)
{
    return VanrikWindowId{kWindowIdBase, flag && flag->PlanFlagId() ? *flag->PlanFlagId() : 0};
}

void PlanFlagPropertiesWindow::OnNavigatedTo(const NavigationEventArgs& e)
{
    std::optional<PlanFlagPropertiesWindowParameter> parameter;
    if (PageParameterHelpers::IsExpectedPageParameters(e.Parameter, parameter)) {
        if (parameter->Flag) {
            m_vm->setFlag(parameter->Flag);
            SetTitle();
            if (parameter->Flag->PlanFlagId())
                m_comments->SetWindowId(WindowIdOf(parameter->Flag.get()).Key());
            m_comments->SetFlag(parameter->Flag);
            m_images->SetTarget(parameter->Flag);
        }
        if (parameter->ScrollToCommentId && parameter->ScrollToCommentId != m_vm->ScrollToCommentId()) {
            m_vm->setScrollToCommentId(parameter->ScrollToCommentId);
            m_comments->SetScrollToCommentId(parameter->ScrollToCommentId);
        }
    }
    Page::OnNavigatedTo(e);
}

void PlanFlagPropertiesWindow::SetTitle()
{
    QString title = qtTrId("PlanFlagPropertiesWindow_Title");
    if (m_vm->Flag())
        title += QStringLiteral(" - ") + m_vm->Flag()->Name();
    m_title = title;
    m_titleText->setText(title);
    ModalPopupWindow::SetTitle(this, title);
}

void PlanFlagPropertiesWindow::refresh()
{
    const bool was = m_refreshing;
    m_refreshing = true;
    m_tabs->setCurrentIndex(m_vm->SelectedTabIndex());
    const bool show = m_vm->ShouldShowPlanFlagPrimaryImage();
    m_primaryImage->setVisible(show);
    if (show)
        m_primaryImage->SetPicture(m_vm->Flag()->PrimaryImage());
    m_refreshing = was;
}

QCoro::Task<void> PlanFlagPropertiesWindow::onLoaded()
{
    SetTitle();
    if (m_messages && m_vm->Flag() && m_vm->Flag()->PlanFlagId()) {
        m_registeredKey = WindowIdOf(m_vm->Flag().get()).Key();
        m_registered = true;
        auto messages = m_messages;
        auto registering = messages->RegisterWindow(m_registeredKey, this);
        co_await registering;
    }
}

void PlanFlagPropertiesWindow::onUnloaded()
{
    if (m_registered && m_messages) {
        m_messages->UnregisterWindow(m_registeredKey);
        m_registered = false;
    }
    m_connections.clear();
}

} // namespace vanrik

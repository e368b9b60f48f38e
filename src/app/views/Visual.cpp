#include "app/views/Visual.h"

#include "app/views/ProjectView.h"

#include "app/App.h"
#include "app/services/CategoryLogger.h"
#include "app/AppServices.h"
#include "app/windows/AuxWindowInstanceManager.h"
#include "app/windows/MainWindow.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "app/services/ProjectOpenService.h"
#include "app/views/BackstageContainer.h"
#include "app/views/Frame.h"
#include "app/views/MainMenu.h"
#include "app/views/ModalPopupWindow.h"
#include "app/views/OverlayHost.h"
#include "data/model/Floor.h"
#include "data/repositories/IFloorRepository.h"
#include "data/service/PageParameterHelpers.h"
#include "data/service/VisualPageParameter.h"
#include "data/viewmodel/VisualModel.h"
#include "app/controls/VanrikFontIcon.h"
#include "utility/FireAndForget.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace vanrik {

Visual::Visual(QWidget* parent)
    : Page(parent), m_heading(new QLabel(this)), m_details(new QLabel(this)), m_commandRow(new QWidget(this))
{
    setObjectName(QStringLiteral("Visual"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    // The project button (backstage) and the menu bar, once the project is open.
    auto* commands = new QHBoxLayout(m_commandRow);
    commands->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_commandRow);
    QFont font = m_heading->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    m_heading->setFont(font);
    m_heading->setObjectName(QStringLiteral("ProjectHeading"));
    m_details->setObjectName(QStringLiteral("ProjectDetails"));
    m_details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_heading);
    layout->addWidget(m_details);
    layout->addStretch(1);
    connect(this, &Page::Loaded, this, [this] {
        // The window is known from here on.
        ModalPopupWindow::SetTitle(this, QFileInfo(m_message.Path).fileName() + QStringLiteral(" - vanrik"));
        if (auto overlays = AppServices::Get<OverlayHost>())
            overlays->SetPanel(this);
        if (App* app = App::Current(); app && m_windows)
            m_windows->SetOwnerWindow(app->GetMainWindow());
        fireAndForget(open());
    });
}

Visual::~Visual()
{
    CleanupWindow();
}

void Visual::OnNavigatedTo(const NavigationEventArgs& e)
{
    m_windows = AppServices::Get<AuxWindowInstanceManager>();
    if (auto requests = AppServices::Get<IOpenDudazaWindowService>())
        m_openingWindow = requests->OpeningWindow.connect([this](const OpenWindowEventArgs& args) { onOpeningWindow(args); });
    std::optional<VisualPageParameter> parameter;
    if (PageParameterHelpers::IsExpectedPageParameters(e.Parameter, parameter))
        m_message = parameter->Message;
    m_heading->setText(QFileInfo(m_message.Path).completeBaseName());
}

void Visual::OnNavigatedFrom(const NavigationEventArgs& e)
{
    Page::OnNavigatedFrom(e);
    CleanupWindow();
}

void Visual::addCommands()
{
    if (m_menu)
        return;
    auto* project = new QToolButton(m_commandRow);
    project->setObjectName(QStringLiteral("BackstageButton"));
    project->setText(qtTrId("Visual_Project"));
    project->setIcon(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Glyph::Settings));
    project->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    project->setAutoRaise(true);
    connect(project, &QToolButton::clicked, this, [this] { ShowBackstage(); });
    m_menu = new vanrik::MainMenu(nullptr, m_commandRow);
    m_commandRow->layout()->addWidget(project);
    m_commandRow->layout()->addWidget(m_menu);
    static_cast<QHBoxLayout*>(m_commandRow->layout())->addStretch(1);
    // On a page already shown, added widgets would appear only at the next pass of the event loop.
    project->show();
    m_menu->show();

    m_backstage = new BackstageContainer(this);
    connect(m_backstage, &BackstageContainer::CloseProject, this, [this] {
        if (Frame() && Frame()->CanGoBack())
            Frame()->GoBack();
    });
    connect(m_backstage, &BackstageContainer::CloseApplication, this, [] {
        if (auto logger = AppServices::Get<CategoryLogger<Visual>>())
            logger->LogWarning(QStringLiteral("Closing application."));
        if (App* app = App::Current(); app && app->GetMainWindow())
            app->GetMainWindow()->close();
    });
}

void Visual::ShowBackstage()
{
    if (auto model = AppServices::Get<VisualModel>())
        model->SetShowBackstage(true);
}

void Visual::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_backstage) {
        if (auto model = AppServices::Get<VisualModel>(); model && model->ShowBackstage()) {
            model->SetShowBackstage(false);
            event->accept();
            return;
        }
    }
    Page::keyPressEvent(event);
}

void Visual::onOpeningWindow(const OpenWindowEventArgs& e)
{
    if (m_windows)
        m_windows->Open(e.Kind, e.Parameter, this);
}

void Visual::CleanupWindow()
{
    m_openingWindow.disconnect();
    if (auto windows = std::exchange(m_windows, nullptr))
        windows->CloseAll();
}

QCoro::Task<void> Visual::open()
{
    QPointer<Visual> self(this);
    auto service = AppServices::Require<ProjectOpenService>();
    // The open writes its outcome into the request, which must outlive it even if the page goes first.
    auto message = std::make_shared<OpenProjectMessage>(m_message);
    const DirectlyOpenProjectResult result = co_await service->OpenProject(*message);
    if (!self)
        co_return;
    m_message = *message;
    m_open = result.Success;
    if (result.Success) {
        QStringList floors;
        if (auto repository = AppServices::Get<IFloorRepository>()) {
            for (const auto& floor : repository->AllFloors())
                floors << floor->InternalName().value_or(QString());
        }
        m_details->setText(QStringLiteral("%1\n\n%2").arg(QDir::toNativeSeparators(m_message.Path), floors.join(u'\n')));
        addCommands();
        // Lay the longer text out now, not only at the next pass of the event loop.
        layout()->activate();
    } else if (Frame()->CanGoBack()) {
        ProjectView::ReportOpenOutcome(Frame(), m_message);
        Frame()->GoBack();
    }
    Q_EMIT OpenFinished(result.Success);
}

} // namespace vanrik

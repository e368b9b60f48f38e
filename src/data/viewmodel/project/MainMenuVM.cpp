#include "data/viewmodel/project/MainMenuVM.h"

#include "data/model/PlanElement.h"
#include "data/model/PlanFlag.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/IExplorerService.h"
#include "data/service/IImportExportComments.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/strings/Resources.h"
#include "data/viewmodel/canvas/IDrawingCanvasSettings.h"
#include "data/viewmodel/project/VisualModel.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/IClock.h"
#include "utility/ILogger.h"

#include <QSaveFile>

namespace vanrik {

namespace {
std::shared_ptr<PlanElement> asPlanElement(const std::shared_ptr<ISelectable>& item)
{
    return std::dynamic_pointer_cast<PlanElement>(item);
}

using Command = std::shared_ptr<ManualRelayCommand>;

// Created on the first read and kept; `run` starts the command's work.
const Command& lazy(Command& field, std::function<void(const QVariant&)> run, bool enabled = true)
{
    return ManualRelayCommand::CreateRelayCommand(field, std::move(run), enabled);
}
} // namespace

MainMenuVM::MainMenuVM(Services services) : m_s(std::move(services))
{
    if (!m_s.logger)
        m_s.logger = nullLogger();
    if (m_s.projectInfo) {
        m_connections.emplace_back(m_s.projectInfo->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(IProjectInfo::InViewerModeProperty)) {
                OnPropertyChanged(IsNotViewerAndNotInQuilletProperty);
            } else if (name == QLatin1String(IProjectInfo::InQuilletModeProperty)) {
                OnPropertyChanged(IsNotViewerAndNotInQuilletProperty);
                OnPropertyChanged(IsNotInQuilletModeProperty);
                OnPropertyChanged(CanExportCommentsProperty);
            }
        }));
    }
    if (m_s.selection) {
        m_connections.emplace_back(m_s.selection->SelectionChanged.connect(
            [this](const std::shared_ptr<ISelectable>&, const std::shared_ptr<ISelectable>&) { onSelectionChanged(); }));
    }
}

MainMenuVM::~MainMenuVM() = default;

bool MainMenuVM::InViewerMode() const
{
    return m_s.projectInfo && m_s.projectInfo->InViewerMode();
}

bool MainMenuVM::IsNotViewerAndNotInQuillet() const
{
    return !InViewerMode() && IsNotInQuilletMode();
}

bool MainMenuVM::IsNotInQuilletMode() const
{
    return !(m_s.projectInfo && m_s.projectInfo->InQuilletMode());
}

bool MainMenuVM::CanExportComments() const
{
    return m_s.comments && IsNotInQuilletMode();
}

void MainMenuVM::onSelectionChanged()
{
    if (m_openElementProperties)
        m_openElementProperties->setIsEnabled(PropertiesRule());
    // Their tests depend on the selection: the view asks again.
    if (m_moveToDrawer)
        m_moveToDrawer->CanExecuteChanged.emit();
    if (m_deleteSomething)
        m_deleteSomething->CanExecuteChanged.emit();
}

bool MainMenuVM::PropertiesRule() const
{
    if (!m_s.selection)
        return false;
    return m_s.selection->IsPlanElementSelected() || m_s.selection->IsZoneSelected()
           || std::dynamic_pointer_cast<PlanFlag>(m_s.selection->SelectedElement()) != nullptr;
}

bool MainMenuVM::DeleteRule() const
{
    const auto s = m_s.selection ? m_s.selection->SelectedElement() : nullptr;
    if (!s)
        return false;
    if (asPlanElement(s) || std::dynamic_pointer_cast<Zone>(s) || std::dynamic_pointer_cast<VanrikSystem>(s))
        return true;
    // A plan flag that carries comments cannot be deleted from the menu.
    const auto flag = std::dynamic_pointer_cast<PlanFlag>(s);
    return flag && !flag->HasComments();
}

bool MainMenuVM::MoveRule() const
{
    return m_s.selection && asPlanElement(m_s.selection->SelectedElement()) != nullptr;
}

QCoro::Task<void> MainMenuVM::openList(qint32 tab)
{
    co_await m_s.windows->OpenListWindow(InViewerMode(), tab);
}

const Command& MainMenuVM::OpenSensorWindow()
{
    return lazy(m_openSensorWindow, [this](const QVariant&) { fireAndForget(openList(0)); });
}

const Command& MainMenuVM::OpenActuatorWindow()
{
    return lazy(m_openActuatorWindow, [this](const QVariant&) { fireAndForget(openList(1)); });
}

const Command& MainMenuVM::OpenFavoritesWindow()
{
    return lazy(m_openFavoritesWindow, [this](const QVariant&) { fireAndForget(openList(2)); });
}

const Command& MainMenuVM::OpenZoneList()
{
    return lazy(m_openZoneList, [this](const QVariant&) { fireAndForget(openList(3)); });
}

const Command& MainMenuVM::ExportAsPDF()
{
    return lazy(m_exportAsPdf,
                [this](const QVariant&) { fireAndForget(m_s.windows->OpenExportPage(QStringLiteral("pdf"), std::nullopt)); });
}

const Command& MainMenuVM::OpenExportWindow()
{
    return lazy(m_openExportWindow, [this](const QVariant& parameter) {
        const NText option = parameter.typeId() == QMetaType::QString ? NText(parameter.toString()) : std::nullopt;
        fireAndForget(m_s.windows->OpenExportPage(QStringLiteral("matrix"), option));
    });
}

const Command& MainMenuVM::OpenTestDataGenerator()
{
    return lazy(m_openTestDataGenerator, [this](const QVariant&) { fireAndForget(m_s.windows->OpenTestDataGenerator()); });
}

const Command& MainMenuVM::OpenImportWindow()
{
    return lazy(m_openImportWindow, [this](const QVariant&) { fireAndForget(m_s.windows->OpenImportPage()); });
}

const Command& MainMenuVM::OpenDocuGen()
{
    return lazy(m_openDocuGen, [this](const QVariant&) { fireAndForget(m_s.windows->OpenDocumentationPage()); });
}

const Command& MainMenuVM::OpenImportComments()
{
    return lazy(m_openImportComments, [this](const QVariant&) {
        m_s.logger->LogDebug(QStringLiteral("OpenImportComments Command"));
        fireAndForget(m_s.windows->OpenCommentsImport());
    });
}

const Command& MainMenuVM::OpenElementProperties()
{
    return lazy(m_openElementProperties, [this](const QVariant&) { fireAndForget(OpenElementPropertiesAsync()); },
                PropertiesRule());
}

const Command& MainMenuVM::AddZoneCommand()
{
    return lazy(m_addZone, [this](const QVariant&) { AddZone(); });
}

const Command& MainMenuVM::MoveToDrawerCommand()
{
    if (!m_moveToDrawer) {
        m_moveToDrawer = std::make_shared<ManualRelayCommand>(
            [this](const QVariant& p) { MoveToDrawer(VisualModel::ParameterItem(p)); },
            ManualRelayCommand::CanExecutePredicate([this](const QVariant&) { return MoveRule(); }));
    }
    return m_moveToDrawer;
}

const Command& MainMenuVM::DeleteSomething()
{
    if (!m_deleteSomething) {
        m_deleteSomething = std::make_shared<ManualRelayCommand>(
            [this](const QVariant&) { fireAndForget(DeleteSomethingInternal()); },
            ManualRelayCommand::CanExecutePredicate([this](const QVariant&) { return DeleteRule(); }));
    }
    return m_deleteSomething;
}

QCoro::Task<void> MainMenuVM::OpenElementPropertiesAsync()
{
    const auto s = m_s.selection ? m_s.selection->SelectedElement() : nullptr;
    if (auto zone = std::dynamic_pointer_cast<Zone>(s))
        co_await m_s.windows->OpenZonePropertiesPage(zone, std::nullopt, nullptr);
    else if (auto element = asPlanElement(s))
        co_await m_s.windows->OpenElementPropertiesPage(element, std::nullopt, nullptr);
    else if (auto flag = std::dynamic_pointer_cast<PlanFlag>(s))
        co_await m_s.windows->OpenFlagPropertiesPage(flag, nullptr);
}

QCoro::Task<void> MainMenuVM::DeleteSomethingInternal()
{
    if (InViewerMode())
        co_return;
    const auto s = m_s.selection ? m_s.selection->SelectedElement() : nullptr;
    if (auto element = asPlanElement(s))
        co_await m_s.model->DeletePlanElementInternal(element);
    else if (auto zone = std::dynamic_pointer_cast<Zone>(s))
        co_await m_s.model->DeleteZoneInternal(zone, false);
    else if (auto system = std::dynamic_pointer_cast<VanrikSystem>(s))
        co_await m_s.model->DeleteSystemInternal(system);
    else if (auto flag = std::dynamic_pointer_cast<PlanFlag>(s))
        co_await m_s.model->DeleteFlagInternal(flag);
    else
        throw InvalidOperationError(QStringLiteral("Element can't be deleted."));
}

void MainMenuVM::MoveToDrawer(const std::shared_ptr<ISelectable>& parameter)
{
    auto element = asPlanElement(parameter);
    if (!element && m_s.selection)
        element = asPlanElement(m_s.selection->SelectedElement());
    if (!element)
        return;
    m_s.floors->MoveElementToDrawer(element, m_s.zones.get());
}

void MainMenuVM::AddZone()
{
    if (InViewerMode() || !m_s.model)
        return;
    const ViewInputState state = m_s.model->InputState();
    if (state == ViewInputState::AddingZone || state == ViewInputState::AddingZoneCorners) {
        m_s.model->SetInputState(ViewInputState::Normal);
        return;
    }
    m_s.model->SetInputState(ViewInputState::AddingZone);
    if (m_s.selection)
        m_s.selection->SetSelectedElement(nullptr);
}

QCoro::Task<void> MainMenuVM::OpenFloorEditing()
{
    if (InViewerMode())
        co_return;
    co_await m_s.windows->OpenFloorEditing(QStringLiteral("floor"));
}

void MainMenuVM::ToggleConnecting()
{
    if (!m_s.model)
        return;
    if (m_s.model->InputState() == ViewInputState::ConnectingElements) {
        m_s.model->SetInputState(ViewInputState::Normal);
        m_s.model->SetSidebarHidden(false);
    } else {
        m_s.model->SetInputState(ViewInputState::ConnectingElements);
        m_s.model->SetSidebarHidden(true);
    }
}

QCoro::Task<void> MainMenuVM::OpenCreateElementTypePage()
{
    co_await m_s.windows->OpenCreateElementTypePage(nullptr);
}

QCoro::Task<void> MainMenuVM::OpenGalleryPage()
{
    co_await m_s.windows->OpenGalleryWindow(0, nullptr, nullptr);
}

void MainMenuVM::FocusSearch()
{
    if (m_s.model)
        m_s.model->SetShowFindbar(!m_s.model->ShowFindbar());
}

QCoro::Task<void> MainMenuVM::OpenCommentsPage()
{
    co_await m_s.windows->OpenAllCommentsPage(nullptr, {});
}

QCoro::Task<void> MainMenuVM::WriteCommentsFile(QIODevice& device, QString path)
{
    if (!m_s.comments)
        throw InvalidOperationError(QStringLiteral("The comments exchange is not available."));
    co_await m_s.comments->SaveFile(device);
    // The file is in its place before the folder is offered.
    if (auto* file = qobject_cast<QSaveFile*>(&device); file && !file->commit())
        throw IOError(file->errorString());
    if (!m_s.messages)
        co_return;
    const MessageBoxResult answer = co_await m_s.messages->ShowOkCancel(
        Resources::Text(u"MainMenuVM_CommentFileSaved"), Resources::Text(u"MainMenuVM_SuccessTitle"),
        Resources::Text(u"MainMenuVM_OpenFolder"), Resources::Text(u"MainMenuVM_Close"));
    if (answer == MessageBoxResult::OK && m_s.explorer)
        co_await m_s.explorer->OpenFolder(path);
}

bool MainMenuVM::CommentsKeyIsSet() const
{
    return m_s.comments && m_s.comments->KeyIsSet();
}

QString MainMenuVM::SuggestedCommentsFileName() const
{
    const QDateTime now = m_s.clock ? m_s.clock->now().toQDateTime() : QDateTime::currentDateTime();
    return now.toString(QStringLiteral("dd-MM-yyyy HH-mm"));
}

} // namespace vanrik

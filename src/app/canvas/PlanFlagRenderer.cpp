#include "app/canvas/PlanFlagRenderer.h"

#include "app/canvas/CanvasLayers.h"
#include "app/canvas/NoBindingCanvas.h"
#include "data/model/Floor.h"
#include "data/model/PlanFlag.h"
#include "data/repositories/IPlanFlagRepository.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/settings/IAppSettings.h"
#include "data/viewmodel/canvas/IDrawingCanvasSettings.h"
#include "data/viewmodel/project/VisualModel.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/ILogger.h"

#include <QElapsedTimer>
#include <QGraphicsSceneMouseEvent>

#include <algorithm>

namespace vanrik {

namespace {

constexpr const char* kShowedFlagDraggableTip = "ShowedFlagDraggableTip";

} // namespace

PlanFlagRenderer::PlanFlagRenderer(PlanFlagRendererServices services) : m_s(std::move(services))
{
    if (m_s.canvasSettings)
        m_connections.emplace_back(m_s.canvasSettings->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(IDrawingCanvasSettings::ShowFlagsOnPlanProperty)
                || name == QLatin1String(IDrawingCanvasSettings::ShowResolvedFlagsOnPlanProperty))
                fireAndForget(RepaintFlags());
        }));
    if (m_s.selection)
        m_connections.emplace_back(m_s.selection->PropertyChanged.connect([this](const QString& name) {
            if (name != QLatin1String(IVanrikSelectionService::SelectedElementProperty))
                return;
            const auto selected = m_s.selection->SelectedElement();
            for (auto& [flag, control] : m_controls)
                if (control)
                    control->SetIsSelected(selected && selected == flag);
        }));
    if (m_s.flags) {
        m_connections.emplace_back(m_s.flags->FlagAddedOrRemoved.connect([this](const IPlanFlagRepository::FlagChange& change) {
            for (const auto& flag : change.oldItems)
                removeFlag(flag);
            if (!m_model || !m_model->SelectedFloor())
                return;
            for (const auto& flag : change.newItems)
                if (flag && onSelectedFloor(*flag) && ShouldShowFlag(*flag)) {
                    paintFlag(flag, m_model->SelectedFloor());
                    showDraggableTip(flag);
                }
        }));
        m_connections.emplace_back(m_s.flags->OnFlagChanged.connect([this](const PlanFlagChangedEventArgs& e) {
            if (!e.Flag || !m_model || !m_model->SelectedFloor() || !onSelectedFloor(*e.Flag))
                return;
            // A refused move sets the flag back to where the file holds it.
            if (e.PropertyName == QLatin1String(PlanFlag::StoragePositionProperty)) {
                if (auto* control = GetControlForFlag(e.Flag); control && !m_drag.IsGrabbed()) {
                    const auto floor = m_model->SelectedFloor();
                    control->SetPosition(floor->StorageToCanvasMatrix().Transform(e.Flag->GetPosition(floor.get())));
                    control->UpdatePosition();
                }
                return;
            }
            if (e.PropertyName != QLatin1String(PlanFlag::AllCommentsResolvedProperty))
                return;
            const bool painted = GetControlForFlag(e.Flag) != nullptr;
            const bool shown = ShouldShowFlag(*e.Flag);
            if (shown && !painted)
                paintFlag(e.Flag, m_model->SelectedFloor());
            else if (!shown && painted)
                removeFlag(e.Flag);
        }));
    }
}

PlanFlagRenderer::~PlanFlagRenderer() = default;

void PlanFlagRenderer::Dispose()
{
    m_connections.clear();
}

bool PlanFlagRenderer::ShouldShowFlag(const PlanFlag& flag) const
{
    if (!m_s.canvasSettings)
        return true;
    if (flag.AllCommentsResolved())
        return m_s.canvasSettings->ShowFlagsOnPlan() && m_s.canvasSettings->ShowResolvedFlagsOnPlan();
    return m_s.canvasSettings->ShowFlagsOnPlan();
}

bool PlanFlagRenderer::onSelectedFloor(const PlanFlag& flag) const
{
    return m_model && m_model->SelectedFloor() && flag.IsOnFloor(m_model->SelectedFloor().get());
}

PlanFlagControl* PlanFlagRenderer::GetControlForFlag(const std::shared_ptr<PlanFlag>& flag) const
{
    const auto it = m_controls.find(flag);
    return it == m_controls.end() ? nullptr : it->second.data();
}

std::vector<PlanFlagControl*> PlanFlagRenderer::Controls() const
{
    std::vector<PlanFlagControl*> controls;
    if (!m_container)
        return controls;
    for (QGraphicsItem* item : m_container->items(Qt::AscendingOrder))
        if (auto* c = dynamic_cast<PlanFlagControl*>(item))
            controls.push_back(c);
    return controls;
}

QCoro::Task<void> PlanFlagRenderer::RepaintFlags()
{
    auto locking = m_repaintLock.LockAsync();
    auto lock = co_await locking;
    if (!m_model)
        co_return;
    QElapsedTimer timer;
    timer.start();
    clearFlags();
    const auto floor = m_model->SelectedFloor();
    if (m_s.canvasSettings && m_s.canvasSettings->ShowFlagsOnPlan() && floor) {
        for (const auto& flag : m_s.flags->GetFlagsOnFloor(floor.get()))
            if (ShouldShowFlag(*flag))
                paintFlag(flag, floor);
        if (m_s.logger)
            m_s.logger->LogDebug(QStringLiteral("RepaintFlags took {Time}ms"), {qint64(timer.elapsed())});
    }
}

void PlanFlagRenderer::paintFlag(const std::shared_ptr<PlanFlag>& flag, const std::shared_ptr<Floor>& floor)
{
    if (!m_container)
        throw InvalidOperationError(QStringLiteral("Container not set"));
    PlanFlagControlServices cs{m_s.comments, m_s.canvasSettings, m_s.flags, m_s.projectInfo, m_s.attachments, m_s.windows};
    auto* control = new PlanFlagControl(std::move(cs));
    control->SetPlanFlag(flag);
    control->SetIsSelected(m_s.selection && m_s.selection->SelectedElement() == flag);
    control->PointerPressed = [this, control](QGraphicsSceneMouseEvent* e) { onPressed(control, e); };
    control->PointerMoved = [this, control](QGraphicsSceneMouseEvent* e) { onMoved(control, e); };
    control->PointerReleased = [this, control](QGraphicsSceneMouseEvent* e) { onReleased(control, e); };
    control->DoubleTapped = [this, control](QGraphicsSceneMouseEvent* e) {
        auto* c = control;
        if (!c->PlanFlag())
            return;
        e->accept();
        if (m_s.windows)
            fireAndForget(m_s.windows->OpenFlagPropertiesPage(c->PlanFlag(), nullptr));
    };
    if (auto old = GetControlForFlag(flag))
        old->Release();
    m_controls[flag] = control;
    control->SetPosition(floor->StorageToCanvasMatrix().Transform(flag->GetPosition(floor.get())));
    control->UpdatePosition();
    control->setZValue(CanvasLayers::kFlags);
    m_container->addItem(control);
}

void PlanFlagRenderer::removeFlag(const std::shared_ptr<PlanFlag>& flag)
{
    const auto it = m_controls.find(flag);
    if (it == m_controls.end())
        return;
    if (!m_container)
        throw InvalidOperationError(QStringLiteral("Container not set"));
    if (it->second)
        it->second->Release();
    m_controls.erase(it);
}

void PlanFlagRenderer::clearFlags()
{
    if (!m_container)
        throw InvalidOperationError(QStringLiteral("Container not set"));
    for (PlanFlagControl* c : Controls())
        c->Release();
    m_controls.clear();
}

void PlanFlagRenderer::showDraggableTip(const std::shared_ptr<PlanFlag>& flag)
{
    if (!m_s.settings || m_s.settings->Get<bool>(QString::fromLatin1(kShowedFlagDraggableTip), false))
        return;
    auto* control = GetControlForFlag(flag);
    if (!control)
        return;
    control->OpenTeachingTip();
    m_s.settings->Set<bool>(QString::fromLatin1(kShowedFlagDraggableTip), true);
    m_s.settings->Save();
}

void PlanFlagRenderer::onPressed(PlanFlagControl* control, QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_model || m_model->InputState() != ViewInputState::Normal
        || !m_model->SelectedFloor())
        return;
    auto flag = control->PlanFlag();
    const bool viewer = m_s.projectInfo && m_s.projectInfo->InViewerMode();
    m_drag.Drop();
    // A flag with comments is pinned to its place.
    if (!viewer && flag && !flag->HasComments())
        m_drag.Grab(QVector2D(event->pos()));
    if (m_s.selection)
        m_s.selection->SetSelectedElement(flag);
    event->accept();
}

void PlanFlagRenderer::onMoved(PlanFlagControl* control, QGraphicsSceneMouseEvent* event)
{
    if (!m_drag.IsGrabbed() || !m_model || (m_s.projectInfo && m_s.projectInfo->InViewerMode()))
        return;
    if (!control->scene())
        throw InvalidOperationError(QStringLiteral("Parent must be FrameworkElement"));
    event->accept();
    const auto centre = m_drag.Follow(*event, m_model->PaperCanvasSize());
    if (!centre)
        return;
    control->SetPosition(*centre);
    control->UpdatePosition();
}

void PlanFlagRenderer::onReleased(PlanFlagControl* control, QGraphicsSceneMouseEvent* event)
{
    if (!m_drag.IsGrabbed())
        return;
    event->accept();
    // A click leaves the flag where it is: storing its start again would round it through the floor's matrix
    // and its inverse and write the file for nothing.
    const auto end = m_drag.Release();
    auto flag = control->PlanFlag();
    if (!flag || !end || !m_model || !m_model->SelectedFloor())
        return;
    const auto floor = m_model->SelectedFloor();
    flag->setFloor(floor);
    flag->setStoragePosition(floor->ScreenToStorage(*end));
    fireAndForget(m_s.flags->UpdatePlanFlag(flag));
}

} // namespace vanrik

#include "app/canvas/PlanElementRenderer.h"
#include "app/canvas/PlanElementSymbolLayer.h"

#include "app/canvas/ConnectedAdorner.h"
#include "app/canvas/AlarmStateConnector.h"
#include "app/controls/VanrikDragger.h"
#include "app/canvas/CanvasLayers.h"
#include "app/canvas/NoBindingCanvas.h"
#include "data/model/Actor.h"
#include "data/model/Comment.h"
#include "data/model/Floor.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/repositories/ICommentRepository.h"
#include "data/repositories/IElementRepository.h"
#include "data/service/IAlarmStateChooser.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/viewmodel/project/DragFromCanvasArgs.h"
#include "data/viewmodel/canvas/DrawingCanvasVM.h"
#include "data/viewmodel/canvas/IDrawingCanvasSettings.h"
#include "data/viewmodel/project/VisualModel.h"
#include "utility/Errors.h"
#include "utility/EventLoopTurn.h"
#include "utility/FireAndForget.h"
#include "utility/ILogger.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsSceneMouseEvent>
#include <QWidget>
#include <unordered_set>

#include <algorithm>

namespace vanrik {

namespace {

InvalidOperationError containerNotSet()
{
    return InvalidOperationError(QStringLiteral("Container not set"));
}

} // namespace

PlanElementRenderer::PlanElementRenderer(PlanElementServices services) : m_s(std::move(services))
{
    if (m_s.canvasSettings)
        m_settingsConnection = m_s.canvasSettings->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(IDrawingCanvasSettings::DisplayLabelProperty)) {
                if (!m_container)
                    return;
                const bool show = m_s.canvasSettings->DisplayLabel();
                for (PlanElementControl* c : Controls())
                    c->SetShowLabel(show);
            } else if (name == QLatin1String(IDrawingCanvasSettings::ShowActuatorsOnPlanProperty)
                       || name == QLatin1String(IDrawingCanvasSettings::ShowSensorsOnPlanProperty)) {
                fireAndForget(RepaintElements());
            }
        });
}

PlanElementRenderer::~PlanElementRenderer() = default;

void PlanElementRenderer::Dispose()
{
    m_settingsConnection.disconnect();
}

bool PlanElementRenderer::inViewerMode() const
{
    return m_s.projectInfo && m_s.projectInfo->InViewerMode();
}

bool PlanElementRenderer::isShownKind(const PlanElement& element) const
{
    if (!m_s.canvasSettings)
        return true;
    if (dynamic_cast<const Actor*>(&element))
        return m_s.canvasSettings->ShowActuatorsOnPlan();
    if (dynamic_cast<const Sensor*>(&element))
        return m_s.canvasSettings->ShowSensorsOnPlan();
    return true;
}

QVector2D PlanElementRenderer::canvasPosition(const PlanElement& element, const Floor& floor) const
{
    return floor.StorageToCanvasMatrix().Transform(element.GetPosition(&floor));
}

std::vector<PlanElementControl*> PlanElementRenderer::Controls() const
{
    std::vector<PlanElementControl*> controls;
    if (!m_container)
        return controls;
    for (QGraphicsItem* item : m_container->items(Qt::AscendingOrder))
        if (auto* c = dynamic_cast<PlanElementControl*>(item))
            controls.push_back(c);
    return controls;
}

PlanElementControl* PlanElementRenderer::ControlFor(const std::shared_ptr<PlanElement>& element) const
{
    const auto it = m_controls.find(element);
    return it == m_controls.end() ? nullptr : it->second.data();
}

QCoro::Task<void> PlanElementRenderer::RepaintElements()
{
    auto locking = m_repaintLock.LockAsync();
    auto lock = co_await locking;
    QElapsedTimer total;
    total.start();
    QElapsedTimer phase;
    phase.start();
    if (!m_model)
        co_return;
    m_model->SetRepaintCounter(m_model->RepaintCounter() + 1);

    if (m_container)
        for (PlanElementControl* c : Controls())
            c->Release();
    m_controls.clear();
    m_marked.clear();

    if (auto floor = m_model->SelectedFloor()) {
        if (m_s.logger)
            m_s.logger->LogDebug(QStringLiteral("RepaintElements(\"Clear\") took {Time}ms"), {qint64(phase.elapsed())});
        phase.restart();
        // One read of the project's comments for the floor: a read for each symbol was half of a floor's repaint.
        std::unordered_map<qint64, std::vector<std::shared_ptr<Comment>>> comments;
        bool commentsRead = false;
        if (m_s.comments) {
            try {
                auto reading = m_s.comments->LoadAllComments();
                for (const auto& comment : co_await reading)
                    if (comment && comment->Type() == CommentType::Element)
                        comments[comment->ElementId()].push_back(comment);
                commentsRead = true;
            } catch (const std::exception&) {
                // Each symbol reads its own then.
            }
        }
        const auto probe = selectionProbe();
        std::vector<std::shared_ptr<Comment>> none;
        // A floor of a thousand symbols takes a while: the window answers between the turns they take.
        const std::weak_ptr<bool> alive = m_alive;
        EventLoopTurn turn;
        for (const auto& element : m_s.elements->GetElementsOnFloor(floor.get())) {
            std::vector<std::shared_ptr<Comment>>* own = nullptr;
            if (commentsRead) {
                const auto it = element->PlanElementId() ? comments.find(*element->PlanElementId()) : comments.end();
                own = it != comments.end() ? &it->second : &none;
            }
            paintElement(element, floor, probe, own);
            none.clear();
            if (turn.Due()) {
                co_await turn.IfDue();
                // Gone, or another floor shown meanwhile (its repaint waits for this one).
                if (!alive.lock() || !m_model || m_model->SelectedFloor() != floor)
                    co_return;
            }
        }
        if (m_s.logger)
            m_s.logger->LogDebug(QStringLiteral("RepaintElements(\"Painting\") took {Time}ms"), {qint64(phase.elapsed())});
    }
    if (m_s.logger)
        m_s.logger->LogDebug(QStringLiteral("RepaintElements took {Time}ms"), {qint64(total.elapsed())});
}

QCoro::Task<void> PlanElementRenderer::IncrementalAddElement(std::shared_ptr<PlanElement> element,
                                                             std::shared_ptr<Floor> floor)
{
    return IncrementalAddElements({std::move(element)}, std::move(floor));
}

QCoro::Task<void> PlanElementRenderer::IncrementalAddElements(std::vector<std::shared_ptr<PlanElement>> elements,
                                                              std::shared_ptr<Floor> floor)
{
    auto locking = m_repaintLock.LockAsync();
    auto lock = co_await locking;
    if (!floor)
        co_return;
    std::optional<std::optional<DrawingCanvasVM::EqualityProbe>> probe;
    for (const auto& element : elements) {
        if (!element || ControlFor(element))
            continue;
        // Made only when an element needs it: it reads every sensor of the project.
        if (!probe)
            probe = selectionProbe();
        paintElement(element, floor, *probe);
    }
}

std::optional<DrawingCanvasVM::EqualityProbe> PlanElementRenderer::selectionProbe() const
{
    auto selected = m_s.selection ? m_s.selection->SelectedPlanElement() : nullptr;
    if (!m_s.canvasVM || (!std::dynamic_pointer_cast<Sensor>(selected) && !std::dynamic_pointer_cast<Actor>(selected)))
        return std::nullopt;
    return m_s.canvasVM->MakeEqualityProbe(selected, m_s.elements->GetListOfSensors());
}

void PlanElementRenderer::paintElement(const std::shared_ptr<PlanElement>& element,
                                       const std::shared_ptr<Floor>& floor,
                                       const std::optional<DrawingCanvasVM::EqualityProbe>& probe,
                                       std::vector<std::shared_ptr<Comment>>* comments)
{
    if (!isShownKind(*element))
        return;
    if (!m_container)
        throw containerNotSet();
    auto selection = m_s.selection ? m_s.selection->SelectedElement() : nullptr;

    auto* control = new PlanElementControl(m_s, m_model);
    if (comments)
        control->SetKnownComments(std::move(*comments));
    control->SetPlanElement(element);
    control->SetIsHidden(m_s.canvasVM && m_s.canvasVM->HiddenPlanElements().contains(element));
    if (probe && m_s.canvasVM->ShouldSetIsSameProperty(element, *probe)) {
        control->SetIsSameShown(true);
        m_marked.emplace_back(control);
    }
    control->SetShowLabel(m_s.canvasSettings && m_s.canvasSettings->DisplayLabel());
    control->SetIsSelected(selection && selection == element);

    control->PointerPressed = [this, control](QGraphicsSceneMouseEvent* e) { onPressed(control, e); };
    control->PointerMoved = [this, control](QGraphicsSceneMouseEvent* e) { onMoved(control, e); };
    control->PointerReleased = [this, control](QGraphicsSceneMouseEvent* e) { onReleased(control, e); };
    control->DoubleTapped = [this, control](QGraphicsSceneMouseEvent* e) { onDoubleTapped(control, e); };

    m_controls[element] = control;
    control->SetPosition(canvasPosition(*element, *floor));
    control->UpdatePosition();
    // Every symbol on one layer above the zones; among themselves the later one lies on top.
    control->setZValue(CanvasLayers::kElements);
    m_container->addItem(control);
    if (!m_symbols || m_symbols->scene() != m_container) {
        m_symbols = new PlanElementSymbolLayer();
        m_container->addItem(m_symbols);
    }
    control->SetSymbolLayer(m_symbols);
}

void PlanElementRenderer::RemoveElement(const std::shared_ptr<PlanElement>& element, bool skipRepaint)
{
    if (!m_container)
        throw containerNotSet();
    const auto it = m_controls.find(element);
    if (it != m_controls.end()) {
        if (it->second)
            it->second->Release();
        m_controls.erase(it);
        return;
    }
    if (skipRepaint)
        return;
    auto selected = m_s.selection ? m_s.selection->SelectedPlanElement() : nullptr;
    fireAndForget([](PlanElementRenderer* self, std::shared_ptr<PlanElement> selected) -> QCoro::Task<void> {
        auto repainting = self->RepaintElements();
        co_await repainting;
        self->AdornRelatedElements(selected);
    }(this, selected));
}

std::vector<PlanElementControl*> PlanElementRenderer::findControls(const std::shared_ptr<PlanElement>& element) const
{
    if (!element)
        return {};
    if (!m_container)
        throw containerNotSet();
    if (auto* c = ControlFor(element))
        return {c};
    if (m_s.logger)
        m_s.logger->LogInformation(QStringLiteral("There was a lookup cache miss, doing search now."));
    std::vector<PlanElementControl*> found;
    for (PlanElementControl* c : Controls())
        if (c->PlanElement() == element)
            found.push_back(c);
    return found;
}

void PlanElementRenderer::UpdateSelectionAdorner(const std::shared_ptr<ISelectable>& oldSelection,
                                                 const std::shared_ptr<ISelectable>& newSelection)
{
    if (oldSelection != newSelection)
        for (PlanElementControl* c : findControls(std::dynamic_pointer_cast<PlanElement>(oldSelection)))
            c->SetIsSelected(false);
    for (PlanElementControl* c : findControls(std::dynamic_pointer_cast<PlanElement>(newSelection)))
        c->SetIsSelected(true);
    AdornRelatedElements(std::dynamic_pointer_cast<PlanElement>(newSelection));
}

void PlanElementRenderer::AdornRelatedElements(const std::shared_ptr<PlanElement>& selection)
{
    if (!m_model)
        return;
    const auto floor = m_model->SelectedFloor();
    if (!floor)
        throw InvalidOperationError(QStringLiteral("No floor selected"));
    QElapsedTimer timer;
    timer.start();

    auto selectedSensor = std::dynamic_pointer_cast<Sensor>(selection);
    auto selectedActuator = std::dynamic_pointer_cast<Actor>(selection);
    // The selection's own side, once for the whole floor.
    std::optional<DrawingCanvasVM::EqualityProbe> probe;
    // Only an actuator's side needs every sensor; a sensor's is its own connections.
    if (m_s.canvasVM && (selectedSensor || selectedActuator))
        probe = m_s.canvasVM->MakeEqualityProbe(
            selection, selectedActuator ? m_s.elements->GetListOfSensors() : std::vector<std::shared_ptr<Sensor>>());

    // The marks the selection asks for, found from its connections; only elements that get a mark are looked at
    // beyond the likeness test.
    struct Mark
    {
        std::shared_ptr<PlanElement> element;
        std::vector<ConnectedAdorner::StatePair> pairs;
        bool same = false;
    };
    std::vector<Mark> marks;
    std::unordered_map<const PlanElement*, std::size_t> markOf;
    const auto mark = [&](const std::shared_ptr<PlanElement>& element) -> Mark& {
        const auto [it, added] = markOf.emplace(element.get(), marks.size());
        if (added)
            marks.push_back({element, {}, false});
        return marks[it->second];
    };
    const auto shownHere = [&](const PlanElement& element) { return element.IsOnFloor(floor.get()) && isShownKind(element); };
    const auto familyHead = [](const std::shared_ptr<PlanElement>& e) { return e->Parent() ? e->Parent() : e; };
    if (selectedSensor) {
        std::vector<std::shared_ptr<Sensor>> selectedStates;
        for (const auto& e : selectedSensor->SelfAndChildren())
            if (auto s = std::dynamic_pointer_cast<Sensor>(e))
                selectedStates.push_back(s);
        // The actuators the selection's alarm states trigger, each family once.
        std::vector<std::shared_ptr<Actor>> triggered;
        std::unordered_set<const PlanElement*> seen;
        for (const auto& s : selectedStates)
            for (const auto& related : s->RelatedElements().toVector())
                if (auto head = std::dynamic_pointer_cast<Actor>(familyHead(related)); head && seen.insert(head.get()).second)
                    triggered.push_back(head);
        for (const auto& actuator : triggered) {
            if (!shownHere(*actuator))
                continue;
            std::vector<ConnectedAdorner::StatePair> pairs;
            for (const auto& s : selectedStates)
                if (auto which = s->ConnectedToWhichChild(actuator))
                    pairs.emplace_back(s, which);
            if (!pairs.empty())
                mark(actuator).pairs = std::move(pairs);
        }
    } else if (selectedActuator && probe) {
        // The sensors whose alarm states trigger the selection or one of its children, each family once.
        std::vector<std::shared_ptr<Sensor>> triggering;
        std::unordered_set<const PlanElement*> seen;
        for (const auto& s : probe->sensorsAndChildren)
            if (s->ConnectedToWhichChild(selectedActuator))
                if (auto head = std::dynamic_pointer_cast<Sensor>(familyHead(s)); head && seen.insert(head.get()).second)
                    triggering.push_back(head);
        for (const auto& sensor : triggering) {
            if (!shownHere(*sensor))
                continue;
            std::vector<ConnectedAdorner::StatePair> pairs;
            for (const auto& e : sensor->SelfAndChildren())
                if (auto s = std::dynamic_pointer_cast<Sensor>(e))
                    if (auto which = s->ConnectedToWhichChild(selectedActuator))
                        pairs.emplace_back(s, which);
            if (!pairs.empty())
                mark(sensor).pairs = std::move(pairs);
        }
    }
    // Elements wired like the selection: only its own kind can be.
    if (probe && isShownKind(*selection)) {
        for (const auto& element : m_s.elements->GetElementsOnFloor(floor.get())) {
            const bool sameKind = selectedSensor ? dynamic_cast<const Sensor*>(element.get()) != nullptr
                                                 : dynamic_cast<const Actor*>(element.get()) != nullptr;
            if (sameKind && m_s.canvasVM->ShouldSetIsSameProperty(element, *probe))
                mark(element).same = true;
        }
    }

    // Only the symbols whose marks change are touched: those marked now, and those marked before and not now.
    std::vector<QPointer<PlanElementControl>> marked;
    std::unordered_set<const PlanElementControl*> markedNow;
    for (const auto& m : marks) {
        for (PlanElementControl* c : findControls(m.element)) {
            c->SetConnectedStates(m.pairs);
            c->SetIsSameShown(m.same);
            marked.emplace_back(c);
            markedNow.insert(c);
        }
    }
    for (const auto& c : m_marked) {
        if (c && !markedNow.contains(c.data())) {
            c->SetConnectedStates({});
            c->SetIsSameShown(false);
        }
    }
    m_marked = std::move(marked);
    if (m_s.logger)
        m_s.logger->LogDebug(QStringLiteral("AdornRelatedElements took {Time}ms"), {qint64(timer.elapsed())});
}

void PlanElementRenderer::onPressed(PlanElementControl* control, QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_model)
        return;
    auto element = control->PlanElement();
    if (!std::dynamic_pointer_cast<Sensor>(element) && !std::dynamic_pointer_cast<Actor>(element))
        element = nullptr;

    switch (m_model->InputState()) {
    case ViewInputState::Normal: {
        const auto floor = m_model->SelectedFloor();
        if (!floor)
            return;
        // A move cut short by a repaint must not carry over to this press.
        m_drag.Drop();
        if (!inViewerMode() && element)
            m_drag.Grab(QVector2D(event->pos()) - control->GetMiddle());
        if (m_s.selection)
            m_s.selection->SetSelectedElement(element);
        // Accepted: the symbol now holds the pointer until the release.
        event->accept();
        break;
    }
    case ViewInputState::ConnectingElements: {
        if (inViewerMode() || !element || !m_s.selection)
            return;
        const bool sensorToActuator = std::dynamic_pointer_cast<Actor>(element) && m_s.selection->IsSensorSelected();
        const bool actuatorToSensor = std::dynamic_pointer_cast<Sensor>(element) && m_s.selection->IsActorSelected();
        if (!sensorToActuator && !actuatorToSensor)
            return;
        event->accept();
        fireAndForget(
            AlarmStateConnector::Toggle(m_s.alarmStates, m_s.selection, QPointer<QObject>(control), element));
        break;
    }
    case ViewInputState::ConnectingToSystem: {
        if (inViewerMode() || !element || !m_s.selection || !m_s.selection->IsSystemSelected())
            return;
        auto system = m_s.selection->SelectedSystem();
        element->setMainSystem(element->MainSystem() == system ? nullptr : system);
        // Control keeps the mode, so several elements can be assigned one after the other.
        if (!(event->modifiers() & Qt::ControlModifier))
            m_model->SetInputState(ViewInputState::Normal);
        event->accept();
        break;
    }
    default:
        break;
    }
}

void PlanElementRenderer::onMoved(PlanElementControl* control, QGraphicsSceneMouseEvent* event)
{
    if (!m_s.canvasVM || !m_model || inViewerMode() || !m_drag.IsGrabbed())
        return;
    if (!control->scene())
        throw InvalidOperationError(QStringLiteral("Parent must bei FrameworkElement"));
    event->accept();
    const auto anchor = m_drag.Follow(*event, m_model->PaperCanvasSize());
    if (!anchor)
        return;
    control->SetPosition(*anchor);
    control->UpdatePosition();
}

void PlanElementRenderer::onReleased(PlanElementControl* control, QGraphicsSceneMouseEvent* event)
{
    if (!m_drag.IsGrabbed())
        return;
    event->accept();
    // A click leaves the element where it is: storing the start again would round it through the floor's
    // matrix and its inverse and write the file for nothing.
    const auto end = m_drag.Release();
    auto element = control->PlanElement();
    if (!end || !element
        || (!std::dynamic_pointer_cast<Sensor>(element) && !std::dynamic_pointer_cast<Actor>(element)))
        return;
    if (handedToDropTarget(element, *end, event->screenPos()))
        return;
    if (!m_s.canvasVM || !m_model || !m_model->SelectedFloor())
        return;
    const auto floor = m_model->SelectedFloor();
    element->SetPosition(floor, floor->ScreenToStorage(*end), m_s.zones.get());
}

bool PlanElementRenderer::handedToDropTarget(const std::shared_ptr<PlanElement>& element, const QVector2D& position,
                                             const QPoint& screenPos)
{
    if (!m_container)
        return false;
    QWidget* under = DropTargetAt ? DropTargetAt(screenPos) : QApplication::widgetAt(screenPos);
    QWidget* target = VanrikDragger::GetFirstDroppableParent(under);
    if (!target)
        return false;
    const auto command = VanrikDragger::GetVanrikDropCommand(target);
    if (!command)
        return false;
    DragFromCanvasArgs args{element, position, false};
    command(QVariant::fromValue(&args), target->mapFromGlobal(screenPos));
    return args.Handled;
}

void PlanElementRenderer::onDoubleTapped(PlanElementControl* control, QGraphicsSceneMouseEvent* event)
{
    auto element = control->PlanElement();
    if (!std::dynamic_pointer_cast<Sensor>(element) && !std::dynamic_pointer_cast<Actor>(element))
        return;
    event->accept();
    if (m_s.windows)
        fireAndForget(m_s.windows->OpenElementPropertiesPage(element, std::nullopt, nullptr));
}

} // namespace vanrik

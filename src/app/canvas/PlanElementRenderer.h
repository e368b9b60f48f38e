#pragma once

#include "app/canvas/PlanElementControl.h"
#include "app/canvas/PlanElementServices.h"
#include "app/canvas/PlanSymbolDrag.h"
#include "data/viewmodel/canvas/DrawingCanvasVM.h"
#include "utility/AsyncMutex.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <QPoint>
#include <QPointer>
#include <QVector2D>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QGraphicsSceneMouseEvent;
class QWidget;

namespace vanrik {

class Comment;
class Floor;
class ISelectable;
class NoBindingCanvas;
class PlanElement;
class PlanElementSymbolLayer;
class VisualModel;

// Keeps the sensors and actuators of the shown floor on the plan scene, one symbol each, with their display
// flags and the marks related to the selection, and turns pointer gestures on the symbols into edits: select
// and move (written to the project file on release, or handed to a drop target outside the plan), connect
// while connecting, assign to the selected system, open the properties on a double click.
class PlanElementRenderer
{
public:
    explicit PlanElementRenderer(PlanElementServices services);
    ~PlanElementRenderer();

    PlanElementRenderer(const PlanElementRenderer&) = delete;
    PlanElementRenderer& operator=(const PlanElementRenderer&) = delete;

    NoBindingCanvas* Container() const noexcept { return m_container; }
    void SetContainer(NoBindingCanvas* container) { m_container = container; }
    const std::shared_ptr<VisualModel>& Model() const noexcept { return m_model; }
    void SetModel(std::shared_ptr<VisualModel> model) { m_model = std::move(model); }

    // Where the widget under a screen point is found when a moved symbol is released; tests put their own.
    std::function<QWidget*(const QPoint& globalPos)> DropTargetAt;

    QCoro::Task<void> RepaintElements();
    QCoro::Task<void> IncrementalAddElement(std::shared_ptr<PlanElement> element, std::shared_ptr<Floor> floor);
    // New elements of the floor in one go: the selection's marks are worked out once for all of them.
    QCoro::Task<void> IncrementalAddElements(std::vector<std::shared_ptr<PlanElement>> elements,
                                             std::shared_ptr<Floor> floor);
    void RemoveElement(const std::shared_ptr<PlanElement>& element, bool skipRepaint);
    void UpdateSelectionAdorner(const std::shared_ptr<ISelectable>& oldSelection,
                                const std::shared_ptr<ISelectable>& newSelection);
    void AdornRelatedElements(const std::shared_ptr<PlanElement>& selection);

    // The symbol painted for the element, or none.
    PlanElementControl* ControlFor(const std::shared_ptr<PlanElement>& element) const;
    // Every element symbol on the scene.
    std::vector<PlanElementControl*> Controls() const;

    void Dispose();

private:
    // `comments` are the element's, when they were read for the whole floor; null lets the symbol read its own.
    void paintElement(const std::shared_ptr<PlanElement>& element, const std::shared_ptr<Floor>& floor,
                      const std::optional<DrawingCanvasVM::EqualityProbe>& probe,
                      std::vector<std::shared_ptr<Comment>>* comments = nullptr);
    std::optional<DrawingCanvasVM::EqualityProbe> selectionProbe() const;
    std::vector<PlanElementControl*> findControls(const std::shared_ptr<PlanElement>& element) const;
    bool isShownKind(const PlanElement& element) const;
    bool inViewerMode() const;
    QVector2D canvasPosition(const PlanElement& element, const Floor& floor) const;

    void onPressed(PlanElementControl* control, QGraphicsSceneMouseEvent* event);
    void onMoved(PlanElementControl* control, QGraphicsSceneMouseEvent* event);
    void onReleased(PlanElementControl* control, QGraphicsSceneMouseEvent* event);
    void onDoubleTapped(PlanElementControl* control, QGraphicsSceneMouseEvent* event);
    // Whether a drop target outside the plan took the element, dragged to `position` (canvas units).
    bool handedToDropTarget(const std::shared_ptr<PlanElement>& element, const QVector2D& position,
                            const QPoint& screenPos);

    PlanElementServices m_s;
    NoBindingCanvas* m_container = nullptr;
    // Paints the symbols of every control on the container; made with the first control.
    QPointer<PlanElementSymbolLayer> m_symbols;
    std::shared_ptr<VisualModel> m_model;
    std::unordered_map<std::shared_ptr<PlanElement>, QPointer<PlanElementControl>> m_controls;
    // The symbols showing a connection or likeness mark of the selection; the next selection clears only these.
    std::vector<QPointer<PlanElementControl>> m_marked;
    AsyncMutex m_repaintLock;
    // A repaint that lets the event loop take turns goes on only while the renderer lives.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    PlanSymbolDrag m_drag;
    ScopedConnection m_settingsConnection;
};

} // namespace vanrik

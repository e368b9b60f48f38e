#pragma once

#include "app/canvas/PlanFlagControl.h"
#include "app/canvas/PlanSymbolDrag.h"
#include "utility/AsyncMutex.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <QPointer>

#include <memory>
#include <unordered_map>
#include <vector>

class QGraphicsSceneMouseEvent;

namespace vanrik {

class DrawingCanvasVM;
class Floor;
class IAppSettings;
class ILogger;
class IVanrikSelectionService;
class NoBindingCanvas;
class PlanFlag;
class VisualModel;

// What the flag renderer works with, of one project window. App settings and logger may be none.
struct PlanFlagRendererServices
{
    std::shared_ptr<IPlanFlagRepository> flags;
    std::shared_ptr<IVanrikSelectionService> selection;
    std::shared_ptr<IDrawingCanvasSettings> canvasSettings;
    std::shared_ptr<IProjectInfo> projectInfo;
    std::shared_ptr<IOpenDudazaWindowService> windows;
    std::shared_ptr<IAppSettings> settings;
    std::shared_ptr<DrawingCanvasVM> canvasVM;
    std::shared_ptr<ICommentRepository> comments;
    std::shared_ptr<IAttachmentRepository> attachments;
    std::shared_ptr<ILogger> logger;
};

// Keeps one symbol per visible plan flag of the shown floor on the plan scene: follows the flag store, the
// selection and the display switches, lets a flag without comments be dragged (stored on release), opens a
// flag's properties on a double click and shows once per user that flags can be dragged.
class PlanFlagRenderer
{
public:
    explicit PlanFlagRenderer(PlanFlagRendererServices services);
    ~PlanFlagRenderer();

    PlanFlagRenderer(const PlanFlagRenderer&) = delete;
    PlanFlagRenderer& operator=(const PlanFlagRenderer&) = delete;

    NoBindingCanvas* Container() const noexcept { return m_container; }
    void SetContainer(NoBindingCanvas* container) { m_container = container; }
    const std::shared_ptr<VisualModel>& Model() const noexcept { return m_model; }
    void SetModel(std::shared_ptr<VisualModel> model) { m_model = std::move(model); }

    QCoro::Task<void> RepaintFlags();
    PlanFlagControl* GetControlForFlag(const std::shared_ptr<PlanFlag>& flag) const;
    std::vector<PlanFlagControl*> Controls() const;
    // Whether the display switches show the flag.
    bool ShouldShowFlag(const PlanFlag& flag) const;

    void Dispose();

private:
    void paintFlag(const std::shared_ptr<PlanFlag>& flag, const std::shared_ptr<Floor>& floor);
    void removeFlag(const std::shared_ptr<PlanFlag>& flag);
    void clearFlags();
    void showDraggableTip(const std::shared_ptr<PlanFlag>& flag);
    bool onSelectedFloor(const PlanFlag& flag) const;

    void onPressed(PlanFlagControl* control, QGraphicsSceneMouseEvent* event);
    void onMoved(PlanFlagControl* control, QGraphicsSceneMouseEvent* event);
    void onReleased(PlanFlagControl* control, QGraphicsSceneMouseEvent* event);

    PlanFlagRendererServices m_s;
    NoBindingCanvas* m_container = nullptr;
    std::shared_ptr<VisualModel> m_model;
    std::unordered_map<std::shared_ptr<PlanFlag>, QPointer<PlanFlagControl>> m_controls;
    AsyncMutex m_repaintLock;
    PlanSymbolDrag m_drag;
    std::vector<ScopedConnection> m_connections;
};

} // namespace vanrik

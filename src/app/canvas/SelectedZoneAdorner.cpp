#include "app/canvas/SelectedZoneAdorner.h"

#include "app/controls/VanrikFontIcon.h"
#include "app/canvas/CanvasLayers.h"
#include "app/canvas/DrawingCanvasView.h"
#include "app/canvas/ZonePolygonItem.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/viewmodel/project/VisualModel.h"
#include "utility/ConvexHull.h"
#include "utility/Errors.h"
#include "utility/PointCalculations.h"

#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPainter>
#include <algorithm>

namespace vanrik {

namespace {

const QColor kLight(245, 245, 245, 209);
const QColor kGreen(0, 128, 0);
const QColor kDarkGray(169, 169, 169);
constexpr qreal kMarkerZ = 2;
constexpr qreal kRingZ = 1;

QList<QVector2D> pointsOf(const QPolygonF& polygon)
{
    QList<QVector2D> points;
    points.reserve(polygon.size());
    for (const QPointF& p : polygon)
        points.append(QVector2D(p));
    return points;
}

} // namespace

// --- markers ---

SelectedZoneAdorner::Marker::Marker(SelectedZoneAdorner* owner, Kind kind, int index)
    : QGraphicsEllipseItem(owner)
    , m_owner(owner)
    , m_kind(kind)
    , m_index(index)
{
    setZValue(kMarkerZ);
    setBrush(kLight);
    setPen(QPen(kind == Corner ? kGreen : Qt::black, 1));
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(kind == Corner);
}

void SelectedZoneAdorner::Marker::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    QGraphicsEllipseItem::paint(painter, option, widget);
    if (m_kind != Add)
        return;
    // The plus sign, drawn in a 10 x 10 box scaled to the marker.
    const QRectF r = rect();
    const qreal u = r.width() / 10.0;
    painter->setPen(QPen(Qt::black, u));
    painter->drawLine(QPointF(r.left() + 2 * u, r.top() + 5 * u), QPointF(r.left() + 8 * u, r.top() + 5 * u));
    painter->drawLine(QPointF(r.left() + 5 * u, r.top() + 2 * u), QPointF(r.left() + 5 * u, r.top() + 8 * u));
}

void SelectedZoneAdorner::Marker::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->ignore();
    if (m_kind == Corner)
        m_owner->cornerPressed(this, event);
    else
        m_owner->addPressed(this, event);
}

void SelectedZoneAdorner::Marker::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    m_owner->cornerMoved(event);
}

void SelectedZoneAdorner::Marker::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // Not consumed: the canvas repaints the zones after every release on the plan.
    event->ignore();
    if (m_kind == Corner)
        m_owner->cornerReleased(event);
    DrawingCanvasView::PassReleaseOn(event);
}

void SelectedZoneAdorner::Marker::hoverEnterEvent(QGraphicsSceneHoverEvent*)
{
    m_owner->cornerEntered(this);
}

void SelectedZoneAdorner::Marker::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    m_owner->cornerLeft(this);
}

void SelectedZoneAdorner::Marker::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    event->ignore();
    if (m_kind == Corner)
        m_owner->cornerMenuRequested(this, event);
}

SelectedZoneAdorner::MoveHandle::MoveHandle(SelectedZoneAdorner* owner)
    : QGraphicsRectItem(0, 0, kHandleEdge, kHandleEdge, owner)
    , m_owner(owner)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setBrush(kLight);
    setPen(QPen(Qt::black, 1));
    setCursor(Qt::SizeAllCursor);
}

void SelectedZoneAdorner::MoveHandle::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(pen());
    painter->setBrush(brush());
    painter->drawRoundedRect(rect(), 4, 4);
    // Four arrow heads: the area moves in every direction.
    const QPointF c = rect().center();
    const qreal a = kHandleEdge * 0.35;
    painter->drawLine(c - QPointF(a, 0), c + QPointF(a, 0));
    painter->drawLine(c - QPointF(0, a), c + QPointF(0, a));
}

void SelectedZoneAdorner::MoveHandle::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->ignore();
    m_owner->handlePressed(event);
}

void SelectedZoneAdorner::MoveHandle::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    m_owner->handleMoved(event);
}

void SelectedZoneAdorner::MoveHandle::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    m_owner->handleReleased(event);
}

// --- the adorner ---

SelectedZoneAdorner::SelectedZoneAdorner(std::shared_ptr<VisualModel> model, ZonePolygonItem* targetPolygon, bool viewer)
    : m_model(std::move(model))
    , m_target(targetPolygon)
    , m_viewer(viewer)
{
    if (!m_target)
        throw InvalidOperationError(QStringLiteral("not correct VM"));
    m_area = m_target->ViewModel().ZoneArea;
    if (!m_area)
        throw InvalidOperationError(QStringLiteral("not correct VM"));
    setFlag(ItemHasNoContents);
    setZValue(CanvasLayers::kZoneAdorners);
    setPos(m_area->OriginX(), m_area->OriginY());
    m_handle = new MoveHandle(this);
    m_handle->setVisible(false);
    if (m_model) {
        m_connections.emplace_back(m_model->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(VisualModel::ScaleFactorProperty))
                ApplyScale(true);
        }));
    }
    m_connections.emplace_back(m_area->AreaChanged.connect([this] { UpdateLocation(); }));
    m_connections.emplace_back(m_area->PropertyChanged.connect([this](const QString& name) {
        if (name == ZoneArea::OriginProperty)
            setPos(m_area->OriginX(), m_area->OriginY());
    }));
}

SelectedZoneAdorner::~SelectedZoneAdorner()
{
    delete m_cornerMenu.data();
}

void SelectedZoneAdorner::Dispose()
{
    m_connections.clear();
}

void SelectedZoneAdorner::SetCorners(QList<QVector2D> corners)
{
    m_corners = std::move(corners);
    CalculateLengths(*m_corners);
}

void SelectedZoneAdorner::CalculateLengths(const QList<QVector2D>& corners)
{
    m_lengths.clear();
    const int n = int(corners.size());
    for (int i = 0; i + 1 < n; ++i)
        m_lengths.append((corners[i + 1] - corners[i]).length());
    if (n > 0)
        m_lengths.append((corners[0] - corners[n - 1]).length());
}

void SelectedZoneAdorner::setUIScale(float value)
{
    m_uiScale = value;
    m_handle->setTransform(QTransform::fromTranslate(TranslateMoveElement(), TranslateMoveElement()).scale(value, value));
}

void SelectedZoneAdorner::ApplyScale(bool update)
{
    if (!m_model)
        return;
    const float s = m_model->ScaleFactor();
    m_cornerSize = std::min(kMaxMarkerSize, std::max(kMinMarkerSize, kCornerBaseSize / s));
    m_addSize = std::min(kMaxMarkerSize, std::max(kMinMarkerSize, kAddBaseSize / s));
    setUIScale(m_cornerSize / kCornerBaseSize);
    if (m_corners)
        renderElement(update);
}

QList<std::pair<int, QVector2D>> SelectedZoneAdorner::DrawAddPointPoints(const QList<QVector2D>& corners, bool longOnly) const
{
    QList<std::pair<int, QVector2D>> points;
    const int n = int(corners.size());
    for (int i = 0; i < n; ++i) {
        if (longOnly && !(i < m_lengths.size() && m_lengths[i] > kShortEdge))
            continue;
        points.append({i, (corners[i] + corners[(i + 1) % n]) / 2.0f});
    }
    return points;
}

void SelectedZoneAdorner::placeCorner(Marker* marker, const QVector2D& centre)
{
    marker->setRect(0, 0, m_cornerSize, m_cornerSize);
    marker->setPen(QPen(kGreen, m_cornerSize / 16.0));
    marker->setPos(centre.toPointF() - QPointF(m_cornerSize / 2, m_cornerSize / 2));
}

void SelectedZoneAdorner::placeAdd(Marker* marker, const QVector2D& centre)
{
    marker->setRect(0, 0, m_addSize, m_addSize);
    marker->setPen(QPen(Qt::black, m_addSize / 10.0));
    marker->setPos(centre.toPointF() - QPointF(m_addSize / 2, m_addSize / 2));
}

void SelectedZoneAdorner::renderElement(bool update)
{
    if (!update) {
        for (auto& [i, marker] : m_cornerMarkers)
            delete marker;
        m_cornerMarkers.clear();
        for (auto& [i, marker] : m_addMarkers)
            delete marker;
        m_addMarkers.clear();
        delete m_closingRing;
        m_closingRing = nullptr;
    }
    const QList<QVector2D>& corners = *m_corners;
    if (!corners.isEmpty()) {
        for (int i = 0; i < corners.size(); ++i) {
            Marker* marker = update ? m_cornerMarkers.at(i) : (m_cornerMarkers[i] = new Marker(this, Marker::Corner, i));
            placeCorner(marker, corners[i]);
        }
        if (!m_viewer) {
            for (const auto& [edge, midpoint] : DrawAddPointPoints(corners, true)) {
                Marker* marker = nullptr;
                if (update) {
                    auto it = m_addMarkers.find(edge);
                    if (it == m_addMarkers.end())
                        continue;
                    marker = it->second;
                } else {
                    marker = m_addMarkers[edge] = new Marker(this, Marker::Add, edge);
                }
                placeAdd(marker, midpoint);
            }
        }
    }
    if (corners.size() < 3) {
        m_moveVisible = false;
    } else {
        UpdateLocation();
        m_moveVisible = !m_viewer;
    }
    m_handle->setVisible(m_moveVisible);
}

void SelectedZoneAdorner::UpdateLocation()
{
    if (!m_target)
        throw InvalidOperationError(QStringLiteral("TargetPolygon is null"));
    if (m_target->polygon().size() < 3) {
        m_isVisible = false;
        return;
    }
    m_isVisible = true;
    const QVector2D centre = PointCalculations::Center(ConvexHull::ComputeConvexHull(m_area->GetPoints()));
    m_moveAdorner = centre.toPointF();
    m_handle->setPos(m_moveAdorner);
}

int SelectedZoneAdorner::FindClosestCorner(const QVector2D& point, const QList<QVector2D>& corners)
{
    int best = 0;
    float bestDistance = 9999;
    for (int i = 0; i < corners.size(); ++i) {
        const float d = (corners[i] - point).length();
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void SelectedZoneAdorner::cornerPressed(Marker* marker, QGraphicsSceneMouseEvent* event)
{
    if (m_viewer || event->button() != Qt::LeftButton || !m_area || !m_corners || m_corners->isEmpty())
        return;
    // The marker's own corner, not the nearest one: two corners on one spot stay apart.
    const int index = marker->Index();
    // While corners are added, the first corner of a polygon that can close closes it: the canvas takes that
    // press. Any other corner is dragged, so that no corner is added on top of it.
    if (index == 0 && m_corners->size() > 2 && m_model && m_model->InputState() == ViewInputState::AddingZoneCorners)
        return;
    m_dragIndex = index;
    event->accept();
}

void SelectedZoneAdorner::cornerMoved(QGraphicsSceneMouseEvent* event)
{
    if (!m_dragIndex)
        return;
    if (!m_target)
        throw InvalidOperationError(QStringLiteral("TargetPolygon should not be null"));
    if (!m_corners)
        throw InvalidOperationError(QStringLiteral("theCorners should not be null"));
    const int index = *m_dragIndex;
    const QList<QVector2D>& corners = *m_corners;
    const int n = int(corners.size());
    const QPointF p = mapFromScene(event->scenePos());
    QPolygonF polygon = m_target->polygon();
    if (index < polygon.size())
        polygon[index] = p;
    m_target->setPolygon(polygon);
    if (auto it = m_cornerMarkers.find(index); it != m_cornerMarkers.end())
        it->second->setPos(p - QPointF(m_cornerSize / 2, m_cornerSize / 2));
    const int prev = ((index - 1) % n + n) % n;
    const int next = (index + 1) % n;
    const QVector2D v(p);
    if (auto it = m_addMarkers.find(prev); it != m_addMarkers.end())
        placeAdd(it->second, (v + corners[prev]) / 2.0f);
    if (auto it = m_addMarkers.find(index); it != m_addMarkers.end())
        placeAdd(it->second, (v + corners[next]) / 2.0f);
    UpdateLocation();
    event->accept();
}

void SelectedZoneAdorner::storePolygon()
{
    m_area->UpdatePoints(pointsOf(m_target->polygon()));
    if (!m_target->ViewModel().Zone)
        throw InvalidOperationError(QStringLiteral("not correct VM"));
    m_target->ViewModel().Zone->OnUpdateElements();
}

void SelectedZoneAdorner::cornerReleased(QGraphicsSceneMouseEvent*)
{
    if (!m_target)
        throw InvalidOperationError(QStringLiteral("TargetPolygon is null"));
    if (!m_dragIndex)
        return;
    m_dragIndex.reset();
    storePolygon();
}

void SelectedZoneAdorner::addPressed(Marker* marker, QGraphicsSceneMouseEvent* event)
{
    if (!m_corners || !m_area || event->button() != Qt::LeftButton)
        return;
    const int edge = marker->Index();
    QList<QVector2D> corners = m_area->GetPoints();
    if (edge >= corners.size())
        return;
    const QVector2D midpoint = (corners[edge] + corners[(edge + 1) % corners.size()]) / 2.0f;
    corners.insert(edge + 1, midpoint);
    m_area->UpdatePoints(corners);
    m_target->ViewModel().Zone->OnUpdateElements();
    event->accept();
}

void SelectedZoneAdorner::cornerEntered(Marker* marker)
{
    if (!m_corners || !m_model || m_model->InputState() != ViewInputState::AddingZoneCorners || m_corners->size() <= 2
        || marker->Index() != 0)
        return;
    if (!m_closingRing) {
        const qreal u = m_cornerSize / 16.0;
        const qreal d = m_cornerSize + 4 * u;
        m_closingRing = new QGraphicsEllipseItem(0, 0, d, d, this);
        m_closingRing->setBrush(kLight);
        m_closingRing->setPen(QPen(kGreen, u));
        m_closingRing->setZValue(kRingZ);
        m_closingRing->setAcceptedMouseButtons(Qt::NoButton);
        m_closingRing->setPos(m_corners->front().toPointF() - QPointF(m_cornerSize / 2 + 2 * u, m_cornerSize / 2 + 2 * u));
    }
    marker->setBrush(kDarkGray);
}

void SelectedZoneAdorner::cornerLeft(Marker* marker)
{
    marker->setBrush(kLight);
    delete m_closingRing;
    m_closingRing = nullptr;
}

void SelectedZoneAdorner::cornerMenuRequested(Marker* marker, QGraphicsSceneContextMenuEvent* event)
{
    // Nothing to edit in viewer mode.
    if (m_viewer || !m_corners)
        return;
    delete m_cornerMenu.data();
    m_cornerMenu = new QMenu();
    QAction* remove = m_cornerMenu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Delete),
                                              qtTrId("SelectedZoneAdorner_DeleteCorner"));
    remove->setObjectName(QStringLiteral("SelectedZoneAdorner_DeleteCorner"));
    remove->setEnabled(m_area->StoragePoints().size() > 3);
    const int index = marker->Index();
    QObject::connect(remove, &QAction::triggered, m_cornerMenu, [this, index] { DeleteCorner(index); });
    m_cornerMenu->popup(event->screenPos());
    event->accept();
}

void SelectedZoneAdorner::DeleteCorner(int index)
{
    if (!m_target)
        throw InvalidOperationError(QStringLiteral("TargetPolygon should not be null"));
    if (m_viewer)
        return;
    QPolygonF polygon = m_target->polygon();
    if (index < 0 || index >= polygon.size())
        return;
    polygon.remove(index);
    m_target->setPolygon(polygon);
    const QList<QVector2D> corners = pointsOf(polygon);
    m_area->UpdatePoints(corners);
    // Memberships follow the smaller polygon, as after a drag.
    m_target->ViewModel().Zone->OnUpdateElements();
    m_corners = corners;
    CalculateLengths(corners);
    ApplyScale(false);
}

void SelectedZoneAdorner::handlePressed(QGraphicsSceneMouseEvent* event)
{
    if (m_viewer || event->button() != Qt::LeftButton)
        return;
    m_grabPoint = m_target->mapFromScene(event->scenePos());
    event->accept();
}

void SelectedZoneAdorner::handleMoved(QGraphicsSceneMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_grabPoint)
        return;
    const QPointF p = event->scenePos();
    m_area->SetOrigin(QVector2D(p - *m_grabPoint));
    event->accept();
}

void SelectedZoneAdorner::handleReleased(QGraphicsSceneMouseEvent* event)
{
    if (!m_grabPoint)
        return;
    event->accept();
    const auto& zone = m_target->ViewModel().Zone;
    if (!zone)
        throw InvalidOperationError(QStringLiteral("not correct VM"));
    m_grabPoint.reset();
    // The origin changed in memory on every move; the file is written once, now.
    zone->NeedsSaving.emit();
    zone->OnUpdateElements();
}

} // namespace vanrik

#include "app/canvas/ZoneLabelAdorner.h"

#include "app/converters/VanrikColorToSolidColorBrush.h"
#include "app/canvas/CanvasLayers.h"
#include "app/canvas/DrawingCanvasView.h"
#include "app/canvas/ZonePolygonItem.h"
#include "data/model/Floor.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/viewmodel/canvas/IDrawingCanvasSettings.h"
#include "data/viewmodel/project/VisualModel.h"
#include "utility/ConvexHull.h"
#include "utility/Errors.h"
#include "utility/PointCalculations.h"

#include <QFontMetricsF>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPainter>

namespace vanrik {

namespace {

QFont labelFont()
{
    QFont font;
    font.setPixelSize(12);
    return font;
}

} // namespace

ZoneLabelAdorner::ZoneLabelAdorner(ZonePolygonItem* targetPolygon, std::shared_ptr<vanrik::Zone> zone,
                                   std::shared_ptr<ZoneArea> area, std::shared_ptr<IDrawingCanvasSettings> settings,
                                   std::shared_ptr<IVanrikSelectionService> selection,
                                   std::shared_ptr<IProjectInfo> projectInfo, std::shared_ptr<VisualModel> model)
    : m_target(targetPolygon)
    , m_zone(std::move(zone))
    , m_area(std::move(area))
    , m_settings(std::move(settings))
    , m_selection(std::move(selection))
    , m_projectInfo(std::move(projectInfo))
    , m_model(std::move(model))
{
    setZValue(CanvasLayers::kZoneAdorners);
    // The name stays as large on screen at every zoom: scaled with the plan it shrank to a few unreadable pixels.
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
    if (m_model) {
        m_connections.emplace_back(m_model->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(VisualModel::InputStateProperty))
                refresh();
            else if (name == QLatin1String(VisualModel::ScaleFactorProperty) && ShowLabel()
                     && !m_area->ManualZonePosition())
                UpdateLocation(); // its width in canvas units follows the zoom
        }));
    }
    if (m_selection) {
        m_connections.emplace_back(m_selection->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(IVanrikSelectionService::SelectedZoneProperty))
                update();
        }));
    }
    if (!m_target || !m_area || !m_zone)
        throw InvalidOperationError(QStringLiteral("not correct VM"));
    m_connections.emplace_back(m_area->AreaChanged.connect([this] { UpdateLocation(); }));
    m_connections.emplace_back(m_zone->PropertyChanged.connect([this](const QString& name) {
        if (name == vanrik::Zone::NameProperty) {
            // The label is as wide as the new name at once: re-centre it now.
            prepareGeometryChange();
            UpdateLocation();
        } else if (name == vanrik::Zone::ZoneColorProperty) {
            update();
        }
    }));
    m_connections.emplace_back(m_area->PropertyChanged.connect([this](const QString& name) {
        if (name == ZoneArea::LabelAlwaysHiddenProperty)
            refresh();
        else if (name == ZoneArea::OriginProperty || name == ZoneArea::ManualZonePositionProperty)
            UpdateLocation();
    }));
    if (m_settings) {
        m_connections.emplace_back(m_settings->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(IDrawingCanvasSettings::DisplayZoneLabelProperty))
                UpdateLocation();
        }));
    }
    UpdateLocation();
}

ZoneLabelAdorner::~ZoneLabelAdorner()
{
    delete m_menu.data();
}

void ZoneLabelAdorner::Dispose()
{
    m_connections.clear();
}

bool ZoneLabelAdorner::ShowLabel() const
{
    return m_isVisible && !m_area->LabelAlwaysHidden() && m_settings && m_settings->DisplayZoneLabel();
}

bool ZoneLabelAdorner::ShouldBeHitTestVisible() const
{
    return m_model && m_model->InputState() == ViewInputState::Normal;
}

QColor ZoneLabelAdorner::LabelBackground() const
{
    const int x = m_selection && m_selection->SelectedElement() == m_zone ? 209 : 255;
    return QColor(x, x, x, 209);
}

void ZoneLabelAdorner::refresh()
{
    setVisible(ShowLabel());
    // Outside the normal mode presses pass through the label to the plan.
    setAcceptedMouseButtons(ShouldBeHitTestVisible() ? Qt::LeftButton : Qt::NoButton);
    update();
}

QSizeF ZoneLabelAdorner::labelSize() const
{
    const QFontMetricsF metrics(labelFont());
    return QSizeF(metrics.horizontalAdvance(m_zone->Name()) + 2 * kPadding, metrics.height() + 2 * kPadding);
}

QRectF ZoneLabelAdorner::boundingRect() const
{
    return QRectF(QPointF(0, 0), labelSize());
}

void ZoneLabelAdorner::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF r = boundingRect().adjusted(0.5, 0.5, -0.5, -0.5);
    painter->setPen(QPen(VanrikColorToSolidColorBrushNoOpacity::StaticConvert(QVariant::fromValue(m_zone->ZoneColor()), false), 1));
    painter->setBrush(LabelBackground());
    painter->drawRoundedRect(r, 3, 3);
    painter->setFont(labelFont());
    painter->setPen(Qt::black);
    painter->drawText(r, Qt::AlignCenter, m_zone->Name());
}

void ZoneLabelAdorner::UpdateLocation()
{
    if (!m_target)
        throw InvalidOperationError(QStringLiteral("TargetPolygon is null"));
    if (m_target->polygon().size() < 3 || m_area->LabelAlwaysHidden()) {
        m_isVisible = false;
        refresh();
        return;
    }
    m_isVisible = true;
    if (const auto manual = m_area->ManualZonePosition()) {
        setPos(manual->toPointF());
    } else {
        // The label's width in canvas units at the current zoom.
        const double scale = m_model && m_model->ScaleFactor() > 0 ? m_model->ScaleFactor() : 1.0;
        const double w = labelSize().width() / scale;
        const QVector2D c = PointCalculations::Center(ConvexHull::ComputeConvexHull(m_area->GetPoints()));
        const QVector2D o = m_area->Origin();
        setPos(c.x() + o.x() - w / 2, c.y() + o.y() + kDrop);
    }
    refresh();
}

void ZoneLabelAdorner::selectZone()
{
    if (m_selection)
        m_selection->SetSelectedElement(m_zone);
}

void ZoneLabelAdorner::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (!ShouldBeHitTestVisible()) {
        event->ignore();
        return;
    }
    event->accept();
    if (m_projectInfo && m_projectInfo->InViewerMode()) {
        selectZone();
        return;
    }
    m_dragging = true;
    m_pressPoint = event->scenePos();
    // In canvas units: the label itself is drawn in screen pixels.
    m_grabOffset = pos() - event->scenePos();
}

void ZoneLabelAdorner::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_dragging)
        setPos(m_grabOffset + event->scenePos());
}

void ZoneLabelAdorner::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!ShouldBeHitTestVisible() || !m_dragging)
        return;
    m_dragging = false;
    // The plan repaints its zones after the release, so a moved label is drawn where it now lives.
    DrawingCanvasView::PassReleaseOn(event);
    const QPointF r = event->scenePos();
    if (QVector2D(r - m_pressPoint).length() < 2)
        selectZone();
    else
        m_area->SetManualZonePosition(QVector2D(r + m_grabOffset));
}

void ZoneLabelAdorner::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    if (!ShouldBeHitTestVisible()) {
        event->ignore();
        return;
    }
    if (m_projectInfo && m_projectInfo->InViewerMode()) {
        // The zone's own menu, without the label's editing entries.
        event->ignore();
        ContextRequested.emit(this, event);
        return;
    }
    delete m_menu.data();
    m_menu = new QMenu();
    QAction* automatic = m_menu->addAction(qtTrId("ZoneLabelAdorner_Position_automatically"));
    automatic->setObjectName(QStringLiteral("ZoneLabelAdorner_Position_automatically"));
    automatic->setEnabled(m_area->ManualZonePosition().has_value());
    std::weak_ptr<ZoneArea> area = m_area;
    QObject::connect(automatic, &QAction::triggered, m_menu, [area] {
        if (auto a = area.lock())
            a->SetManualZonePosition(std::nullopt);
    });
    QAction* hide = m_menu->addAction(qtTrId("ZoneLabelAdorner_Hide_Label"));
    hide->setObjectName(QStringLiteral("ZoneLabelAdorner_Hide_Label"));
    hide->setCheckable(true);
    hide->setChecked(m_area->LabelAlwaysHidden());
    QObject::connect(hide, &QAction::toggled, m_menu, [area](bool checked) {
        if (auto a = area.lock())
            a->SetLabelAlwaysHidden(checked);
    });
    m_menu->popup(event->screenPos());
    event->accept();
}

} // namespace vanrik

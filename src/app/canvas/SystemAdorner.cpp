#include "app/canvas/SystemAdorner.h"

#include "data/model/PlanElement.h"
#include "data/model/VanrikSystem.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikSelectionService.h"

#include <QPainter>

namespace vanrik {

SystemAdorner::SystemAdorner(std::shared_ptr<IVanrikSelectionService> selection,
                             std::shared_ptr<IProjectInfo> projectInfo, QGraphicsItem* parent)
    : m_host(parent), m_selection(std::move(selection)), m_projectInfo(std::move(projectInfo))
{
    setAcceptedMouseButtons(Qt::NoButton);
    setFlag(ItemStacksBehindParent);
    if (m_selection) {
        m_selectionConnection = m_selection->SelectionChanged.connect(
            [this](const std::shared_ptr<ISelectable>& now, const std::shared_ptr<ISelectable>&) {
                onSelectionChanged(now);
            });
        onSelectionChanged(m_selection->SelectedElement());
    }
}

SystemAdorner::~SystemAdorner() = default;

void SystemAdorner::Unload()
{
    m_selectionConnection.disconnect();
    m_elementConnection.disconnect();
    m_selectedConnection.disconnect();
}

void SystemAdorner::SetPlanElement(std::shared_ptr<vanrik::PlanElement> value)
{
    m_elementConnection.disconnect();
    m_element = std::move(value);
    if (m_element)
        m_elementConnection = m_element->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(PlanElement::MainSystemProperty))
                UpdateVisibility();
        });
    UpdateVisibility();
}

void SystemAdorner::onSelectionChanged(const std::shared_ptr<ISelectable>& now)
{
    m_selectedConnection.disconnect();
    if (auto system = std::dynamic_pointer_cast<VanrikSystem>(now))
        m_selectedConnection = system->Elements().CollectionChanged.connect(
            [this](const auto&) { UpdateVisibility(); });
    else if (auto element = std::dynamic_pointer_cast<vanrik::PlanElement>(now))
        m_selectedConnection = element->PropertyChanged.connect([this](const QString&) { UpdateVisibility(); });
    UpdateVisibility();
}

void SystemAdorner::UpdateVisibility()
{
    bool shown = false;
    if (m_selection && m_element && !(m_projectInfo && m_projectInfo->InQuilletMode())) {
        if (m_selection->IsSystemSelected()) {
            if (auto system = m_selection->SelectedSystem())
                shown = system->Elements().Contains(m_element.get());
        } else if (m_selection->IsPlanElementSelected()) {
            auto selected = m_selection->SelectedPlanElement();
            if (selected && selected != m_element) {
                auto system = selected->MainSystem();
                shown = system && system == m_element->MainSystem();
            }
        }
    }
    m_shown = shown;
    if (shown && m_host && !parentItem())
        setParentItem(m_host);
    setVisible(shown);
}

void SystemAdorner::SetOutlineBrush(const QBrush& value)
{
    m_outline = value;
    update();
}

void SystemAdorner::SetForeground(const QBrush& value)
{
    m_fill = value;
    update();
}

void SystemAdorner::SetOutlineRect(const QRectF& rect)
{
    prepareGeometryChange();
    m_rect = rect;
}

QRectF SystemAdorner::boundingRect() const
{
    return m_rect.adjusted(-2, -2, 2, 2);
}

void SystemAdorner::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(m_outline, 2, Qt::DashLine));
    painter->setBrush(m_fill);
    painter->drawRoundedRect(m_rect, 6, 6);
}

} // namespace vanrik

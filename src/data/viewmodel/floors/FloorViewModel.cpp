#include "data/viewmodel/floors/FloorViewModel.h"

#include "data/model/Actor.h"
#include "data/model/Floor.h"
#include "data/model/PlanElement.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/repositories/IElementRepository.h"
#include "data/service/FloorElementCounts.h"
#include "data/service/IThumbnailCache.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/strings/Resources.h"
#include "data/viewmodel/project/VisualModel.h"
#include "utility/CaptureFailure.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/IContext.h"

#include <QLocale>

namespace vanrik {

FloorViewModel::FloorViewModel(std::shared_ptr<VisualModel> visual, std::shared_ptr<vanrik::Floor> floor,
                               std::shared_ptr<IThumbnailCache> thumbnails,
                               std::shared_ptr<IVanrikSelectionService> selection,
                               std::shared_ptr<IElementRepository> elements, std::shared_ptr<IContext> context,
                               std::shared_ptr<FloorElementCounts> counts)
    : m_visual(std::move(visual)), m_floor(std::move(floor)), m_thumbnails(std::move(thumbnails)),
      m_selection(std::move(selection)), m_elements(std::move(elements)), m_context(std::move(context)),
      m_counts(std::move(counts))
{
    if (!m_floor)
        throw ArgumentNullError(QStringLiteral("floor"));
    if (m_visual) {
        m_connections.emplace_back(m_visual->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(VisualModel::SelectedFloorProperty)) {
                OnPropertyChanged(IsSelectedProperty);
                OnPropertyChanged(PreviewBorderThicknessProperty);
            }
        }));
    }
    m_connections.emplace_back(m_floor->PropertyChanged.connect([this](const QString& name) {
        if (name == vanrik::Floor::PlanHashProperty) {
            OnPropertyChanged(ThumbnailProperty);
            OnPropertyChanged(HasPlanProperty);
            OnPropertyChanged(HasPdfPlanProperty);
        } else if (name == vanrik::Floor::PdfNameProperty) {
            OnPropertyChanged(HasPdfPlanProperty);
        }
    }));
    if (m_selection) {
        m_connections.emplace_back(m_selection->SelectionChanged.connect(
            [this](const std::shared_ptr<ISelectable>& selected, const std::shared_ptr<ISelectable>& previous) {
                onSelectionChanged(selected, previous);
            }));
    }
    if (m_counts) {
        // The count of this floor is announced when it changes, not at every change of some element.
        m_connections.emplace_back(m_counts->CountChanged.connect([this](const vanrik::Floor* floor) {
            if (floor == m_floor.get()) {
                OnPropertyChanged(NumberOfElementsOnFloorProperty);
                OnPropertyChanged(NumberOfElementsOnFloorGermanStringProperty);
            }
        }));
    }
    if (m_elements) {
        m_connections.emplace_back(m_elements->OnElementChanged().connect([this](const ElementChangedEventArgs& e) {
            if (!m_counts)
                OnPropertyChanged(NumberOfElementsOnFloorGermanStringProperty);
            if (e.Element)
                reconsiderConnected(e.Element, true);
            else
                UpdateConnectedElementsWithSelection();
        }));
        m_connections.emplace_back(m_elements->Elements().CollectionChanged.connect(
            [this](const CollectionChange<PlanElement::Ptr>& change) {
                if (change.action != CollectionChangeAction::Add && change.action != CollectionChangeAction::Remove) {
                    onElementsChanged();
                    return;
                }
                for (const auto& e : change.newItems)
                    if (e)
                        reconsiderConnected(e, true);
                for (const auto& e : change.oldItems)
                    if (e)
                        reconsiderConnected(e, false);
                if (m_counts)
                    return;
                const auto onThisFloor = [this](const std::vector<PlanElement::Ptr>& items) {
                    return std::any_of(items.begin(), items.end(),
                                       [this](const auto& e) { return e && e->IsOnFloor(m_floor.get()); });
                };
                if (onThisFloor(change.newItems) || onThisFloor(change.oldItems))
                    OnPropertyChanged(NumberOfElementsOnFloorGermanStringProperty);
            }));
    }
    // Entries are rebuilt while something is selected: they start with its counts, not with none.
    if (m_selection) {
        watchSelection(m_selection->SelectedElement());
        UpdateConnectedElementsWithSelection();
        UpdateSystemNumber();
    }
}

FloorViewModel::~FloorViewModel()
{
    Dispose();
}

bool FloorViewModel::IsSelected() const
{
    return m_visual && m_visual->SelectedFloor() == m_floor;
}

bool FloorViewModel::HasPlan() const
{
    return m_floor->PlanHash().has_value();
}

bool FloorViewModel::HasPdfPlan() const
{
    return m_floor->PdfName() && !m_floor->PdfName()->isEmpty();
}

int FloorViewModel::NumberOfElementsOnFloor() const
{
    if (m_counts)
        return m_counts->Count(m_floor.get());
    return m_elements ? int(m_elements->GetElementsOnFloor(m_floor.get()).size()) : 0;
}

QString FloorViewModel::ElementCountText(int count)
{
    if (count == 0)
        return Resources::Text(u"FloorViewModel_Empty");
    if (count == 1)
        return Resources::Text(u"FloorViewModel_OneElement");
    return Resources::Text(u"FloorViewModel_MultipleElements").replace(QStringLiteral("{0}"), QLocale().toString(count));
}

QString FloorViewModel::NumberOfElementsOnFloorGermanString() const
{
    return ElementCountText(NumberOfElementsOnFloor());
}

void FloorViewModel::onElementsChanged()
{
    OnPropertyChanged(NumberOfElementsOnFloorGermanStringProperty);
    UpdateConnectedElementsWithSelection();
}

void FloorViewModel::reconsiderConnected(const std::shared_ptr<PlanElement>& element, bool present)
{
    if (!m_selection || !m_elements || !m_selection->IsPlanElementSelected())
        return;
    const auto selected = m_selection->SelectedPlanElement();
    if (!selected)
        return;
    const PlanElement::Ptr parent = element->Parent();
    const PlanElement::Ptr top = parent ? parent : element;
    if (top == selected) {
        // The selection itself moved or changed its alarm states.
        UpdateConnectedElementsWithSelection();
        return;
    }
    const bool candidate = std::dynamic_pointer_cast<Sensor>(selected) ? bool(std::dynamic_pointer_cast<Actor>(top))
                                                                       : std::dynamic_pointer_cast<Actor>(selected)
                                                                             && std::dynamic_pointer_cast<Sensor>(top);
    if (!candidate)
        return;
    // A removed alarm state leaves its parent in the repository: the parent is judged as it is now.
    const bool counts = (present || parent) && top->IsOnFloor(m_floor.get())
                        && top->SelfOrChildrenAreConnected(selected->SelfAndChildren());
    const bool counted = m_connectedElements.contains(top.get());
    if (counts == counted)
        return;
    if (counts)
        m_connectedElements.insert(top.get());
    else
        m_connectedElements.erase(top.get());
    m_connected = int(m_connectedElements.size());
    OnPropertyChanged(ConnectedElementsWithSelectionProperty);
    OnPropertyChanged(ShowConnectedElementsNumberProperty);
}

void FloorViewModel::UpdateConnectedElementsWithSelection()
{
    m_connectedElements.clear();
    int count = 0;
    if (m_selection && m_elements && m_selection->IsPlanElementSelected()) {
        const auto selected = m_selection->SelectedPlanElement();
        if (selected) {
            const std::vector<PlanElement::Ptr> family = selected->SelfAndChildren();
            if (std::dynamic_pointer_cast<Sensor>(selected)) {
                // A sensor's connections are its own: the actuators it and its alarm states trigger (an actuator
                // counts once, whichever of its family is triggered), without a pass over every actuator.
                for (const auto& member : family) {
                    auto sensor = std::dynamic_pointer_cast<Sensor>(member);
                    if (!sensor)
                        continue;
                    for (const auto& related : sensor->RelatedElements().toVector()) {
                        PlanElement* head = related->Parent() ? related->Parent().get() : related.get();
                        if (head->IsOnFloor(m_floor.get()) && m_elements->Contains(head)
                            && m_connectedElements.insert(head).second)
                            ++count;
                    }
                }
            } else if (std::dynamic_pointer_cast<Actor>(selected)) {
                for (const auto& candidate : m_elements->GetListOfSensors()) {
                    if (candidate->IsOnFloor(m_floor.get()) && candidate->SelfOrChildrenAreConnected(family)) {
                        m_connectedElements.insert(candidate.get());
                        ++count;
                    }
                }
            }
        }
    }
    if (count != m_connected) {
        m_connected = count;
        OnPropertyChanged(ConnectedElementsWithSelectionProperty);
        OnPropertyChanged(ShowConnectedElementsNumberProperty);
    }
}

void FloorViewModel::UpdateSystemNumber()
{
    int count = 0;
    if (m_selection && m_selection->IsSystemSelected()) {
        if (const auto system = m_selection->SelectedSystem()) {
            for (PlanElement* element : system->Elements()) {
                if (element && element->IsOnFloor(m_floor.get()))
                    ++count;
            }
        }
    }
    if (count != m_inSystem) {
        m_inSystem = count;
        OnPropertyChanged(ElementsOnFloorInSelectedSystemProperty);
        OnPropertyChanged(ShowSystemsNumberProperty);
    }
}

void FloorViewModel::watchSelection(const std::shared_ptr<ISelectable>& selected)
{
    m_selectionWatch.clear();
    if (const auto sensor = std::dynamic_pointer_cast<Sensor>(selected)) {
        const auto watch = [this](Sensor& s) {
            m_selectionWatch.emplace_back(s.RelatedElements().CollectionChanged.connect(
                [this](const auto&) { UpdateConnectedElementsWithSelection(); }));
        };
        watch(*sensor);
        for (const auto& child : sensor->Children()) {
            if (const auto childSensor = std::dynamic_pointer_cast<Sensor>(child))
                watch(*childSensor);
        }
    } else if (const auto system = std::dynamic_pointer_cast<VanrikSystem>(selected)) {
        m_selectionWatch.emplace_back(
            system->Elements().CollectionChanged.connect([this](const auto&) { UpdateSystemNumber(); }));
    }
}

void FloorViewModel::onSelectionChanged(const std::shared_ptr<ISelectable>& selected,
                                        const std::shared_ptr<ISelectable>&)
{
    // Replaces the watch of the previous selection.
    watchSelection(selected);
    UpdateConnectedElementsWithSelection();
    UpdateSystemNumber();
    OnPropertyChanged(NumberOfElementsOnFloorProperty);
    OnPropertyChanged(NumberOfElementsOnFloorGermanStringProperty);
    OnPropertyChanged(IsPlanElementSelectedProperty);
}

VanrikImagePtr FloorViewModel::Thumbnail()
{
    const NText& hash = m_floor->PlanHash();
    if (!hash || hash->isEmpty() || !m_thumbnails)
        return nullptr;
    if (m_thumbnails->IsInitialized() && m_thumbnails->Contains(*hash))
        return m_thumbnails->GetThumbnailImmediately(*hash);
    if (!m_preparing && !m_disposed) {
        m_preparing = true;
        fireAndForget(PrepareThumbnail());
    }
    return nullptr;
}

QCoro::Task<void> FloorViewModel::addThumbnail(std::shared_ptr<IThumbnailCache> cache, QString key,
                                               VanrikImagePtr raster, bool& added)
{
    auto add = cache->AddAsync(std::move(key), std::move(raster));
    added = co_await std::move(add);
}

QCoro::Task<void> FloorViewModel::PrepareThumbnail()
{
    const NText hash = m_floor->PlanHash();
    const VanrikImagePtr raster = m_floor->RawPlan();
    if (!hash || hash->isEmpty() || !raster || raster->RawData().isEmpty() || !m_thumbnails) {
        m_preparing = false;
        co_return;
    }
    // The cache makes the picture on a worker; the entry may be gone when it is done.
    const std::shared_ptr<bool> alive = m_alive;
    const auto cache = m_thumbnails;
    const auto context = m_context;
    bool added = false;
    // A plan the picture cannot be made of simply has none.
    std::exception_ptr failure;
    auto add = captureFailure(addThumbnail(cache, *hash, raster, added), failure);
    co_await std::move(add);
    if (!*alive)
        co_return;
    m_preparing = false;
    if (!added)
        co_return;
    const auto announce = [this, alive] {
        if (*alive)
            OnPropertyChanged(ThumbnailProperty);
    };
    if (context)
        context->Invoke(announce);
    else
        announce();
}

void FloorViewModel::Dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    *m_alive = false;
    m_connections.clear();
    m_selectionWatch.clear();
}

} // namespace vanrik

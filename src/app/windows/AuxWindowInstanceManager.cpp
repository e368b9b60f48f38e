#include "app/windows/AuxWindowInstanceManager.h"

#include "app/navigation/ModalPopupWindow.h"
#include "app/navigation/OverlayHelper.h"
#include "app/navigation/PageRegistry.h"
#include "app/windows/WindowConfigurations.h"
#include "app/windows/WindowExtensions.h"
#include "data/model/ElementTag.h"
#include "data/model/PlanElement.h"
#include "data/model/PlanFlag.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IPlanFlagRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/ElementPropertiesPageParameter.h"
#include "data/service/IVanrikTelemetry.h"
#include "data/service/PlanFlagPropertiesWindowParameter.h"
#include "data/service/SystemPropertiesPageParameter.h"
#include "data/service/ZonePropertiesPageParameter.h"
#include "platform/IStateSaver.h"
#include "platform/IStateSaverFactory.h"
#include "utility/Errors.h"

namespace vanrik {

namespace {
bool overlaps(const QRect& a, const QRect& b)
{
    return qint64(a.x()) < qint64(b.x()) + b.width() && qint64(b.x()) < qint64(a.x()) + a.width()
           && qint64(a.y()) < qint64(b.y()) + b.height() && qint64(b.y()) < qint64(a.y()) + a.height();
}

// The kinds that open in one window per project window, by the slot they use.
std::optional<WindowKind> slotOf(WindowKind kind)
{
    switch (kind) {
    case WindowKind::Export:
    case WindowKind::Import:
    case WindowKind::ProjectProperties:
    case WindowKind::Settings:
    case WindowKind::Documentation:
    case WindowKind::CommentsSinglePage:
    case WindowKind::List:
    case WindowKind::Gallery:
    case WindowKind::FloorEditing:
    case WindowKind::TestDataGenerator:
    case WindowKind::MigrateConfig:
        return kind;
    case WindowKind::CreateElementType:
        return WindowKind::Gallery;
    default:
        return std::nullopt;
    }
}
} // namespace

template <typename T, typename IdOf>
Connection AuxWindowInstanceManager::onRemoved(Signal<const CollectionChange<T>&>& changes,
                                              const std::shared_ptr<AuxWindowInstanceManager>& manager,
                                              Table AuxWindowInstanceManager::*table, IdOf idOf)
{
    // Weak: the subscription does not keep the project's manager alive.
    return changes.connectWeak(manager, [table, idOf](AuxWindowInstanceManager& m, const CollectionChange<T>& e) {
        if (e.action != CollectionChangeAction::Remove)
            return;
        for (const T& item : e.oldItems) {
            if (const std::optional<qint64> id = idOf(item))
                closeFromTable(m.*table, *id);
        }
    });
}

std::shared_ptr<AuxWindowInstanceManager> AuxWindowInstanceManager::Create(
    std::shared_ptr<IZoneRepository> zones, std::shared_ptr<IElementRepository> elements,
    std::shared_ptr<IPlanFlagRepository> flags, std::shared_ptr<ITagRepository> tags,
    std::shared_ptr<IVanrikTelemetry> telemetry, std::shared_ptr<ILogger> logger,
    std::function<AuxWindowEnvironment()> environment)
{
    std::shared_ptr<AuxWindowInstanceManager> manager(
        new AuxWindowInstanceManager(std::move(telemetry), std::move(logger), std::move(environment)));
    auto& subscriptions = manager->m_subscriptions;
    if (tags) {
        subscriptions.emplace_back(onRemoved(tags->TagsChanged, manager, &AuxWindowInstanceManager::m_systems,
                                             [](const std::shared_ptr<ElementTag>& tag) -> std::optional<qint64> {
                                                 auto system = std::dynamic_pointer_cast<VanrikSystem>(tag);
                                                 return system ? std::optional<qint64>(system->SystemId()) : std::nullopt;
                                             }));
    }
    if (zones) {
        subscriptions.emplace_back(onRemoved(zones->ZoneAddedOrRemoved, manager, &AuxWindowInstanceManager::m_zones,
                                             [](const std::shared_ptr<Zone>& zone) { return zone ? zone->Id() : std::nullopt; }));
    }
    if (flags) {
        subscriptions.emplace_back(onRemoved(flags->FlagAddedOrRemoved, manager, &AuxWindowInstanceManager::m_flags,
                                             [](const std::shared_ptr<PlanFlag>& flag) {
                                                 return flag ? flag->PlanFlagId() : std::nullopt;
                                             }));
    }
    if (elements) {
        subscriptions.emplace_back(onRemoved(elements->Elements().CollectionChanged, manager,
                                             &AuxWindowInstanceManager::m_elements,
                                             [](const IElementRepository::Ptr& element) {
                                                 return element ? element->PlanElementId() : std::nullopt;
                                             }));
    }
    return manager;
}

AuxWindowInstanceManager::AuxWindowInstanceManager(std::shared_ptr<IVanrikTelemetry> telemetry,
                                                   std::shared_ptr<ILogger> logger,
                                                   std::function<AuxWindowEnvironment()> environment)
    : m_telemetry(std::move(telemetry)), m_logger(logger ? std::move(logger) : nullLogger()),
      m_environment(std::move(environment))
{
}

AuxWindowInstanceManager::~AuxWindowInstanceManager() = default;

AuxWindowEnvironment AuxWindowInstanceManager::environment() const
{
    return m_environment ? m_environment() : AuxWindowEnvironment::FromServices();
}

QString AuxWindowInstanceManager::StringToType(WindowKind kind)
{
    switch (kind) {
    case WindowKind::Export:
        return QStringLiteral("ExportNavigation");
    case WindowKind::Import:
        return QStringLiteral("ImportPage");
    case WindowKind::ProjectProperties:
        return QStringLiteral("ProjectPropertiesNavigation");
    case WindowKind::Settings:
        return QStringLiteral("SettingsNavigation");
    case WindowKind::Documentation:
        return QStringLiteral("DudazaDocumentationViewer");
    case WindowKind::ElementProperties:
        return QStringLiteral("ElementPropertiesWindow");
    case WindowKind::CommentsSinglePage:
        return QStringLiteral("AllCommentsPage");
    case WindowKind::ImportComments:
        return QStringLiteral("ImportCommentsPage");
    case WindowKind::List:
        return QStringLiteral("PropertiesTableWindowNavigation");
    case WindowKind::CreateElementType:
        return QStringLiteral("CreatePlanElement");
    case WindowKind::Gallery:
        return QStringLiteral("Gallery");
    case WindowKind::FloorEditing:
        return QStringLiteral("FloorEditingNavigation");
    case WindowKind::NewQuilletProjGuide:
        return QStringLiteral("NewQuilletProjGuide");
    case WindowKind::NewProjGuide:
        return QStringLiteral("NewProjGuide");
    case WindowKind::TestDataGenerator:
        return QStringLiteral("TestDataGenerator");
    case WindowKind::MigrateConfig:
        return QStringLiteral("MigrateConfiguration");
    case WindowKind::ZoneProperties:
        return QStringLiteral("ZonePropertiesWindow");
    case WindowKind::SystemProperties:
        return QStringLiteral("SystemPropertiesWindow");
    case WindowKind::FlagProperties:
        return QStringLiteral("PlanFlagPropertiesWindow");
    }
    throw InvalidOperationError(QStringLiteral("unknown window") + WindowKindName(kind));
}

bool AuxWindowInstanceManager::CanOpen(WindowKind kind)
{
    try {
        return PageRegistry::Find(StringToType(kind)).has_value();
    } catch (const InvalidOperationError&) {
        return false;
    }
}

ModalPopupWindow* AuxWindowInstanceManager::Open(WindowKind kind, std::any parameter, QWidget* overlayHost)
{
    const QString pageName = StringToType(kind);
    if (auto slot = slotOf(kind)) {
        const bool modal = kind == WindowKind::Gallery || kind == WindowKind::CreateElementType;
        openWindowOrActivate(*slot, pageName, std::move(parameter), modal);
        return nullptr;
    }
    switch (kind) {
    case WindowKind::ZoneProperties: {
        const auto* p = std::any_cast<ZonePropertiesPageParameter>(&parameter);
        if (p && p->Zone)
            openPerObject(m_zones, p->Zone->Id(), pageName, std::move(parameter), std::nullopt, true);
        return nullptr;
    }
    case WindowKind::ElementProperties: {
        const auto* p = std::any_cast<ElementPropertiesPageParameter>(&parameter);
        if (p && p->Element)
            openPerObject(m_elements, p->Element->PlanElementId(), pageName, std::move(parameter), std::nullopt, true);
        return nullptr;
    }
    case WindowKind::SystemProperties: {
        const auto* p = std::any_cast<SystemPropertiesPageParameter>(&parameter);
        if (p && p->System)
            openPerObject(m_systems, p->System->SystemId(), pageName, std::move(parameter), std::nullopt, true);
        return nullptr;
    }
    case WindowKind::FlagProperties: {
        const auto* p = std::any_cast<PlanFlagPropertiesWindowParameter>(&parameter);
        if (!p || !p->Flag || !p->Flag->PlanFlagId())
            return nullptr;
        const qint64 id = *p->Flag->PlanFlagId();
        const auto position = m_flags.ContainsKey(id) ? std::nullopt : ComputeAvoidancePosition(p->Flag);
        openPerObject(m_flags, id, pageName, std::move(parameter), position, false);
        return nullptr;
    }
    default:
        break;
    }
    // The pop-up kinds: a new pop-up over the project page on every request.
    try {
        const auto type = PageRegistry::Find(pageName);
        if (!type)
            throw InvalidOperationError(QStringLiteral("The page %1 is not available.").arg(pageName));
        return OverlayHelper::AddFrameOverlay(overlayHost, *type, std::move(parameter), QString(), false);
    } catch (const std::exception& e) {
        m_logger->LogError(QStringLiteral("Could not show the pop-up {Window}"), {WindowKindName(kind)}, &e);
        if (m_telemetry)
            m_telemetry->TrackException(std::current_exception());
        return nullptr;
    }
}

AuxWindow* AuxWindowInstanceManager::build(const QString& pageName, std::any parameter, bool modal, int cascadeIndex,
                                           std::optional<QPoint> position)
{
    try {
        const auto type = PageRegistry::Find(pageName);
        if (!type)
            throw InvalidOperationError(QStringLiteral("The page %1 is not available.").arg(pageName));
        auto* window = new AuxWindow(*type, std::move(parameter), m_owner, modal, cascadeIndex, position, environment());
        // The windows may outlive the project's manager by an event or two.
        std::weak_ptr<AuxWindowInstanceManager> weak = weak_from_this();
        QObject::connect(window, &VanrikWindow::Closed, window, [weak, window] {
            if (auto self = weak.lock()) {
                self->forget(window);
                WindowExtensions::SafeActivate(self->m_owner);
            }
        });
        // A window that goes without closing (its owner went first) is forgotten too.
        QObject::connect(window, &QObject::destroyed, [weak, window] {
            if (auto self = weak.lock())
                self->forget(window);
        });
        return window;
    } catch (const std::exception& e) {
        m_logger->LogError(QStringLiteral("Could not open the window {Page}"), {pageName}, &e);
        if (m_telemetry)
            m_telemetry->TrackException(std::current_exception());
        return nullptr;
    }
}

AuxWindow* AuxWindowInstanceManager::openWindowOrActivate(WindowKind slotKind, const QString& pageName,
                                                          std::any parameter, bool modal)
{
    QPointer<AuxWindow>& slot = m_slots[slotKind];
    if (slot) {
        if (auto type = PageRegistry::Find(pageName))
            slot->NavigateTo(*type, std::move(parameter));
        slot->Activate();
        return slot;
    }
    AuxWindow* window = build(pageName, std::move(parameter), modal, 0, std::nullopt);
    slot = window;
    if (window)
        window->Activate();
    return window;
}

void AuxWindowInstanceManager::openPerObject(Table& table, std::optional<qint64> id, const QString& pageName,
                                             std::any parameter, std::optional<QPoint> position, bool cascade)
{
    if (!id)
        return;
    if (auto existing = table.TryGetValue(*id)) {
        if (auto type = PageRegistry::Find(pageName))
            (*existing)->NavigateTo(*type, std::move(parameter));
        (*existing)->Activate();
        return;
    }
    AuxWindow* window = build(pageName, std::move(parameter), false, cascade ? table.Count() : 0, position);
    if (!window)
        return;
    table.Add(*id, window);
    window->Activate();
}

void AuxWindowInstanceManager::forget(AuxWindow* window)
{
    for (auto& [kind, slot] : m_slots) {
        if (slot == window)
            slot = nullptr;
    }
    for (Table* table : {&m_zones, &m_elements, &m_systems, &m_flags})
        table->RemoveByValue(window);
}

void AuxWindowInstanceManager::closeFromTable(Table& table, qint64 id)
{
    if (auto window = table.TryGetValue(id)) {
        table.RemoveByKey(id);
        (*window)->close();
    }
}

void AuxWindowInstanceManager::CloseAll()
{
    for (auto& [kind, slot] : m_slots) {
        if (QPointer<AuxWindow> window = slot)
            window->close();
    }
    for (Table* table : {&m_zones, &m_elements, &m_systems, &m_flags}) {
        // Each close takes the window out of its table: walk a copy.
        const auto pairs = table->Pairs();
        for (const auto& [id, window] : pairs)
            window->close();
        *table = Table();
    }
}

AuxWindow* AuxWindowInstanceManager::WindowOfKind(WindowKind kind) const
{
    const auto slot = slotOf(kind);
    if (!slot)
        return nullptr;
    const auto it = m_slots.find(*slot);
    return it == m_slots.end() ? nullptr : it->second.data();
}

AuxWindow* AuxWindowInstanceManager::ZoneWindow(qint64 id) const
{
    return m_zones.TryGetValue(id).value_or(nullptr);
}

AuxWindow* AuxWindowInstanceManager::ElementWindow(qint64 id) const
{
    return m_elements.TryGetValue(id).value_or(nullptr);
}

AuxWindow* AuxWindowInstanceManager::SystemWindow(qint64 id) const
{
    return m_systems.TryGetValue(id).value_or(nullptr);
}

AuxWindow* AuxWindowInstanceManager::FlagWindow(qint64 id) const
{
    return m_flags.TryGetValue(id).value_or(nullptr);
}

int AuxWindowInstanceManager::OpenWindowCount() const
{
    int count = m_zones.Count() + m_elements.Count() + m_systems.Count() + m_flags.Count();
    for (const auto& [kind, slot] : m_slots)
        count += slot ? 1 : 0;
    return count;
}

std::optional<QPoint> AuxWindowInstanceManager::ComputeAvoidancePosition(const std::shared_ptr<ISelectable>& flag) const
{
    auto* owner = qobject_cast<VanrikWindow*>(m_owner.data());
    if (!m_flagLookup || !owner)
        return std::nullopt;
    std::optional<QRectF> control;
    try {
        control = m_flagLookup(flag);
    } catch (const std::exception& e) {
        m_logger->LogWarning(QStringLiteral("Could not measure the flag on the plan."), {}, &e);
        return std::nullopt;
    }
    if (!control)
        return std::nullopt;

    const double s = VanrikWindow::GetDpiForWindow(owner) / 96.0;
    const auto [windowLeft, windowTop] = owner->GetPositionRaw();
    constexpr int kMargin = 100;
    const QRect f(AuxWindow::ToPixels(control->x() * s) + windowLeft - kMargin,
                  AuxWindow::ToPixels(control->y() * s) + windowTop - kMargin,
                  AuxWindow::ToPixels(control->width() * s) + 2 * kMargin,
                  AuxWindow::ToPixels(control->height() * s) + 2 * kMargin);

    const AuxWindowEnvironment env = environment();
    const WindowConfig config = WindowConfigurations::GetConfig(StringToType(WindowKind::FlagProperties));
    QRect r(0, 0, AuxWindow::ToPixels(config.Width * s), AuxWindow::ToPixels(config.Height * s));
    // Only read here: the window takes them when it opens.
    if (env.StateSavers)
        r = AuxWindow::StoredRect(*env.StateSavers->Create(config.StateKey), r, *m_logger);
    if (!overlaps(r, f))
        return std::nullopt;

    const int gap = AuxWindow::ToPixels(s * 8);
    const QList<QRect> displays = env.Displays ? env.Displays() : QList<QRect>();
    const QPoint candidates[] = {
        {f.x() + f.width() + gap, r.y()},
        {f.x() - r.width() - gap, r.y()},
        {r.x(), f.y() + f.height() + gap},
        {r.x(), f.y() - r.height() - gap},
    };
    for (const QPoint& candidate : candidates) {
        if (AuxWindow::IsPositionOnAnyDisplay(candidate, r.size(), displays)
            && !overlaps(QRect(candidate, r.size()), f))
            return candidate;
    }
    return std::nullopt;
}

} // namespace vanrik

#pragma once

#include "app/windows/AuxWindow.h"
#include "data/service/WindowKind.h"
#include "utility/BiDictionary.h"
#include "utility/Signal.h"
#include "utility/collections/CollectionChange.h"

#include <QPointer>
#include <QRectF>
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vanrik {

class IElementRepository;
class IPlanFlagRepository;
class ISelectable;
class ITagRepository;
class IVanrikTelemetry;
class IZoneRepository;
class ModalPopupWindow;

// The window manager of one open project: opens a requested page in its own auxiliary window (one per kind,
// or one per zone, plan element, system and plan flag) or as a pop-up over the project page, brings an open
// window forward instead of opening a second one, closes the window of a deleted object and, with the
// project, all of them.
class AuxWindowInstanceManager : public std::enable_shared_from_this<AuxWindowInstanceManager>
{
public:
    // The rectangle of an object's control on the canvas in the owner window's coordinates (effective
    // pixels); none for an object without one.
    using FlagControlLookup = std::function<std::optional<QRectF>(const std::shared_ptr<ISelectable>&)>;

    // Subscribes weakly to the repositories' removals.
    static std::shared_ptr<AuxWindowInstanceManager> Create(std::shared_ptr<IZoneRepository> zones,
                                                            std::shared_ptr<IElementRepository> elements,
                                                            std::shared_ptr<IPlanFlagRepository> flags,
                                                            std::shared_ptr<ITagRepository> tags,
                                                            std::shared_ptr<IVanrikTelemetry> telemetry,
                                                            std::shared_ptr<ILogger> logger,
                                                            std::function<AuxWindowEnvironment()> environment = {});
    ~AuxWindowInstanceManager();

    QWidget* OwnerWindow() const { return m_owner; }
    void SetOwnerWindow(QWidget* owner) { m_owner = owner; }
    void SetFlagControlLookup(FlagControlLookup lookup) { m_flagLookup = std::move(lookup); }

    // Opens or brings forward the window of the request; for the pop-up kinds adds the pop-up to the host
    // and returns it. A window that cannot be built is reported and forgotten. "unknown window" for a kind
    // outside the table.
    ModalPopupWindow* Open(WindowKind kind, std::any parameter, QWidget* overlayHost);
    void CloseAll();

    // The registered page name a kind shows; "unknown window" for any other value.
    static QString StringToType(WindowKind kind);
    // Whether the page of the kind is registered, so a request for it opens something. Commands that lead to a
    // kind whose page is not there are disabled.
    static bool CanOpen(WindowKind kind);

    // What is open (for the project page and tests).
    AuxWindow* WindowOfKind(WindowKind kind) const;
    AuxWindow* ZoneWindow(qint64 zoneId) const;
    AuxWindow* ElementWindow(qint64 elementId) const;
    AuxWindow* SystemWindow(qint64 systemId) const;
    AuxWindow* FlagWindow(qint64 flagId) const;
    int OpenWindowCount() const;

    // Where a plan flag's window opens so that it does not cover the flag: right, left, below or above it,
    // on a display; none to use its remembered place.
    std::optional<QPoint> ComputeAvoidancePosition(const std::shared_ptr<ISelectable>& flag) const;

private:
    using Table = BiDictionary<qint64, AuxWindow*>;

    AuxWindowInstanceManager(std::shared_ptr<IVanrikTelemetry> telemetry, std::shared_ptr<ILogger> logger,
                             std::function<AuxWindowEnvironment()> environment);

    // Opens the window into the slot (or the table's next cascade place); null when it cannot be built.
    AuxWindow* openWindowOrActivate(WindowKind slotKind, const QString& pageName, std::any parameter, bool modal);
    void openPerObject(Table& table, std::optional<qint64> id, const QString& pageName, std::any parameter,
                       std::optional<QPoint> position, bool cascade);
    AuxWindow* build(const QString& pageName, std::any parameter, bool modal, int cascadeIndex,
                     std::optional<QPoint> position);
    void forget(AuxWindow* window);
    static void closeFromTable(Table& table, qint64 id);
    // Closes the window of every removed item that has one.
    template <typename T, typename IdOf>
    static Connection onRemoved(Signal<const CollectionChange<T>&>& changes,
                                const std::shared_ptr<AuxWindowInstanceManager>& manager,
                                Table AuxWindowInstanceManager::*table, IdOf idOf);
    AuxWindowEnvironment environment() const;

    std::shared_ptr<IVanrikTelemetry> m_telemetry;
    std::shared_ptr<ILogger> m_logger;
    std::function<AuxWindowEnvironment()> m_environment;
    QPointer<QWidget> m_owner;
    FlagControlLookup m_flagLookup;
    std::map<WindowKind, QPointer<AuxWindow>> m_slots;
    Table m_zones;
    Table m_elements;
    Table m_systems;
    Table m_flags;
    std::vector<ScopedConnection> m_subscriptions;
};

} // namespace vanrik

#include "data/viewmodel/projectproperties/ShareableOverviewVM.h"

#include "data/model/Actor.h"
#include "data/model/Floor.h"
#include "data/model/Project.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/IProjectRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/settings/IAppSettings.h"
#include "sqlite/IDatabase.h"
#include "utility/FireAndForget.h"
#include "utility/IContext.h"

#include <QRegularExpression>
#include <set>

namespace vanrik {

std::shared_ptr<ShareableOverviewVM> ShareableOverviewVM::Create(Sources sources)
{
    auto vm = std::make_shared<ShareableOverviewVM>(std::move(sources));
    const auto& s = vm->m_sources;
    auto& subs = vm->m_subscriptions;
    using Self = ShareableOverviewVM;
    if (s.tags)
        subs.emplace_back(s.tags->TagsChanged.connectWeak(vm, [](Self& self, const auto&) {
            self.onInterfaceThread(&Self::UpdateTagRepository);
        }));
    if (s.floors)
        subs.emplace_back(s.floors->FloorsChanged().connectWeak(vm, [](Self& self, const auto&) {
            self.onInterfaceThread(&Self::UpdateFloorRepo);
        }));
    if (s.elements) {
        subs.emplace_back(s.elements->Elements().CollectionChanged.connectWeak(vm, [](Self& self, const auto&) {
            self.onInterfaceThread(&Self::UpdateElementRepository);
        }));
        subs.emplace_back(s.elements->OnElementChanged().connectWeak(vm, [](Self& self, const auto&) {
            self.onInterfaceThread([](Self& me) { fireAndForget(me.UpdateConnections()); });
        }));
    }
    if (s.zones)
        subs.emplace_back(s.zones->ZoneAddedOrRemoved.connectWeak(vm, [](Self& self, const auto&) {
            self.onInterfaceThread(&Self::UpdateZoneRepo);
        }));
    if (s.project && s.project->Project())
        subs.emplace_back(s.project->Project()->PropertyChanged.connectWeak(vm, [](Self& self, const QString&) {
            self.onInterfaceThread(&Self::UpdateProjectProperties);
        }));
    return vm;
}

ShareableOverviewVM::ShareableOverviewVM(Sources sources) : m_sources(std::move(sources))
{
    UpdateTagRepository();
    UpdateFloorRepo();
    UpdateElementRepository();
    UpdateZoneRepo();
    UpdateProjectProperties();
}

ShareableOverviewVM::~ShareableOverviewVM() = default;

QString ShareableOverviewVM::OneLine(const QString& address)
{
    static const QRegularExpression breaks(QStringLiteral("\\r\\n|\\r|\\n"));
    QString text = address;
    return text.replace(breaks, QStringLiteral(" \u2022 "));
}

void ShareableOverviewVM::onInterfaceThread(void (ShareableOverviewVM::*update)())
{
    onInterfaceThread([update](ShareableOverviewVM& me) { (me.*update)(); });
}

void ShareableOverviewVM::onInterfaceThread(const std::function<void(ShareableOverviewVM&)>& update)
{
    // The figures are bound to the card: they change only on the interface thread.
    if (m_sources.context && !m_sources.context->isContextThread()) {
        std::weak_ptr<ShareableOverviewVM> weak = weak_from_this();
        m_sources.context->Invoke([weak, update] {
            if (auto self = weak.lock())
                update(*self);
        });
        return;
    }
    update(*this);
}

void ShareableOverviewVM::setCount(int& field, int value, const char* name, std::initializer_list<const char*> derived)
{
    if (field == value)
        return;
    field = value;
    OnPropertyChanged(QLatin1String(name));
    for (const char* d : derived)
        OnPropertyChanged(QLatin1String(d));
}

void ShareableOverviewVM::SetSelectedObjectTile(const QString& value)
{
    if (m_selectedObjectTile == value)
        return;
    m_selectedObjectTile = value;
    for (const char* name : {"SelectedObjectTile", "DontShowProjectTile", "ShowProjectInfoTile", "ShowCreatorInfoTile"})
        OnPropertyChanged(QLatin1String(name));
}

int ShareableOverviewVM::SelectedObjectTileIndex() const
{
    if (m_selectedObjectTile == u"Objekt")
        return 0;
    if (m_selectedObjectTile == u"Ersteller")
        return 1;
    return 2;
}

void ShareableOverviewVM::SetSelectedObjectTileIndex(int value)
{
    SetSelectedObjectTile(value == 0 ? QStringLiteral("Objekt") : value == 1 ? QStringLiteral("Ersteller") : QStringLiteral("Keine"));
    OnPropertyChanged("SelectedObjectTileIndex");
}

bool ShareableOverviewVM::CanShowProjectTile() const
{
    return !m_projectName.trimmed().isEmpty() || !m_projectAddress.trimmed().isEmpty();
}

bool ShareableOverviewVM::CanShowCreatorTile() const
{
    return !m_creatorName.trimmed().isEmpty() || !m_creatorAddress.trimmed().isEmpty();
}

QCoro::Task<void> ShareableOverviewVM::Initialize()
{
    auto update = UpdateConnections();
    co_await std::move(update);
}

QCoro::Task<void> ShareableOverviewVM::UpdateConnections()
{
    if (!m_sources.database)
        co_return;
    const int count = m_sources.database->ExecuteCountQuery(QStringLiteral("SELECT COUNT(*) FROM Sensor_Actor_Connections;"));
    if (m_connections == count)
        co_return;
    const bool showingBefore = ShowNumberOfConnectionsText();
    m_connections = count;
    OnPropertyChanged("NumberOfConnections");
    OnPropertyChanged("ShowNumberOfConnectionsText");
    if (showingBefore != ShowNumberOfConnectionsText())
        OnPropertyChanged("ShowingNumberOfConnectionsOrSystemsText");
}

void ShareableOverviewVM::UpdateTagRepository()
{
    int systems = 0;
    if (m_sources.tags)
        for (const auto& tag : m_sources.tags->GetTags())
            if (std::dynamic_pointer_cast<VanrikSystem>(tag))
                ++systems;
    setCount(m_systems, systems, "NumberOfSystems", {"ShowNumberOfSystems", "ShowingNumberOfConnectionsOrSystemsText"});
}

void ShareableOverviewVM::UpdateFloorRepo()
{
    int floors = 0;
    if (m_sources.floors)
        for (const auto& floor : m_sources.floors->AllFloors())
            if (floor && floor->FloorType() == FloorType::NormalFloor)
                ++floors;
    setCount(m_floors, floors, "NumberOfFloors", {"ShowFloorTile", "SingleFloor"});
}

void ShareableOverviewVM::UpdateZoneRepo()
{
    setCount(m_zones, m_sources.zones ? int(m_sources.zones->GetList(nullptr).size()) : 0, "NumberOfZones",
             {"ShowNumberOfZonesTile"});
}

void ShareableOverviewVM::UpdateElementRepository()
{
    int sensors = 0;
    int actuators = 0;
    std::set<const PlanElementType*> types;
    if (m_sources.elements) {
        // The list of all top-level elements is current when the collection announces a change; the
        // per-kind lists follow it only afterwards.
        for (const auto& element : m_sources.elements->GetList()) {
            if (std::dynamic_pointer_cast<Sensor>(element))
                ++sensors;
            else if (std::dynamic_pointer_cast<Actor>(element))
                ++actuators;
            types.insert(element->ElementType().get());
        }
    }
    setCount(m_sensors, sensors, "NumberOfSensors", {"ShowSensorActuatorTile"});
    setCount(m_actuators, actuators, "NumberOfActuators", {"ShowSensorActuatorTile"});
    setCount(m_usedTypes, int(types.size()), "NumberOfUsedTypes", {"ShowNumberOfUsedTypes"});
}

void ShareableOverviewVM::UpdateProjectProperties()
{
    const auto project = m_sources.project ? m_sources.project->Project() : nullptr;
    Set(m_projectName, project ? project->ObjectName().value_or(QString()) : QString(), "ProjectName");
    Set(m_projectAddress, project ? OneLine(project->ObjectAddress().value_or(QString())) : QString(), "ProjectAddress");
    if (m_sources.settings) {
        Set(m_creatorName, m_sources.settings->Get(QStringLiteral("CreatorCompanyName"), NText()).value_or(QString()),
            "CreatorName");
        Set(m_creatorAddress,
            OneLine(m_sources.settings->Get(QStringLiteral("CreatorCompanyAddress"), NText()).value_or(QString())),
            "CreatorAddress");
        auto logo = m_sources.settings->CompanyLogo();
        const bool same = (logo && m_companyLogo) ? logo->GetRawData() == m_companyLogo->GetRawData() : logo == m_companyLogo;
        if (!same) {
            m_companyLogo = std::move(logo);
            OnPropertyChanged("CompanyLogo");
        }
    }
    OnPropertyChanged("CanShowProjectTile");
}

} // namespace vanrik

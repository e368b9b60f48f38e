#pragma once

#include "data/model/VanrikImage.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"

#include <QCoroTask>
#include <functional>
#include <memory>

namespace vanrik {

class IAppSettings;
class IContext;
class IDatabase;
class IElementRepository;
class IFloorRepository;
class IProjectRepository;
class ITagRepository;
class IZoneRepository;
class Project;

// The project in numbers for the shareable card: floors, zones, systems, types, sensors, actuators and
// connections, and the texts of the extra tile (the object or its creator). Follows the project's changes.
class ShareableOverviewVM : public ViewModelBase, public std::enable_shared_from_this<ShareableOverviewVM>
{
public:
    struct Sources
    {
        std::shared_ptr<IFloorRepository> floors;
        std::shared_ptr<IElementRepository> elements;
        std::shared_ptr<IZoneRepository> zones;
        std::shared_ptr<ITagRepository> tags;
        std::shared_ptr<IProjectRepository> project;
        std::shared_ptr<IDatabase> database;
        std::shared_ptr<IAppSettings> settings;
        // Where repository events raised on a worker are handed over; none: handled where raised.
        std::shared_ptr<IContext> context;
    };

    static std::shared_ptr<ShareableOverviewVM> Create(Sources sources);
    explicit ShareableOverviewVM(Sources sources);
    ~ShareableOverviewVM() override;

    // Every line break of an address (CR LF, CR or LF) becomes one " • ".
    static QString OneLine(const QString& address);

    QString SelectedObjectTile() const { return m_selectedObjectTile; }
    void SetSelectedObjectTile(const QString& value);
    int SelectedObjectTileIndex() const;
    void SetSelectedObjectTileIndex(int value);
    QString SelectedTheme() const { return m_selectedTheme; }
    void SetSelectedTheme(const QString& value) { Set(m_selectedTheme, value, "SelectedTheme"); }

    const QString& ProjectName() const { return m_projectName; }
    const QString& ProjectAddress() const { return m_projectAddress; }
    const QString& CreatorName() const { return m_creatorName; }
    const QString& CreatorAddress() const { return m_creatorAddress; }
    const VanrikImagePtr& CompanyLogo() const { return m_companyLogo; }

    int NumberOfFloors() const { return m_floors; }
    int NumberOfZones() const { return m_zones; }
    int NumberOfSystems() const { return m_systems; }
    int NumberOfUsedTypes() const { return m_usedTypes; }
    int NumberOfSensors() const { return m_sensors; }
    int NumberOfActuators() const { return m_actuators; }
    int NumberOfConnections() const { return m_connections; }

    bool ShowNumberOfConnectionsText() const { return m_connections > 1; }
    bool ShowNumberOfSystems() const { return m_systems > 1; }
    bool ShowingNumberOfConnectionsOrSystemsText() const { return ShowNumberOfConnectionsText() || ShowNumberOfSystems(); }
    bool ShowNumberOfZonesTile() const { return m_zones > 1; }
    bool ShowFloorTile() const { return m_floors > 0; }
    bool SingleFloor() const { return m_floors == 1; }
    bool ShowNumberOfUsedTypes() const { return m_usedTypes > 1; }
    bool ShowSensorActuatorTile() const { return m_actuators > 1 && m_sensors > 1; }
    bool ShowProjectInfoTile() const { return m_selectedObjectTile == u"Objekt"; }
    bool ShowCreatorInfoTile() const { return m_selectedObjectTile == u"Ersteller"; }
    bool DontShowProjectTile() const { return m_selectedObjectTile == u"Keine"; }
    bool CanShowProjectTile() const;
    bool CanShowCreatorTile() const;

    QCoro::Task<void> Initialize();
    QCoro::Task<void> UpdateConnections();
    void UpdateTagRepository();
    void UpdateFloorRepo();
    void UpdateZoneRepo();
    void UpdateElementRepository();
    void UpdateProjectProperties();

private:
    void setCount(int& field, int value, const char* name, std::initializer_list<const char*> derived);
    // Runs the update on the interface thread, or at once when already there.
    void onInterfaceThread(void (ShareableOverviewVM::*update)());
    void onInterfaceThread(const std::function<void(ShareableOverviewVM&)>& update);

    Sources m_sources;
    QString m_selectedObjectTile = QStringLiteral("Objekt");
    QString m_selectedTheme = QStringLiteral("Hell");
    QString m_projectName;
    QString m_projectAddress;
    QString m_creatorName;
    QString m_creatorAddress;
    VanrikImagePtr m_companyLogo;
    int m_floors = 0;
    int m_zones = 0;
    int m_systems = 0;
    int m_usedTypes = 0;
    int m_sensors = 0;
    int m_actuators = 0;
    int m_connections = 0;
    std::vector<ScopedConnection> m_subscriptions;
};

} // namespace vanrik

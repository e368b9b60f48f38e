#pragma once

#include "data/import/PlanElementProperty.h"
#include "data/import/PlanElementPropertyExtensions.h"
#include "data/viewmodel/devtools/ExtendedElement.h"
#include "data/viewmodel/devtools/SelectionAndDrawerState.h"
#include "utility/NText.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"

#include <QCoroTask>
#include <QList>
#include <QRandomGenerator>
#include <QStringList>
#include <QVector2D>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vanrik {

class CreateZoneService;
class Floor;
class ICreateElementService;
class IContext;
class IElementRepository;
class IElementTypeRepository;
class IFloorRepository;
class ITagRepository;
class IVanrikSelectionService;
class PlanElement;
class PlanElementType;
class VisualModel;
class Zone;

// The developer page that fills the open project with test data: sensors and actuators of a chosen or random type
// with fixed or random property values, rectangular zones, and connections between selected rows. Everything goes
// through the project's own services, so it is stored and announced like a planner's edit.
class TestDataGeneratorVM : public ViewModelBase
{
public:
    static constexpr const char* SensorsProperty = "Sensors";
    static constexpr const char* ActuatorsProperty = "Actuators";
    static constexpr const char* SensorCountProperty = "SensorCount";
    static constexpr const char* ActuatorCountProperty = "ActuatorCount";
    static constexpr const char* SelectedSensorTypeProperty = "SelectedSensorType";
    static constexpr const char* SelectedActuatorTypeProperty = "SelectedActuatorType";
    static constexpr const char* SensorRandomPlacementProperty = "SensorRandomPlacement";
    static constexpr const char* ActuatorRandomPlacementProperty = "ActuatorRandomPlacement";
    static constexpr const char* DifferentZonesProperty = "DifferentZones";
    static constexpr const char* IsPartOfSystemProperty = "IsPartOfSystem";

    static constexpr const char* kRandom = "Random";
    static constexpr const char* kNotSpecified = "Not Specified";
    static constexpr const char* kInRoom = "In Room";
    // A zone side whose box is empty.
    static constexpr float kDefaultZoneSide = 50.0f;
    // New elements reach the file in units of this many, each one commit (and one commit per tag link after it).
    static constexpr int kElementsPerUnit = 500;

    using Progress = std::function<void(double)>;
    using Rows = std::vector<std::shared_ptr<ExtendedElement>>;
    using PropertyValues = std::map<PlanElementProperty, NText>;

    // random, when given, is the one source of every random draw (tests fix its seed); otherwise one seeded by the
    // system.
    TestDataGeneratorVM(std::shared_ptr<ICreateElementService> createElementService,
                        std::shared_ptr<IElementRepository> elementRepository,
                        std::shared_ptr<IFloorRepository> floorRepository,
                        std::shared_ptr<IElementTypeRepository> elementTypeRepository,
                        std::shared_ptr<ITagRepository> tagRepository,
                        std::shared_ptr<IVanrikSelectionService> selectionService,
                        std::shared_ptr<VisualModel> visualModel, std::shared_ptr<IContext> context,
                        std::shared_ptr<CreateZoneService> createZoneService,
                        std::shared_ptr<QRandomGenerator> random = nullptr);
    ~TestDataGeneratorVM() override;

    // --- bindable state ---
    const Rows& Sensors() const noexcept { return m_sensors; }
    const Rows& Actuators() const noexcept { return m_actuators; }
    int SensorCount() const noexcept { return m_sensorCount; }
    void SetSensorCount(int value) { Set(m_sensorCount, value, SensorCountProperty); }
    int ActuatorCount() const noexcept { return m_actuatorCount; }
    void SetActuatorCount(int value) { Set(m_actuatorCount, value, ActuatorCountProperty); }
    const QString& SelectedSensorType() const noexcept { return m_selectedSensorType; }
    void SetSelectedSensorType(const QString& value) { Set(m_selectedSensorType, value, SelectedSensorTypeProperty); }
    const QString& SelectedActuatorType() const noexcept { return m_selectedActuatorType; }
    void SetSelectedActuatorType(const QString& value)
    {
        Set(m_selectedActuatorType, value, SelectedActuatorTypeProperty);
    }
    const QStringList& SensorTypeNames() const noexcept { return m_sensorTypeNames; }
    const QStringList& ActuatorTypeNames() const noexcept { return m_actuatorTypeNames; }
    bool SensorRandomPlacement() const noexcept { return m_sensorRandomPlacement; }
    void SetSensorRandomPlacement(bool value) { Set(m_sensorRandomPlacement, value, SensorRandomPlacementProperty); }
    bool ActuatorRandomPlacement() const noexcept { return m_actuatorRandomPlacement; }
    void SetActuatorRandomPlacement(bool value)
    {
        Set(m_actuatorRandomPlacement, value, ActuatorRandomPlacementProperty);
    }
    bool DifferentZones() const noexcept { return m_differentZones; }
    void SetDifferentZones(bool value) { Set(m_differentZones, value, DifferentZonesProperty); }
    bool IsPartOfSystem() const noexcept { return m_isPartOfSystem; }
    void SetIsPartOfSystem(bool value) { Set(m_isPartOfSystem, value, IsPartOfSystemProperty); }

    // none: a random value per element; "": no value; any other text: that value for every new element.
    const PropertyValues& SensorPropertyValues() const noexcept { return m_sensorPropertyValues; }
    const PropertyValues& ActuatorPropertyValues() const noexcept { return m_actuatorPropertyValues; }
    const std::map<PlanElementProperty, PlanElementPropertySetter>& PropertySetters() const noexcept
    {
        return m_propertySetters;
    }
    const std::shared_ptr<Floor>& FirstFloor() const noexcept { return m_firstFloor; }

    // --- the page's choice lists ---
    // The entries of the drop-down lists by property number (3, 4, 9, 15, 16, 18), the same for the whole process.
    static const std::map<int, QStringList>& PropertyValueChoices();
    // Empty for a number without a list.
    static QStringList GetComboBoxValues(int number);
    // The list entry that equals the stored value of the kind; "Random" when none does.
    QString GetPropDictValues(int number, bool isSensor) const;
    NText SetPropDictValues(int number, NText text, bool isSensor, bool forBoth, bool fromChoiceList);
    // "Random" is none; "In Room" and "Not Specified" are no value; any other text stays.
    static NText GetCorrespondingValue(const NText& text);

    // --- operations ---
    // Makes sensorCount sensors and then actuatorCount actuators, reporting base + done / all after each; then
    // rebuilds both lists. A failure ends the run; what was made before stays.
    QCoro::Task<void> UpdateElementsAsync(Progress progress, double sensorCount, double actuatorCount,
                                          double progressBase);
    // "sensor_check", "actuator_check", "sensor_uncheck", "actuator_uncheck", "sensor_random_check",
    // "actuator_random_check"; any other command does nothing. A random top-up keeps what is selected and adds
    // random rows until the target (at most every row) is reached.
    void SelectElements(const QString& command, double sensorTarget, double actuatorTarget);
    // Every selected sensor triggers every selected actuator; one report per sensor, posted to the UI thread.
    void CreateConnections(Progress progress, double progressBase);
    // No sensor of the project, child sensors included, triggers anything afterwards. The selection and the
    // drawer are put aside meanwhile and given back, also on failure.
    QCoro::Task<void> DeleteAllConnections(Progress progress, double progressBase);
    // count zones of one rectangle each (separate) or one zone of count rectangles, at random places of the
    // first floor; an empty (not a number) side is 50 canvas units. Runs up to its first wait when called.
    QCoro::Task<void> AddZone(double width, double height, bool separateZones, double count);

    // --- parts, open for tests ---
    // A point in [0, size.x) x [0, size.y).
    QVector2D GenerateRandomVectorBetween(QVector2D size);
    QString PropGenerator(PlanElementProperty number, bool isSensor, int index);
    // The new element, or none when no type fits.
    QCoro::Task<std::shared_ptr<PlanElement>> RandomElementGenerator(bool isSensor, NText typeName, int index);
    static QList<QVector2D> CreateRectangle(float width, float height);
    SelectionAndDrawerState SuspendSelectionAndDrawer();
    void RestoreSelectionAndDrawer(const SelectionAndDrawerState& state);

private:
    void PropertiesChanged(const QString& name);
    void rebuildRows();
    void randomTopUp(Rows& rows, double target);
    std::shared_ptr<PlanElementType> typeFor(bool isSensor, const NText& typeName);
    NText valueFor(PlanElementProperty number, bool isSensor, int index);
    QCoro::Task<std::shared_ptr<PlanElement>> createElement(bool isSensor, NText typeName, int index);
    // Made with its plain properties, given before it joins the project.
    void prepareProperties(PlanElement& element, bool isSensor, int index);
    // The tags (tags), or the plain properties that prepareProperties leaves (those that have to wait).
    QCoro::Task<void> setProperties(std::shared_ptr<PlanElement> element, bool isSensor, int index, bool tags);
    QCoro::Task<void> breathe();
    QCoro::Task<std::shared_ptr<Zone>> newZone();

    std::shared_ptr<ICreateElementService> m_createElementService;
    std::shared_ptr<IElementRepository> m_elementRepository;
    std::shared_ptr<IFloorRepository> m_floorRepository;
    std::shared_ptr<IElementTypeRepository> m_elementTypeRepository;
    std::shared_ptr<ITagRepository> m_tagRepository;
    std::shared_ptr<IVanrikSelectionService> m_selectionService;
    std::shared_ptr<VisualModel> m_visualModel;
    std::shared_ptr<IContext> m_context;
    std::shared_ptr<CreateZoneService> m_createZoneService;
    std::shared_ptr<QRandomGenerator> m_random;
    // The label lists random values are drawn from, made once per generation run rather than once per element.
    struct DrawnLabels
    {
        QStringList wiring;
        QStringList positions;
    };
    std::optional<DrawnLabels> m_runLabels;

    std::map<PlanElementProperty, PlanElementPropertySetter> m_propertySetters;
    // The setters that need no waiting, called directly (thousands of elements times every property), by number.
    std::map<PlanElementProperty, PlanElementPropertyExtensions::DirectSetter> m_directSetters;
    // Whether a plain property has a setter that has to wait (set once the element is made).
    bool m_waitingPlainSetters = false;
    PropertyValues m_sensorPropertyValues;
    PropertyValues m_actuatorPropertyValues;
    QStringList m_sensorTypeNames;
    QStringList m_actuatorTypeNames;
    QString m_selectedSensorType;
    QString m_selectedActuatorType;
    Rows m_sensors;
    Rows m_actuators;
    int m_sensorCount = 0;
    int m_actuatorCount = 0;
    bool m_sensorRandomPlacement = false;
    bool m_actuatorRandomPlacement = false;
    bool m_differentZones = false;
    bool m_isPartOfSystem = false;
    std::shared_ptr<Floor> m_firstFloor;
    qint64 m_lastBreath = 0;
    ScopedConnection m_ownHandler;
};

} // namespace vanrik

#pragma once

#include "app/navigation/Page.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <exception>
#include <map>
#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;

namespace vanrik {

class ExtendedElement;
class IDelay;
class ILogger;
class IMessageBoxService;
class ProgressReporter;
class TestDataGeneratorVM;

// The developer page that fills the open project with test data: how many sensors and actuators of which type
// with which values, rows to connect, zones; a progress ring covers the page while an operation runs.
class TestDataGenerator : public Page
{
    Q_OBJECT
public:
    static constexpr qint64 kWindowId = 700614;
    static constexpr int kOverlayWaitMs = 100;

    explicit TestDataGenerator(QWidget* parent = nullptr);
    // With the services given instead of resolved.
    TestDataGenerator(std::shared_ptr<TestDataGeneratorVM> model, std::shared_ptr<IMessageBoxService> messages,
                      std::shared_ptr<IDelay> delay, std::shared_ptr<ILogger> logger, QWidget* parent = nullptr);
    ~TestDataGenerator() override;

    const std::shared_ptr<TestDataGeneratorVM>& Model() const { return m_model; }

    // --- handlers, by what their sender is ---
    // A button's name is the command.
    void Check_Click(QObject* sender);
    // A combo box whose tag is a property number stores its text for that number.
    void Sensor_ComboBox_Changed(QObject* sender);
    void Actuator_ComboBox_Changed(QObject* sender);
    // The "Yes" / "No" group of the system.
    void RadioButton_SelectionChanged(QObject* sender);
    void SensorSearchTextBox_TextChanged();
    void ActuatorSearchTextBox_TextChanged();
    QCoro::Task<void> GenerateButtonClick();
    QCoro::Task<void> AddZoneButtonClicked(QObject* sender);
    QCoro::Task<void> CreateConnectionButtonClick();
    QCoro::Task<void> DeleteConnectionButtonClick();
    // Shows the ring at 0.05 over the page, waits 100 ms and gives its reporter.
    QCoro::Task<std::shared_ptr<ProgressReporter>> InitProgress();
    // Waits 100 ms and removes every overlay of the page.
    QCoro::Task<void> RemoveOverlays();

    // --- controls ---
    QWidget* OverlayHost() const { return m_overlayHost; }
    QSlider* SensorCountSlider() const { return m_sensorCount; }
    QSlider* ActuatorCountSlider() const { return m_actuatorCount; }
    QSlider* SensorSelectionSlider() const { return m_sensorSelection; }
    QSlider* ActuatorSelectionSlider() const { return m_actuatorSelection; }
    QSlider* ZoneCountSlider() const { return m_zoneCount; }
    QListWidget* SensorList() const { return m_sensorList; }
    QListWidget* ActuatorList() const { return m_actuatorList; }
    QLineEdit* SensorSearch() const { return m_sensorSearch; }
    QLineEdit* ActuatorSearch() const { return m_actuatorSearch; }
    QLineEdit* SystemText() const { return m_systemText; }
    QLabel* SystemLabel() const { return m_systemLabel; }
    QButtonGroup* SystemChoice() const { return m_systemChoice; }
    QRadioButton* YesButton() const { return m_yes; }
    QRadioButton* NoButton() const { return m_no; }
    QCheckBox* SensorPlacement() const { return m_sensorPlacement; }
    QCheckBox* ActuatorPlacement() const { return m_actuatorPlacement; }
    QCheckBox* SeparateZones() const { return m_separateZones; }
    QLineEdit* ZoneWidth() const { return m_zoneWidth; }
    QLineEdit* ZoneHeight() const { return m_zoneHeight; }
    QComboBox* SensorTypes() const { return m_sensorTypes; }
    QComboBox* ActuatorTypes() const { return m_actuatorTypes; }
    QPushButton* ZoneButton() const { return m_zoneButton; }
    QPushButton* ConnectButton() const { return m_connectButton; }
    QPushButton* DisconnectButton() const { return m_disconnectButton; }
    QPushButton* GenerateButton() const { return m_generateButton; }

private:
    struct ListBinding
    {
        QListWidget* list = nullptr;
        // The rows the list shows, by item index.
        std::vector<std::shared_ptr<ExtendedElement>> shown;
        std::vector<ScopedConnection> connections;
        bool updating = false;
    };

    void build();
    QWidget* buildGenerationSet(bool isSensor);
    QWidget* buildSelection(bool isSensor);
    QWidget* buildRest();
    void bind();
    void refresh(const QString& name);
    void comboBoxChanged(QObject* sender, bool isSensor);
    void showRows(ListBinding& binding, const std::vector<std::shared_ptr<ExtendedElement>>& rows);
    void filter(ListBinding& binding, bool isSensor, const QString& text);
    double zoneSide(QLineEdit* box) const;
    QCoro::Task<void> fail(std::exception_ptr failure, QString operation);
    // Awaits a handler's work: a failure is logged and shown once and the overlay goes, unless the page is gone.
    QCoro::Task<void> reportFailure(QString operation, QCoro::Task<void> run);
    QCoro::Task<void> wait();

    std::shared_ptr<TestDataGeneratorVM> m_model;
    std::shared_ptr<IMessageBoxService> m_messages;
    std::shared_ptr<IDelay> m_delay;
    std::shared_ptr<ILogger> m_logger;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_registered = false;
    std::vector<ScopedConnection> m_subscriptions;
    ListBinding m_sensorRows;
    ListBinding m_actuatorRows;

    QWidget* m_overlayHost = nullptr;
    QCheckBox* m_sensorPlacement = nullptr;
    QCheckBox* m_actuatorPlacement = nullptr;
    QSlider* m_sensorCount = nullptr;
    QSlider* m_actuatorCount = nullptr;
    QComboBox* m_sensorTypes = nullptr;
    QComboBox* m_actuatorTypes = nullptr;
    std::vector<QComboBox*> m_sensorChoices;
    std::vector<QComboBox*> m_actuatorChoices;
    std::map<QLineEdit*, int> m_textBoxNumbers;
    QLineEdit* m_systemText = nullptr;
    QLabel* m_systemLabel = nullptr;
    QButtonGroup* m_systemChoice = nullptr;
    QRadioButton* m_yes = nullptr;
    QRadioButton* m_no = nullptr;
    QListWidget* m_sensorList = nullptr;
    QListWidget* m_actuatorList = nullptr;
    QLineEdit* m_sensorSearch = nullptr;
    QLineEdit* m_actuatorSearch = nullptr;
    QSlider* m_sensorSelection = nullptr;
    QSlider* m_actuatorSelection = nullptr;
    QSlider* m_zoneCount = nullptr;
    QCheckBox* m_separateZones = nullptr;
    QLineEdit* m_zoneWidth = nullptr;
    QLineEdit* m_zoneHeight = nullptr;
    QPushButton* m_zoneButton = nullptr;
    QPushButton* m_connectButton = nullptr;
    QPushButton* m_disconnectButton = nullptr;
    QPushButton* m_generateButton = nullptr;
};

} // namespace vanrik

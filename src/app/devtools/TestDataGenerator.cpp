#include "app/devtools/TestDataGenerator.h"

#include "app/AppServices.h"
#include "app/controls/VanrikProgressBar.h"
#include "app/services/CategoryLogger.h"
#include "utility/ProgressReporter.h"
#include "app/navigation/ModalPopupWindow.h"
#include "app/navigation/OverlayHelper.h"
#include "data/model/CommonStringFormatters.h"
#include "data/model/PlanElement.h"
#include "data/service/IMessageBoxService.h"
#include "data/viewmodel/devtools/TestDataGeneratorVM.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/IDelay.h"
#include "utility/ILogger.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>
#include <limits>

namespace vanrik {

namespace {

// The property a combo box or text box stands for is kept as text, as its tag.
constexpr const char* kTag = "Tag";

struct Choice
{
    int number;
    const char* caption;
};

// The six choice lists of a generation set, in the page's order.
constexpr Choice kChoices[] = {
    {3, "TestDataGenerator_WiringType"},     {4, "TestDataGenerator_ConnectedBy"},
    {9, "TestDataGenerator_KopplerPosition"}, {15, "TestDataGenerator_Position"},
    {16, "TestDataGenerator_IsOutside"},     {18, "TestDataGenerator_IsFavorite"},
};

struct TextBox
{
    int number;
    const char* name; // after "Sensor_" or "Actuator_"
    const char* caption;
};

// The nine text boxes of a generation set.
constexpr TextBox kTextBoxes[] = {
    {10, "Number_Text", "TestDataGenerator_Number"},
    {11, "Special_Verification_Properties_Text", "TestDataGenerator_SpecialVerification"},
    {12, "Alarm_State_Text", "TestDataGenerator_AlarmState"},
    {13, "Product_Name_Text", "TestDataGenerator_ProductName"},
    {14, "Location_In_Room_Text", "TestDataGenerator_LocationInRoom"},
    {5, "Location_Koppler_Text", "TestDataGenerator_LocationKoppler"},
    {6, "Koppel_punkt_Text", "TestDataGenerator_Koppelpunkt"},
    {7, "Koppler_ISP_Text", "TestDataGenerator_KopplerISP"},
    {8, "Koppel_Steuergruppe_Text", "TestDataGenerator_KopplerSteuergruppe"},
};

QString failureText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const VanrikError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

// A slider with its value shown beside it.
QSlider* slider(QWidget* parent, QGridLayout* grid, int row, int column, const QString& caption, int maximum,
                int value, const QString& name)
{
    auto* label = new QLabel(caption, parent);
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(name);
    s->setRange(0, maximum);
    s->setValue(value);
    s->setPageStep(10);
    auto* shown = new QLabel(QString::number(value), parent);
    shown->setMinimumWidth(shown->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    QObject::connect(s, &QSlider::valueChanged, shown, [shown](int v) { shown->setNum(v); });
    grid->addWidget(label, row, column);
    auto* line = new QHBoxLayout();
    line->addWidget(s, 1);
    line->addWidget(shown);
    grid->addLayout(line, row, column + 1);
    return s;
}

} // namespace

TestDataGenerator::TestDataGenerator(QWidget* parent)
    : TestDataGenerator(AppServices::Get<TestDataGeneratorVM>(), AppServices::Get<IMessageBoxService>(),
                        AppServices::Get<IDelay>(), AppServices::Get<CategoryLogger<TestDataGenerator>>(), parent)
{
}

TestDataGenerator::TestDataGenerator(std::shared_ptr<TestDataGeneratorVM> model,
                                     std::shared_ptr<IMessageBoxService> messages, std::shared_ptr<IDelay> delay,
                                     std::shared_ptr<ILogger> logger, QWidget* parent)
    : Page(parent), m_model(std::move(model)), m_messages(std::move(messages)),
      m_delay(delay ? std::move(delay) : realDelay()), m_logger(logger ? std::move(logger) : nullLogger())
{
    setObjectName(QStringLiteral("TestDataGenerator"));
    if (!m_model)
        throw InvalidOperationError(QStringLiteral("No test data model in this window's services."));
    build();
    bind();
    connect(this, &Page::Loaded, this, [this] {
        if (m_messages && !m_registered) {
            m_registered = true;
            fireAndForget(m_messages->RegisterWindow(kWindowId, this));
        }
    });
    connect(this, &Page::Unloaded, this, [this] {
        if (m_messages && m_registered) {
            m_registered = false;
            m_messages->UnregisterWindow(kWindowId);
        }
    });
}

TestDataGenerator::~TestDataGenerator()
{
    *m_alive = false;
    m_sensorRows.connections.clear();
    m_actuatorRows.connections.clear();
    m_subscriptions.clear();
    if (m_messages && m_registered)
        m_messages->UnregisterWindow(kWindowId);
}

// --- building ---

void TestDataGenerator::build()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Everything lies on the overlay host, so the progress overlay covers the whole page.
    m_overlayHost = new QWidget(this);
    m_overlayHost->setObjectName(QStringLiteral("OverlayHost"));
    outer->addWidget(m_overlayHost);

    auto* layout = new QVBoxLayout(m_overlayHost);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(8);
    auto* sets = new QHBoxLayout();
    sets->addWidget(buildGenerationSet(true), 1);
    sets->addWidget(buildGenerationSet(false), 1);
    layout->addLayout(sets);

    auto* lower = new QHBoxLayout();
    lower->addWidget(buildSelection(true), 1);
    lower->addWidget(buildSelection(false), 1);
    lower->addWidget(buildRest(), 1);
    layout->addLayout(lower, 1);
}

QWidget* TestDataGenerator::buildGenerationSet(bool isSensor)
{
    const QString prefix = isSensor ? QStringLiteral("Sensor_") : QStringLiteral("Actuator_");
    auto* box = new QGroupBox(isSensor ? qtTrId("TestDataGenerator_SensorsTitle")
                                       : qtTrId("TestDataGenerator_ActuatorsTitle"),
                              m_overlayHost);
    box->setObjectName(prefix + QStringLiteral("Generation"));
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto* placement = new QCheckBox(qtTrId("TestDataGenerator_RandomPlacement"), box);
    placement->setObjectName(prefix + QStringLiteral("Random_Placement"));
    grid->addWidget(placement, 0, 0, 1, 2);
    QSlider* count = slider(box, grid, 1, 0, qtTrId("TestDataGenerator_Count"), 5000, 10,
                            prefix + QStringLiteral("Count_Slider"));
    grid->addWidget(new QLabel(qtTrId("TestDataGenerator_Type"), box), 2, 0);
    auto* types = new QComboBox(box);
    types->setObjectName(prefix + QStringLiteral("Type"));
    grid->addWidget(types, 2, 1);

    std::vector<QComboBox*>& choices = isSensor ? m_sensorChoices : m_actuatorChoices;
    int row = 3;
    for (const Choice& c : kChoices) {
        grid->addWidget(new QLabel(qtTrId(c.caption), box), row, 0);
        auto* combo = new QComboBox(box);
        combo->setObjectName(prefix + QStringLiteral("ComboBox_%1").arg(c.number));
        combo->setProperty(kTag, QString::number(c.number));
        grid->addWidget(combo, row, 1);
        choices.push_back(combo);
        ++row;
    }
    row = 0;
    for (const TextBox& t : kTextBoxes) {
        grid->addWidget(new QLabel(qtTrId(t.caption), box), row, 2);
        auto* edit = new QLineEdit(box);
        edit->setObjectName(prefix + QLatin1String(t.name));
        edit->setProperty(kTag, QString::number(t.number));
        grid->addWidget(edit, row, 3);
        m_textBoxNumbers[edit] = t.number;
        ++row;
    }

    if (isSensor) {
        m_sensorPlacement = placement;
        m_sensorCount = count;
        m_sensorTypes = types;
    } else {
        m_actuatorPlacement = placement;
        m_actuatorCount = count;
        m_actuatorTypes = types;
    }
    return box;
}

QWidget* TestDataGenerator::buildSelection(bool isSensor)
{
    const QString kind = isSensor ? QStringLiteral("sensor") : QStringLiteral("actuator");
    auto* box = new QGroupBox(isSensor ? qtTrId("TestDataGenerator_SensorSelection")
                                       : qtTrId("TestDataGenerator_ActuatorSelection"),
                              m_overlayHost);
    auto* layout = new QVBoxLayout(box);
    layout->setSpacing(4);
    auto* search = new QLineEdit(box);
    search->setObjectName(isSensor ? QStringLiteral("SensorSearchTextBox") : QStringLiteral("ActuatorSearchTextBox"));
    search->setPlaceholderText(qtTrId("TestDataGenerator_Search"));
    search->setClearButtonEnabled(true);
    layout->addWidget(search);
    auto* list = new QListWidget(box);
    list->setObjectName(isSensor ? QStringLiteral("SensorList") : QStringLiteral("ActuatorList"));
    list->setUniformItemSizes(true);
    layout->addWidget(list, 1);
    auto* buttons = new QHBoxLayout();
    const std::pair<const char*, const char*> commands[] = {
        {"_check", "TestDataGenerator_CheckAll"},
        {"_uncheck", "TestDataGenerator_UncheckAll"},
        {"_random_check", "TestDataGenerator_RandomCheck"},
    };
    for (const auto& [suffix, caption] : commands) {
        auto* button = new QPushButton(qtTrId(caption), box);
        button->setObjectName(kind + QLatin1String(suffix));
        connect(button, &QPushButton::clicked, this, [this, button] { Check_Click(button); });
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    auto* grid = new QGridLayout();
    QSlider* target = slider(box, grid, 0, 0, qtTrId("TestDataGenerator_RandomTarget"), 0, 0,
                             kind + QStringLiteral("_random_target"));
    layout->addLayout(grid);

    if (isSensor) {
        m_sensorSearch = search;
        m_sensorList = list;
        m_sensorSelection = target;
        m_sensorRows.list = list;
    } else {
        m_actuatorSearch = search;
        m_actuatorList = list;
        m_actuatorSelection = target;
        m_actuatorRows.list = list;
    }
    return box;
}

QWidget* TestDataGenerator::buildRest()
{
    auto* column = new QWidget(m_overlayHost);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* system = new QGroupBox(qtTrId("TestDataGenerator_SystemTitle"), column);
    auto* systemGrid = new QGridLayout(system);
    systemGrid->addWidget(new QLabel(qtTrId("TestDataGenerator_SystemQuestion"), system), 0, 0);
    m_yes = new QRadioButton(qtTrId("TestDataGenerator_Yes"), system);
    m_yes->setObjectName(QStringLiteral("Yes"));
    m_no = new QRadioButton(qtTrId("TestDataGenerator_No"), system);
    m_no->setObjectName(QStringLiteral("No"));
    m_systemChoice = new QButtonGroup(system);
    m_systemChoice->setObjectName(QStringLiteral("SystemChoice"));
    m_systemChoice->addButton(m_yes);
    m_systemChoice->addButton(m_no);
    auto* choice = new QHBoxLayout();
    choice->addWidget(m_yes);
    choice->addWidget(m_no);
    choice->addStretch(1);
    systemGrid->addLayout(choice, 0, 1);
    m_systemLabel = new QLabel(qtTrId("TestDataGenerator_SystemName"), system);
    m_systemLabel->setObjectName(QStringLiteral("System_Label"));
    systemGrid->addWidget(m_systemLabel, 1, 0);
    m_systemText = new QLineEdit(system);
    m_systemText->setObjectName(QStringLiteral("System_Text"));
    systemGrid->addWidget(m_systemText, 1, 1);
    systemGrid->setColumnStretch(1, 1);
    layout->addWidget(system);

    auto* zones = new QGroupBox(qtTrId("TestDataGenerator_ZonesTitle"), column);
    auto* zoneGrid = new QGridLayout(zones);
    m_zoneCount = slider(zones, zoneGrid, 0, 0, qtTrId("TestDataGenerator_Count"), 100, 3,
                         QStringLiteral("Zone_Count_Slider"));
    auto* validator = new QDoubleValidator(0, 100000, 2, zones);
    const std::pair<const char*, QLineEdit**> sides[] = {{"TestDataGenerator_ZoneWidth", &m_zoneWidth},
                                                         {"TestDataGenerator_ZoneHeight", &m_zoneHeight}};
    int row = 1;
    for (const auto& [caption, field] : sides) {
        zoneGrid->addWidget(new QLabel(qtTrId(caption), zones), row, 0);
        *field = new QLineEdit(QStringLiteral("100"), zones);
        (*field)->setValidator(validator);
        zoneGrid->addWidget(*field, row, 1);
        ++row;
    }
    m_zoneWidth->setObjectName(QStringLiteral("Zone_Width"));
    m_zoneHeight->setObjectName(QStringLiteral("Zone_Height"));
    m_separateZones = new QCheckBox(qtTrId("TestDataGenerator_SeparateZones"), zones);
    m_separateZones->setObjectName(QStringLiteral("Different_Zones"));
    zoneGrid->addWidget(m_separateZones, row, 0, 1, 2);
    m_zoneButton = new QPushButton(qtTrId("TestDataGenerator_AddZones"), zones);
    m_zoneButton->setObjectName(QStringLiteral("ZoneButton"));
    zoneGrid->addWidget(m_zoneButton, row + 1, 0, 1, 2);
    layout->addWidget(zones);

    auto* connections = new QHBoxLayout();
    m_connectButton = new QPushButton(qtTrId("TestDataGenerator_Connect"), column);
    m_connectButton->setObjectName(QStringLiteral("ConnectButton"));
    m_disconnectButton = new QPushButton(qtTrId("TestDataGenerator_Disconnect"), column);
    m_disconnectButton->setObjectName(QStringLiteral("DisconnectButton"));
    connections->addWidget(m_connectButton);
    connections->addWidget(m_disconnectButton);
    layout->addLayout(connections);
    layout->addStretch(1);
    m_generateButton = new QPushButton(qtTrId("TestDataGenerator_Generate"), column);
    m_generateButton->setObjectName(QStringLiteral("GenerateButton"));
    m_generateButton->setDefault(true);
    layout->addWidget(m_generateButton);
    return column;
}

// --- binding ---

void TestDataGenerator::bind()
{
    TestDataGeneratorVM& vm = *m_model;
    m_sensorTypes->addItems(vm.SensorTypeNames());
    m_actuatorTypes->addItems(vm.ActuatorTypeNames());
    for (bool isSensor : {true, false}) {
        for (QComboBox* combo : isSensor ? m_sensorChoices : m_actuatorChoices) {
            const int number = combo->property(kTag).toString().toInt();
            combo->addItems(TestDataGeneratorVM::GetComboBoxValues(number));
            combo->setCurrentText(vm.GetPropDictValues(number, isSensor));
            connect(combo, &QComboBox::currentIndexChanged, this,
                    [this, combo, isSensor] { comboBoxChanged(combo, isSensor); });
        }
    }
    for (const auto& [edit, number] : m_textBoxNumbers) {
        const bool isSensor = edit->objectName().startsWith(QLatin1String("Sensor_"));
        const int n = number;
        vm.SetPropDictValues(n, edit->text(), isSensor, false, false);
        connect(edit, &QLineEdit::textChanged, this,
                [this, n, isSensor](const QString& text) { m_model->SetPropDictValues(n, text, isSensor, false, false); });
    }
    vm.SetPropDictValues(17, m_systemText->text(), false, true, false);
    connect(m_systemText, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_model->SetPropDictValues(17, text, false, true, false); });
    (vm.IsPartOfSystem() ? m_yes : m_no)->setChecked(true);
    m_systemLabel->setEnabled(vm.IsPartOfSystem());
    connect(m_systemChoice, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool checked) {
        if (checked)
            RadioButton_SelectionChanged(m_systemChoice);
    });

    connect(m_sensorPlacement, &QCheckBox::toggled, this, [this](bool on) { m_model->SetSensorRandomPlacement(on); });
    connect(m_actuatorPlacement, &QCheckBox::toggled, this,
            [this](bool on) { m_model->SetActuatorRandomPlacement(on); });
    connect(m_separateZones, &QCheckBox::toggled, this, [this](bool on) { m_model->SetDifferentZones(on); });
    connect(m_sensorTypes, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { m_model->SetSelectedSensorType(text); });
    connect(m_actuatorTypes, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { m_model->SetSelectedActuatorType(text); });
    // The targets' maxima follow the row counts both ways.
    connect(m_sensorSelection, &QSlider::rangeChanged, this, [this](int, int maximum) { m_model->SetSensorCount(maximum); });
    connect(m_actuatorSelection, &QSlider::rangeChanged, this,
            [this](int, int maximum) { m_model->SetActuatorCount(maximum); });

    connect(m_sensorSearch, &QLineEdit::textChanged, this, [this] { SensorSearchTextBox_TextChanged(); });
    connect(m_actuatorSearch, &QLineEdit::textChanged, this, [this] { ActuatorSearchTextBox_TextChanged(); });
    for (ListBinding* binding : {&m_sensorRows, &m_actuatorRows}) {
        connect(binding->list, &QListWidget::itemChanged, this, [binding](QListWidgetItem* item) {
            if (binding->updating)
                return;
            const int index = binding->list->row(item);
            if (index >= 0 && std::size_t(index) < binding->shown.size())
                binding->shown[std::size_t(index)]->SetIsSelected(item->checkState() == Qt::Checked);
        });
    }

    connect(m_generateButton, &QPushButton::clicked, this, [this] { fireAndForget(GenerateButtonClick()); });
    connect(m_zoneButton, &QPushButton::clicked, this, [this] { fireAndForget(AddZoneButtonClicked(m_zoneButton)); });
    connect(m_connectButton, &QPushButton::clicked, this, [this] { fireAndForget(CreateConnectionButtonClick()); });
    connect(m_disconnectButton, &QPushButton::clicked, this,
            [this] { fireAndForget(DeleteConnectionButtonClick()); });

    m_subscriptions.emplace_back(vm.PropertyChanged.connect([this](const QString& name) { refresh(name); }));
    for (const char* name : {TestDataGeneratorVM::SensorRandomPlacementProperty,
                             TestDataGeneratorVM::ActuatorRandomPlacementProperty,
                             TestDataGeneratorVM::DifferentZonesProperty, TestDataGeneratorVM::IsPartOfSystemProperty,
                             TestDataGeneratorVM::SelectedSensorTypeProperty,
                             TestDataGeneratorVM::SelectedActuatorTypeProperty,
                             TestDataGeneratorVM::SensorCountProperty, TestDataGeneratorVM::ActuatorCountProperty})
        refresh(QString::fromLatin1(name));
    showRows(m_sensorRows, vm.Sensors());
    showRows(m_actuatorRows, vm.Actuators());
}

void TestDataGenerator::refresh(const QString& name)
{
    const TestDataGeneratorVM& vm = *m_model;
    if (name == QLatin1String(TestDataGeneratorVM::SensorRandomPlacementProperty))
        m_sensorPlacement->setChecked(vm.SensorRandomPlacement());
    else if (name == QLatin1String(TestDataGeneratorVM::ActuatorRandomPlacementProperty))
        m_actuatorPlacement->setChecked(vm.ActuatorRandomPlacement());
    else if (name == QLatin1String(TestDataGeneratorVM::DifferentZonesProperty))
        m_separateZones->setChecked(vm.DifferentZones());
    else if (name == QLatin1String(TestDataGeneratorVM::IsPartOfSystemProperty))
        m_systemText->setEnabled(vm.IsPartOfSystem());
    else if (name == QLatin1String(TestDataGeneratorVM::SelectedSensorTypeProperty))
        m_sensorTypes->setCurrentText(vm.SelectedSensorType());
    else if (name == QLatin1String(TestDataGeneratorVM::SelectedActuatorTypeProperty))
        m_actuatorTypes->setCurrentText(vm.SelectedActuatorType());
    else if (name == QLatin1String(TestDataGeneratorVM::SensorCountProperty))
        m_sensorSelection->setMaximum(vm.SensorCount());
    else if (name == QLatin1String(TestDataGeneratorVM::ActuatorCountProperty))
        m_actuatorSelection->setMaximum(vm.ActuatorCount());
}

void TestDataGenerator::showRows(ListBinding& binding, const std::vector<std::shared_ptr<ExtendedElement>>& rows)
{
    binding.connections.clear();
    binding.updating = true;
    binding.list->clear();
    binding.shown = rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        auto* item = new QListWidgetItem(row->Element()->Number().value_or(QString()));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(row->IsSelected() ? Qt::Checked : Qt::Unchecked);
        binding.list->addItem(item);
        ListBinding* b = &binding;
        std::weak_ptr<ExtendedElement> weak = row;
        binding.connections.emplace_back(row->PropertyChanged.connect([b, item, weak](const QString&) {
            const auto r = weak.lock();
            if (!r)
                return;
            b->updating = true;
            item->setCheckState(r->IsSelected() ? Qt::Checked : Qt::Unchecked);
            b->updating = false;
        }));
        std::weak_ptr<PlanElement> element = row->Element();
        binding.connections.emplace_back(row->Element()->PropertyChanged.connect([item, element](const QString& n) {
            if (n != QLatin1String(PlanElement::NumberProperty))
                return;
            if (const auto e = element.lock())
                item->setText(e->Number().value_or(QString()));
        }));
    }
    binding.updating = false;
}

void TestDataGenerator::filter(ListBinding& binding, bool isSensor, const QString& text)
{
    std::vector<std::shared_ptr<ExtendedElement>> found;
    for (const auto& row : isSensor ? m_model->Sensors() : m_model->Actuators()) {
        const NText number = row->Element()->Number();
        if (number && number->contains(text, Qt::CaseSensitive))
            found.push_back(row);
    }
    showRows(binding, found);
}

// --- handlers ---

void TestDataGenerator::Check_Click(QObject* sender)
{
    auto* button = qobject_cast<QAbstractButton*>(sender);
    if (!button)
        return;
    m_model->SelectElements(button->objectName(), m_sensorSelection->value(), m_actuatorSelection->value());
}

void TestDataGenerator::comboBoxChanged(QObject* sender, bool isSensor)
{
    auto* combo = qobject_cast<QComboBox*>(sender);
    if (!combo)
        return;
    const QString tag = combo->property(kTag).toString();
    if (tag.isEmpty())
        return;
    bool ok = false;
    const int number = QLocale().toInt(tag, &ok);
    if (!ok)
        return;
    m_model->SetPropDictValues(number, combo->currentText(), isSensor, false, true);
}

void TestDataGenerator::Sensor_ComboBox_Changed(QObject* sender)
{
    comboBoxChanged(sender, true);
}

void TestDataGenerator::Actuator_ComboBox_Changed(QObject* sender)
{
    comboBoxChanged(sender, false);
}

void TestDataGenerator::RadioButton_SelectionChanged(QObject* sender)
{
    auto* group = qobject_cast<QButtonGroup*>(sender);
    if (!group || !group->checkedButton())
        return;
    const QString item = group->checkedButton()->objectName();
    if (item == u"Yes") {
        m_model->SetIsPartOfSystem(true);
        m_systemLabel->setEnabled(true);
    } else if (item == u"No") {
        m_model->SetIsPartOfSystem(false);
        m_systemText->clear();
        m_systemLabel->setEnabled(false);
    }
}

void TestDataGenerator::SensorSearchTextBox_TextChanged()
{
    filter(m_sensorRows, true, m_sensorSearch->text());
}

void TestDataGenerator::ActuatorSearchTextBox_TextChanged()
{
    filter(m_actuatorRows, false, m_actuatorSearch->text());
}

QCoro::Task<void> TestDataGenerator::wait()
{
    auto pause = m_delay->delay(std::chrono::milliseconds(kOverlayWaitMs));
    co_await std::move(pause);
}

QCoro::Task<std::shared_ptr<ProgressReporter>> TestDataGenerator::InitProgress()
{
    auto* bar = new VanrikProgressBar();
    auto progress = std::make_shared<ProgressReporter>();
    bar->SetProgressIndicator(progress);
    progress->Report(0.05);
    ModalPopupWindow* popup = OverlayHelper::AddFixedSizeOverlay(bar, m_overlayHost, QString(), false, QMargins());
    // The operation decides when the ring goes; the user cannot close it.
    popup->SetDisableClosing(true);
    auto pause = wait();
    co_await std::move(pause);
    co_return progress;
}

QCoro::Task<void> TestDataGenerator::RemoveOverlays()
{
    const std::shared_ptr<bool> alive = m_alive;
    auto pause = wait();
    co_await std::move(pause);
    if (*alive)
        OverlayHelper::RemoveAllOverlays(m_overlayHost);
}

QCoro::Task<void> TestDataGenerator::fail(std::exception_ptr failure, QString operation)
{
    const QString text = failureText(failure);
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        m_logger->Log(LogLevel::Error, QStringLiteral("TestDataFailed"),
                      QStringLiteral("Test data {Operation} failed: {Message}"), {operation, text}, &e);
    } catch (...) {
        m_logger->Log(LogLevel::Error, QStringLiteral("TestDataFailed"),
                      QStringLiteral("Test data {Operation} failed: {Message}"), {operation, text}, nullptr);
    }
    OverlayHelper::RemoveAllOverlays(m_overlayHost);
    if (!m_messages)
        co_return;
    auto show = m_messages->Show(CommonStringFormatters::FormatComposite(qtTrId("TestDataGenerator_Failed"), {text}),
                                 qtTrId("TestDataGenerator_FailedTitle"), {}, kWindowId);
    co_await std::move(show);
}

QCoro::Task<void> TestDataGenerator::reportFailure(QString operation, QCoro::Task<void> run)
{
    const std::shared_ptr<bool> alive = m_alive;
    std::exception_ptr failure;
    try {
        co_await std::move(run);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && *alive) {
        auto report = fail(failure, operation);
        co_await std::move(report);
    }
}

QCoro::Task<void> TestDataGenerator::GenerateButtonClick()
{
    const std::shared_ptr<bool> alive = m_alive;
    const auto work = [this, alive]() -> QCoro::Task<void> {
        auto init = InitProgress();
        std::shared_ptr<ProgressReporter> progress = co_await std::move(init);
        if (!*alive)
            co_return;
        auto run = m_model->UpdateElementsAsync(progress->AsFunction(), m_sensorCount->value(),
                                                m_actuatorCount->value(), 0.05);
        co_await std::move(run);
        if (!*alive)
            co_return;
        auto pause = wait();
        co_await std::move(pause);
        if (!*alive)
            co_return;
        OverlayHelper::RemoveAllOverlays(m_overlayHost);
        // Every row again, also while a search text is entered; the text stays.
        showRows(m_sensorRows, {});
        showRows(m_actuatorRows, {});
        showRows(m_sensorRows, m_model->Sensors());
        showRows(m_actuatorRows, m_model->Actuators());
    };
    auto run = reportFailure(QStringLiteral("generation"), work());
    co_await std::move(run);
}

double TestDataGenerator::zoneSide(QLineEdit* box) const
{
    bool ok = false;
    const double value = QLocale().toDouble(box->text(), &ok);
    return ok ? value : std::numeric_limits<double>::quiet_NaN();
}

QCoro::Task<void> TestDataGenerator::AddZoneButtonClicked(QObject* sender)
{
    if (!qobject_cast<QPushButton*>(sender))
        co_return;
    const std::shared_ptr<bool> alive = m_alive;
    const auto work = [this, alive]() -> QCoro::Task<void> {
        auto init = InitProgress();
        co_await std::move(init);
        if (!*alive)
            co_return;
        // The zones go on in the background; the ring goes after its short wait either way.
        fireAndForget(reportFailure(QStringLiteral("zones"),
                                    m_model->AddZone(zoneSide(m_zoneWidth), zoneSide(m_zoneHeight),
                                                     m_model->DifferentZones(), m_zoneCount->value())));
        auto remove = RemoveOverlays();
        co_await std::move(remove);
    };
    auto run = reportFailure(QStringLiteral("zones"), work());
    co_await std::move(run);
}

QCoro::Task<void> TestDataGenerator::CreateConnectionButtonClick()
{
    const std::shared_ptr<bool> alive = m_alive;
    const auto work = [this, alive]() -> QCoro::Task<void> {
        auto init = InitProgress();
        std::shared_ptr<ProgressReporter> progress = co_await std::move(init);
        if (!*alive)
            co_return;
        m_model->CreateConnections(progress->AsFunction(), 0.05);
        auto remove = RemoveOverlays();
        co_await std::move(remove);
    };
    auto run = reportFailure(QStringLiteral("connecting"), work());
    co_await std::move(run);
}

QCoro::Task<void> TestDataGenerator::DeleteConnectionButtonClick()
{
    const std::shared_ptr<bool> alive = m_alive;
    const auto work = [this, alive]() -> QCoro::Task<void> {
        auto init = InitProgress();
        std::shared_ptr<ProgressReporter> progress = co_await std::move(init);
        if (!*alive)
            co_return;
        auto run = m_model->DeleteAllConnections(progress->AsFunction(), 0.05);
        co_await std::move(run);
        auto remove = RemoveOverlays();
        co_await std::move(remove);
    };
    auto run = reportFailure(QStringLiteral("disconnecting"), work());
    co_await std::move(run);
}

} // namespace vanrik

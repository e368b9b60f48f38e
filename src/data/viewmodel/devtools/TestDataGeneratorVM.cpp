#include "data/viewmodel/devtools/TestDataGeneratorVM.h"

#include "data/model/Actor.h"
#include "data/model/Actortype.h"
#include "data/model/Floor.h"
#include "data/model/PositionInRoomExtensions.h"
#include "data/model/Sensor.h"
#include "data/model/Sensortype.h"
#include "data/model/VanrikSystem.h"
#include "data/model/WiringTypeExtensions.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/service/CreateZoneService.h"
#include "data/service/ICreateElementService.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/viewmodel/project/VisualModel.h"
#include "utility/Errors.h"
#include "utility/IContext.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <set>

namespace vanrik {

namespace {

using P = PlanElementProperty;

// How often a long run lets the window paint its progress and answer input.
constexpr qint64 kBreathEveryMs = 50;

// Systems and the favourite mark are tags, whose links are written with the element's row id: they are set once
// the element is in the file.
bool isTag(P number)
{
    return number == P::MainSystem || number == P::IsFavorite;
}

QString fixed(const char* text)
{
    return QString::fromLatin1(text);
}

template <typename Map>
QStringList valuesOf(const Map& map)
{
    QStringList values;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        values.append(it.value());
    return values;
}

std::vector<std::shared_ptr<PlanElement>> elementsOf(const TestDataGeneratorVM::Rows& rows)
{
    std::vector<std::shared_ptr<PlanElement>> elements;
    for (const auto& row : rows) {
        if (row->IsSelected())
            elements.push_back(row->Element());
    }
    return elements;
}

template <typename T>
TestDataGeneratorVM::Rows rowsOf(const std::vector<std::shared_ptr<T>>& elements)
{
    TestDataGeneratorVM::Rows rows;
    rows.reserve(elements.size());
    for (const auto& element : elements)
        rows.push_back(std::make_shared<ExtendedElement>(element));
    return rows;
}

} // namespace

TestDataGeneratorVM::TestDataGeneratorVM(std::shared_ptr<ICreateElementService> createElementService,
                                         std::shared_ptr<IElementRepository> elementRepository,
                                         std::shared_ptr<IFloorRepository> floorRepository,
                                         std::shared_ptr<IElementTypeRepository> elementTypeRepository,
                                         std::shared_ptr<ITagRepository> tagRepository,
                                         std::shared_ptr<IVanrikSelectionService> selectionService,
                                         std::shared_ptr<VisualModel> visualModel, std::shared_ptr<IContext> context,
                                         std::shared_ptr<CreateZoneService> createZoneService,
                                         std::shared_ptr<QRandomGenerator> random)
    : m_createElementService(std::move(createElementService)), m_elementRepository(std::move(elementRepository)),
      m_floorRepository(std::move(floorRepository)), m_elementTypeRepository(std::move(elementTypeRepository)),
      m_tagRepository(std::move(tagRepository)), m_selectionService(std::move(selectionService)),
      m_visualModel(std::move(visualModel)), m_context(std::move(context)),
      m_createZoneService(std::move(createZoneService)),
      m_random(random ? std::move(random) : std::make_shared<QRandomGenerator>(QRandomGenerator::securelySeeded()))
{
    if (!m_elementRepository)
        throw ArgumentNullError(QStringLiteral("elementRepository"));
    if (!m_floorRepository)
        throw ArgumentNullError(QStringLiteral("floorRepository"));
    if (!m_elementTypeRepository)
        throw ArgumentNullError(QStringLiteral("elementTypeRepository"));

    m_propertySetters = PlanElementPropertyExtensions::GetPropDictionary(m_tagRepository);
    for (const auto& entry : m_propertySetters) {
        if (const auto direct = PlanElementPropertyExtensions::GetDirectSetter(entry.first))
            m_directSetters.emplace(entry.first, direct);
        else if (!isTag(entry.first))
            m_waitingPlainSetters = true;
        m_sensorPropertyValues[entry.first] = std::nullopt;
        m_actuatorPropertyValues[entry.first] = std::nullopt;
    }

    m_sensorTypeNames.append(fixed(kRandom));
    for (const auto& type : m_elementTypeRepository->Sensortypes().toVector())
        m_sensorTypeNames.append(type->Name().value_or(QString()));
    m_actuatorTypeNames.append(fixed(kRandom));
    for (const auto& type : m_elementTypeRepository->Actortypes().toVector())
        m_actuatorTypeNames.append(type->Name().value_or(QString()));
    m_selectedSensorType = fixed(kRandom);
    m_selectedActuatorType = fixed(kRandom);

    m_sensors = rowsOf(m_elementRepository->GetListOfSensors());
    m_actuators = rowsOf(m_elementRepository->GetListOfActuators());
    m_sensorCount = int(m_sensors.size());
    m_actuatorCount = int(m_actuators.size());

    const auto floors = m_floorRepository->AllFloors();
    if (floors.isEmpty())
        throw InvalidOperationError(QStringLiteral("Sequence contains no elements"));
    m_firstFloor = floors.first();

    m_ownHandler = PropertyChanged.connect([this](const QString& name) { PropertiesChanged(name); });
}

TestDataGeneratorVM::~TestDataGeneratorVM() = default;

void TestDataGeneratorVM::PropertiesChanged(const QString& name)
{
    if (name == QLatin1String(IsPartOfSystemProperty)) {
        m_sensorPropertyValues[P::MainSystem] = std::nullopt;
        m_actuatorPropertyValues[P::MainSystem] = std::nullopt;
    } else if (name == QLatin1String(SensorsProperty)) {
        SetSensorCount(int(m_sensors.size()));
    } else if (name == QLatin1String(ActuatorsProperty)) {
        SetActuatorCount(int(m_actuators.size()));
    }
}

// --- choice lists ---

const std::map<int, QStringList>& TestDataGeneratorVM::PropertyValueChoices()
{
    static const std::map<int, QStringList> choices = [] {
        const QStringList positions{fixed(kRandom),         fixed(kInRoom),         QStringLiteral("Zwischendecke"),
                                    QStringLiteral("Doppelboden"), QStringLiteral("Anlage"), QStringLiteral("Schrank"),
                                    QStringLiteral("Wand"),        QStringLiteral(u"Lüftung")};
        const QStringList yesNo{fixed(kRandom), QStringLiteral("True"), QStringLiteral("False")};
        return std::map<int, QStringList>{
            {3, {fixed(kRandom), fixed(kNotSpecified), QStringLiteral(u"ÜW1"), QStringLiteral(u"ÜW2"),
                 QStringLiteral(u"ÜW3")}},
            {4, {fixed(kRandom), QStringLiteral("Zentrale"), QStringLiteral(u"Gebäudeautomation"),
                 QStringLiteral("Koppler")}},
            {9, positions},
            {15, positions},
            {16, yesNo},
            {18, yesNo},
        };
    }();
    return choices;
}

QStringList TestDataGeneratorVM::GetComboBoxValues(int number)
{
    const auto& choices = PropertyValueChoices();
    const auto it = choices.find(number);
    return it == choices.end() ? QStringList() : it->second;
}

QString TestDataGeneratorVM::GetPropDictValues(int number, bool isSensor) const
{
    const PropertyValues& values = isSensor ? m_sensorPropertyValues : m_actuatorPropertyValues;
    const auto stored = values.find(P(number));
    if (stored != values.end() && stored->second) {
        for (const QString& entry : GetComboBoxValues(number)) {
            if (entry == *stored->second)
                return entry;
        }
    }
    return fixed(kRandom);
}

NText TestDataGeneratorVM::SetPropDictValues(int number, NText text, bool isSensor, bool forBoth, bool fromChoiceList)
{
    const P key = P(number);
    if (fromChoiceList) {
        NText entry;
        if (text) {
            for (const QString& choice : GetComboBoxValues(number)) {
                if (choice == *text)
                    entry = choice;
            }
        }
        (isSensor ? m_sensorPropertyValues : m_actuatorPropertyValues)[key] = GetCorrespondingValue(entry);
        return text;
    }
    const NText value = !text || text->isEmpty() ? NText() : text;
    if (forBoth) {
        m_sensorPropertyValues[key] = value;
        m_actuatorPropertyValues[key] = value;
    } else {
        (isSensor ? m_sensorPropertyValues : m_actuatorPropertyValues)[key] = value;
    }
    return text;
}

NText TestDataGeneratorVM::GetCorrespondingValue(const NText& text)
{
    if (!text)
        return text;
    if (*text == QLatin1String(kRandom))
        return std::nullopt;
    if (*text == QLatin1String(kInRoom) || *text == QLatin1String(kNotSpecified))
        return QStringLiteral("");
    return text;
}

// --- random values ---

QVector2D TestDataGeneratorVM::GenerateRandomVectorBetween(QVector2D size)
{
    const double x = m_random->generateDouble() * double(size.x());
    const double y = m_random->generateDouble() * double(size.y());
    return QVector2D(float(x), float(y));
}

QString TestDataGeneratorVM::PropGenerator(PlanElementProperty number, bool isSensor, int index)
{
    const auto pick = [this](const QStringList& items) {
        return items.isEmpty() ? QStringLiteral("") : items.at(int(m_random->bounded(quint32(items.size()))));
    };
    switch (number) {
    case P::ConnectedByWiringTyp:
        return pick(m_runLabels ? m_runLabels->wiring : valuesOf(WiringTypeExtensions::ShortLabels()));
    case P::ConnectedBy: {
        static const QStringList connections{QStringLiteral("Direct"), QStringLiteral("Koppler"), QStringLiteral("GA"),
                                             QStringLiteral("BMZ")};
        return pick(connections);
    }
    case P::KopplerPositionInRoom:
    case P::PositionInRoom:
        return pick(m_runLabels ? m_runLabels->positions : valuesOf(PositionInRoomExtensions::ShortLabels()));
    case P::Number: {
        const std::size_t rows = isSensor ? m_sensors.size() : m_actuators.size();
        return (isSensor ? QStringLiteral("Sensor_") : QStringLiteral("Actuator_"))
               + QString::number(qint64(rows) + index + 1);
    }
    case P::IsOutside:
    case P::IsFavorite: {
        static const QStringList yesNo{QStringLiteral("True"), QStringLiteral("False")};
        return pick(yesNo);
    }
    case P::MainSystem: {
        if (!m_isPartOfSystem || !m_tagRepository)
            return QStringLiteral("");
        QStringList systems;
        for (const auto& tag : m_tagRepository->GetTags()) {
            if (std::dynamic_pointer_cast<VanrikSystem>(tag))
                systems.append(tag->Name().isNull() ? QStringLiteral("") : tag->Name());
        }
        // A project without systems leaves the element without one.
        return pick(systems);
    }
    default:
        return QStringLiteral("random");
    }
}

NText TestDataGeneratorVM::valueFor(PlanElementProperty number, bool isSensor, int index)
{
    const PropertyValues& values = isSensor ? m_sensorPropertyValues : m_actuatorPropertyValues;
    const auto it = values.find(number);
    if (it != values.end() && it->second)
        return it->second;
    return PropGenerator(number, isSensor, index);
}

std::shared_ptr<PlanElementType> TestDataGeneratorVM::typeFor(bool isSensor, const NText& typeName)
{
    if (!typeName || *typeName == QLatin1String(kRandom)) {
        if (isSensor) {
            const auto types = m_elementTypeRepository->Sensortypes().toVector();
            return types.empty() ? nullptr : types[m_random->bounded(quint32(types.size()))];
        }
        const auto types = m_elementTypeRepository->Actortypes().toVector();
        return types.empty() ? nullptr : types[m_random->bounded(quint32(types.size()))];
    }
    return m_elementTypeRepository->GetTypeByName(typeName, isSensor, !isSensor);
}

QCoro::Task<std::shared_ptr<PlanElement>> TestDataGeneratorVM::createElement(bool isSensor, NText typeName, int index)
{
    const auto type = typeFor(isSensor, typeName);
    if (!type)
        co_return std::shared_ptr<PlanElement>();
    const bool onFloor = isSensor ? m_sensorRandomPlacement : m_actuatorRandomPlacement;
    const std::shared_ptr<Floor> floor = onFloor ? m_firstFloor : m_floorRepository->Drawer();
    const QVector2D position = GenerateRandomVectorBetween(m_firstFloor->PaperSizeMM());
    if (!m_createElementService)
        throw InvalidOperationError(QStringLiteral("No element creation service."));
    // The element is made with the number its number property is about to get: the creation service would
    // otherwise look through every element of the type for the next free number only to have it replaced.
    const NText number = valueFor(P::Number, isSensor, index);
    // Its plain properties are given before it joins the project: nobody has to hear each of them arrive.
    auto add = m_createElementService->AddPreparedElement(
        position, type, floor, number.value_or(QStringLiteral("")),
        [this, isSensor, index](PlanElement& element) { prepareProperties(element, isSensor, index); });
    std::shared_ptr<PlanElement> element = co_await std::move(add);
    co_return element;
}

void TestDataGeneratorVM::prepareProperties(PlanElement& element, bool isSensor, int index)
{
    for (const auto& entry : m_propertySetters) {
        if (isTag(entry.first))
            continue;
        const auto direct = m_directSetters.find(entry.first);
        if (direct == m_directSetters.end())
            continue;
        direct->second(element, valueFor(entry.first, isSensor, index).value_or(QStringLiteral("")));
    }
}

QCoro::Task<void> TestDataGeneratorVM::setProperties(std::shared_ptr<PlanElement> element, bool isSensor, int index,
                                                     bool tags)
{
    for (const auto& [number, setter] : m_propertySetters) {
        if (isTag(number) != tags)
            continue;
        const auto direct = m_directSetters.find(number);
        if (!tags && direct != m_directSetters.end())
            continue; // given by prepareProperties
        const NText value = valueFor(number, isSensor, index);
        if (direct != m_directSetters.end()) {
            direct->second(*element, value.value_or(QStringLiteral("")));
            continue;
        }
        auto set = setter(element, value.value_or(QStringLiteral("")));
        co_await std::move(set);
    }
}

QCoro::Task<std::shared_ptr<PlanElement>> TestDataGeneratorVM::RandomElementGenerator(bool isSensor, NText typeName,
                                                                                      int index)
{
    auto create = createElement(isSensor, std::move(typeName), index);
    std::shared_ptr<PlanElement> element = co_await std::move(create);
    if (!element)
        co_return std::shared_ptr<PlanElement>();
    if (m_waitingPlainSetters) {
        auto plain = setProperties(element, isSensor, index, false);
        co_await std::move(plain);
    }
    auto tags = setProperties(element, isSensor, index, true);
    co_await std::move(tags);
    co_return element;
}

QCoro::Task<void> TestDataGeneratorVM::breathe()
{
    if (!m_context)
        co_return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - m_lastBreath < kBreathEveryMs)
        co_return;
    // A turn of the event loop: the window paints the ring and answers input.
    auto turn = m_context->InvokeAsync([] {});
    co_await std::move(turn);
    m_lastBreath = QDateTime::currentMSecsSinceEpoch();
}

QCoro::Task<void> TestDataGeneratorVM::UpdateElementsAsync(Progress progress, double sensorCount,
                                                           double actuatorCount, double progressBase)
{
    struct Made
    {
        std::shared_ptr<PlanElement> element;
        bool isSensor;
        int index;
    };
    const double total = sensorCount + actuatorCount;
    // The steps of each kind: i = 0, 1, ... while i < count.
    const int sensorSteps = sensorCount > 0 ? int(std::ceil(sensorCount)) : 0;
    const int actuatorSteps = actuatorCount > 0 ? int(std::ceil(actuatorCount)) : 0;
    const int steps = sensorSteps + actuatorSteps;
    std::vector<Made> unit;
    m_lastBreath = QDateTime::currentMSecsSinceEpoch();
    m_runLabels = DrawnLabels{valuesOf(WiringTypeExtensions::ShortLabels()),
                              valuesOf(PositionInRoomExtensions::ShortLabels())};

    // The elements of a unit and their plain properties reach the file in one commit; their tag links (which need
    // the elements' row ids) in a second one.
    m_elementRepository->BeginBulkWrite();
    bool unitOpen = true;
    bool tagsOpen = false;
    std::exception_ptr failure;
    try {
        for (int step = 0; step < steps; ++step) {
            const bool isSensor = step < sensorSteps;
            const int i = isSensor ? step : step - sensorSteps;
            auto create = createElement(isSensor, isSensor ? m_selectedSensorType : m_selectedActuatorType, i);
            std::shared_ptr<PlanElement> element = co_await std::move(create);
            if (element) {
                if (m_waitingPlainSetters) {
                    auto plain = setProperties(element, isSensor, i, false);
                    co_await std::move(plain);
                }
                unit.push_back({element, isSensor, i});
            }
            if (int(unit.size()) >= kElementsPerUnit || (step + 1 == steps && !unit.empty())) {
                unitOpen = false;
                auto end = m_elementRepository->EndBulkWrite();
                co_await std::move(end);
                if (m_tagRepository) {
                    m_tagRepository->BeginBulkWrite();
                    tagsOpen = true;
                }
                for (const Made& made : unit) {
                    auto tags = setProperties(made.element, made.isSensor, made.index, true);
                    co_await std::move(tags);
                }
                if (tagsOpen) {
                    tagsOpen = false;
                    auto links = m_tagRepository->EndBulkWrite();
                    co_await std::move(links);
                }
                unit.clear();
                if (step + 1 < steps) {
                    m_elementRepository->BeginBulkWrite();
                    unitOpen = true;
                }
            }
            if (progress)
                progress(progressBase + double(step + 1) / total);
            auto pause = breathe();
            co_await std::move(pause);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // What a failed unit made so far still reaches the file.
    if (unitOpen) {
        std::exception_ptr flushFailure;
        try {
            auto end = m_elementRepository->EndBulkWrite();
            co_await std::move(end);
        } catch (...) {
            flushFailure = std::current_exception();
        }
        if (!failure)
            failure = flushFailure;
    }
    if (tagsOpen) {
        std::exception_ptr flushFailure;
        try {
            auto links = m_tagRepository->EndBulkWrite();
            co_await std::move(links);
        } catch (...) {
            flushFailure = std::current_exception();
        }
        if (!failure)
            failure = flushFailure;
    }
    m_runLabels.reset();
    if (failure)
        std::rethrow_exception(failure);
    rebuildRows();
}

void TestDataGeneratorVM::rebuildRows()
{
    m_actuators = rowsOf(m_elementRepository->GetListOfActuators());
    OnPropertyChanged(ActuatorsProperty);
    m_sensors = rowsOf(m_elementRepository->GetListOfSensors());
    OnPropertyChanged(SensorsProperty);
}

// --- selection and connections ---

void TestDataGeneratorVM::SelectElements(const QString& command, double sensorTarget, double actuatorTarget)
{
    const auto setAll = [](Rows& rows, bool value) {
        for (const auto& row : rows)
            row->SetIsSelected(value);
    };
    if (command == u"sensor_check")
        setAll(m_sensors, true);
    else if (command == u"actuator_check")
        setAll(m_actuators, true);
    else if (command == u"sensor_uncheck")
        setAll(m_sensors, false);
    else if (command == u"actuator_uncheck")
        setAll(m_actuators, false);
    else if (command == u"sensor_random_check")
        randomTopUp(m_sensors, sensorTarget);
    else if (command == u"actuator_random_check")
        randomTopUp(m_actuators, actuatorTarget);
}

void TestDataGeneratorVM::randomTopUp(Rows& rows, double target)
{
    std::set<std::size_t> chosen;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]->IsSelected())
            chosen.insert(i);
    }
    // A target above the number of rows selects every row rather than draw for ever.
    const double goal = std::min(target, double(rows.size()));
    while (goal > double(chosen.size())) {
        const std::size_t r = m_random->bounded(quint32(rows.size()));
        if (!chosen.insert(r).second)
            continue;
        rows[r]->SetIsSelected(true);
    }
}

void TestDataGeneratorVM::CreateConnections(Progress progress, double progressBase)
{
    const auto actuators = elementsOf(m_actuators);
    const auto sensors = elementsOf(m_sensors);
    const double n = double(sensors.size());
    for (std::size_t i = 0; i < sensors.size(); ++i) {
        if (auto sensor = std::dynamic_pointer_cast<Sensor>(sensors[i]))
            sensor->AddRelatedElements(actuators);
        const double value = progressBase + double(i + 1) / n;
        if (m_context && progress)
            m_context->Invoke([progress, value] { progress(value); });
    }
}

SelectionAndDrawerState TestDataGeneratorVM::SuspendSelectionAndDrawer()
{
    SelectionAndDrawerState state;
    if (m_selectionService) {
        state.SelectedElement = m_selectionService->SelectedElement();
        state.SelectedSubElement = m_selectionService->SelectedSubElement();
    }
    if (m_visualModel) {
        state.ShowDrawer = m_visualModel->ShowDrawer();
        m_visualModel->SetShowDrawer(false);
    }
    if (m_selectionService)
        m_selectionService->SetSelectedElement(nullptr);
    return state;
}

void TestDataGeneratorVM::RestoreSelectionAndDrawer(const SelectionAndDrawerState& state)
{
    if (m_selectionService) {
        m_selectionService->SetSelectedElement(state.SelectedElement);
        m_selectionService->SetSelectedSubElement(state.SelectedSubElement);
    }
    if (m_visualModel)
        m_visualModel->SetShowDrawer(state.ShowDrawer);
}

QCoro::Task<void> TestDataGeneratorVM::DeleteAllConnections(Progress progress, double progressBase)
{
    const SelectionAndDrawerState saved = SuspendSelectionAndDrawer();
    std::exception_ptr failure;
    try {
        const auto sensors = m_elementRepository->GetSensorsAndChildSensors();
        std::vector<std::shared_ptr<PlanElement>> actuators;
        for (const auto& actuator : m_elementRepository->GetActuatorsAndChildActuators())
            actuators.push_back(actuator);
        const double n = double(sensors.size());
        for (std::size_t i = 0; i < sensors.size(); ++i) {
            sensors[i]->RemoveRelatedElements(actuators);
            const double value = progressBase + double(i + 1) / n;
            if (m_context && progress)
                m_context->Invoke([progress, value] { progress(value); });
        }
    } catch (...) {
        failure = std::current_exception();
    }
    RestoreSelectionAndDrawer(saved);
    if (failure)
        std::rethrow_exception(failure);
    co_return;
}

// --- zones ---

QList<QVector2D> TestDataGeneratorVM::CreateRectangle(float width, float height)
{
    const float w = std::isnan(width) ? kDefaultZoneSide : width;
    const float h = std::isnan(height) ? kDefaultZoneSide : height;
    return {QVector2D(0, 0), QVector2D(w, 0), QVector2D(w, h), QVector2D(0, h)};
}

QCoro::Task<std::shared_ptr<Zone>> TestDataGeneratorVM::newZone()
{
    if (!m_createZoneService)
        throw InvalidOperationError(QStringLiteral("TestDataGenerator should always be able to create a zone"));
    auto create = m_createZoneService->CreateZone(GenerateRandomVectorBetween(m_firstFloor->PaperSizeMM()), m_firstFloor);
    std::shared_ptr<Zone> zone = co_await std::move(create);
    if (!zone)
        throw InvalidOperationError(QStringLiteral("TestDataGenerator should always be able to create a zone"));
    co_return zone;
}

QCoro::Task<void> TestDataGeneratorVM::AddZone(double width, double height, bool separateZones, double count)
{
    auto first = newZone();
    std::shared_ptr<Zone> zone = co_await std::move(first);
    // The rectangle is relative to its area's origin, so it lies where the area was put; it is written through
    // the area's own change, as when a planner draws it.
    const QList<QVector2D> rectangle = CreateRectangle(float(width), float(height));
    for (int i = 0; i < count; ++i) {
        const auto areas = zone->GetZoneAreas(m_firstFloor.get());
        if (areas.isEmpty())
            throw InvalidOperationError(QStringLiteral("The zone has no area on the first floor."));
        areas.last()->UpdatePoints(rectangle);
        if (i + 1 >= count)
            break;
        if (separateZones) {
            auto next = newZone();
            zone = co_await std::move(next);
        } else {
            zone->AddNewZoneArea(m_firstFloor, GenerateRandomVectorBetween(m_firstFloor->PaperSizeMM()));
        }
    }
}

} // namespace vanrik

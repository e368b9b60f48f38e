#include "data/service/CreateElementService.h"

#include "data/model/Actor.h"
#include "data/model/Actortype.h"
#include "data/model/Floor.h"
#include "data/model/Sensor.h"
#include "data/model/Sensortype.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikAnalytics.h"
#include "platform/IPolicySettingsService.h"
#include "utility/Errors.h"
#include "utility/NotImplementedError.h"

#include <algorithm>
#include <limits>

namespace vanrik {

namespace {
const QString kFavoriteTag = QStringLiteral("_vanrik_favorite");
}

CreateElementService::CreateElementService(std::shared_ptr<IElementTypeRepository> types,
                                           std::shared_ptr<IFloorRepository> floors,
                                           std::shared_ptr<IElementRepository> elements,
                                           std::shared_ptr<IZoneRepository> zones, std::shared_ptr<ITagRepository> tags,
                                           std::shared_ptr<IProjectInfo> projectInfo,
                                           std::shared_ptr<IVanrikAnalytics> analytics,
                                           std::shared_ptr<IPolicySettingsService> policies)
    : m_types(std::move(types)), m_floors(std::move(floors)), m_elements(std::move(elements)), m_zones(std::move(zones)),
      m_tags(std::move(tags)), m_projectInfo(std::move(projectInfo)), m_analytics(std::move(analytics)),
      m_policies(std::move(policies))
{
    if (!m_elements)
        throw ArgumentNullError(QStringLiteral("elementRepository"));
}

CreateElementService::~CreateElementService()
{
    *m_alive = false;
}

const QRegularExpression& CreateElementService::GenerateElementNameRegex()
{
    static const QRegularExpression regex(QStringLiteral("^[^\\d]*(\\d+).*"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    return regex;
}

std::optional<qint64> CreateElementService::FirstNumber(const NText& name)
{
    const QRegularExpressionMatch match = GenerateElementNameRegex().match(name.value_or(QString()));
    if (!match.hasMatch())
        return std::nullopt;
    const QString digits = match.captured(1);
    qint64 value = 0;
    // Whole code points: a digit outside the basic plane is one surrogate pair.
    for (const char32_t c : digits.toUcs4()) {
        const int digit = QChar::digitValue(c);
        if (digit < 0 || value > (std::numeric_limits<qint64>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

QString CreateElementService::GenerateNewName(const PlanElement& element) const
{
    bool any = false;
    qint64 largest = std::numeric_limits<qint64>::min();
    for (const auto& other : m_elements->GetList()) {
        if (other->ElementType() != element.ElementType())
            continue;
        any = true;
        largest = std::max(largest, FirstNumber(other->Number()).value_or(0));
    }
    if (!any)
        return QStringLiteral("1");
    // Numbers are counted in 64 bits: a largest number of 2^63 - 1 stays where it is rather than wrapping.
    return QString::number(largest == std::numeric_limits<qint64>::max() ? largest : largest + 1);
}

void CreateElementService::track(const QString& eventName) const
{
    if (m_policies && !m_policies->IsTelemetryEnabled())
        return;
    if (m_analytics)
        m_analytics->TrackEvent(eventName);
}

QCoro::Task<std::shared_ptr<PlanElement>> CreateElementService::AddElement(QVector2D point,
                                                                           std::shared_ptr<PlanElementType> type,
                                                                           std::shared_ptr<Floor> floor)
{
    auto add = addElement(point, std::move(type), std::move(floor), std::nullopt);
    std::shared_ptr<PlanElement> element = co_await std::move(add);
    co_return element;
}

QCoro::Task<std::shared_ptr<PlanElement>> CreateElementService::AddNumberedElement(QVector2D point,
                                                                                   std::shared_ptr<PlanElementType> type,
                                                                                   std::shared_ptr<Floor> floor,
                                                                                   QString number)
{
    auto add = addElement(point, std::move(type), std::move(floor), std::move(number));
    std::shared_ptr<PlanElement> element = co_await std::move(add);
    co_return element;
}

QCoro::Task<std::shared_ptr<PlanElement>> CreateElementService::AddPreparedElement(
    QVector2D point, std::shared_ptr<PlanElementType> type, std::shared_ptr<Floor> floor, QString number,
    std::function<void(PlanElement&)> prepare)
{
    return addElement(point, std::move(type), std::move(floor), std::move(number), std::move(prepare));
}

QCoro::Task<std::shared_ptr<PlanElement>> CreateElementService::addElement(QVector2D point,
                                                                           std::shared_ptr<PlanElementType> type,
                                                                           std::shared_ptr<Floor> floor, NText number,
                                                                           std::function<void(PlanElement&)> prepare)
{
    if (!floor)
        throw InvalidOperationError(QStringLiteral("Selected Floor can not be null"));
    if (m_projectInfo && m_projectInfo->InViewerMode())
        throw InvalidOperationError(QStringLiteral("The project is open for viewing only."));
    std::shared_ptr<PlanElement> element;
    if (auto actortype = std::dynamic_pointer_cast<Actortype>(type)) {
        track(QStringLiteral("AddingActuator"));
        element = std::make_shared<Actor>(actortype);
    } else if (auto sensortype = std::dynamic_pointer_cast<Sensortype>(type)) {
        track(QStringLiteral("AddingSensor"));
        element = std::make_shared<Sensor>(sensortype);
    } else {
        throw NotImplementedError(QStringLiteral("Only sensor and actuator types can be placed."));
    }
    element->setNumber(number ? *number : GenerateNewName(*element));
    element->SetPosition(floor, floor->ScreenToStorage(point), m_zones.get(), false, {});
    if (m_tags)
        element->setFavoriteTag(m_tags->GetTag(kFavoriteTag));
    // A failed preparation still adds what was made.
    std::exception_ptr prepareFailure;
    if (prepare) {
        try {
            prepare(*element);
        } catch (...) {
            prepareFailure = std::current_exception();
        }
    }
    Set(m_addingElement, true, AddingElementProperty);
    const auto alive = m_alive;
    try {
        co_await m_elements->AddElement(element, false, false);
    } catch (...) {
        if (*alive)
            Set(m_addingElement, false, AddingElementProperty);
        throw;
    }
    if (!*alive)
        co_return element;
    Set(m_addingElement, false, AddingElementProperty);
    if (prepareFailure)
        std::rethrow_exception(prepareFailure);
    co_return element;
}

QCoro::Task<std::shared_ptr<PlanElement>> CreateElementService::CreateElementInDrawer(Guid typeIdentifier)
{
    auto type = m_types ? m_types->GetTypeByIdentifier(typeIdentifier) : nullptr;
    if (!type)
        throw KeyNotFoundError(QStringLiteral("No element type with the identifier %1.").arg(typeIdentifier.toString()));
    // Named, not temporaries of the co_await: the compiler this project builds with destroys those twice, which
    // took one reference too many from the drawer.
    const std::shared_ptr<Floor> drawer = m_floors ? m_floors->Drawer() : nullptr;
    auto add = AddElement(QVector2D(0, 0), type, drawer);
    std::shared_ptr<PlanElement> element = co_await std::move(add);
    co_return element;
}

} // namespace vanrik

#pragma once

#include "data/service/ICreateElementService.h"
#include "utility/ViewModelBase.h"

#include <QRegularExpression>
#include <optional>

namespace vanrik {

class IElementRepository;
class IElementTypeRepository;
class IFloorRepository;
class IPolicySettingsService;
class IProjectInfo;
class ITagRepository;
class IVanrikAnalytics;
class IZoneRepository;

// Creates sensors and actuators on a floor or in the drawer: numbered per type, placed, given the favourite tag
// and stored.
class CreateElementService : public ICreateElementService, public ViewModelBase
{
public:
    static constexpr const char* AddingElementProperty = "AddingElement";

    CreateElementService(std::shared_ptr<IElementTypeRepository> types, std::shared_ptr<IFloorRepository> floors,
                         std::shared_ptr<IElementRepository> elements, std::shared_ptr<IZoneRepository> zones,
                         std::shared_ptr<ITagRepository> tags, std::shared_ptr<IProjectInfo> projectInfo,
                         std::shared_ptr<IVanrikAnalytics> analytics, std::shared_ptr<IPolicySettingsService> policies);
    ~CreateElementService() override;

    // "^[^\d]*(\d+).*" with \d any Unicode decimal digit: group 1 is a name's first run of digits.
    static const QRegularExpression& GenerateElementNameRegex();
    // The value of a name's first digit run, in 64 bits; none without digits or when it does not fit.
    static std::optional<qint64> FirstNumber(const NText& name);

    QCoro::Task<std::shared_ptr<PlanElement>> AddElement(QVector2D point, std::shared_ptr<PlanElementType> type,
                                                         std::shared_ptr<Floor> floor) override;
    QCoro::Task<std::shared_ptr<PlanElement>> AddNumberedElement(QVector2D point, std::shared_ptr<PlanElementType> type,
                                                                 std::shared_ptr<Floor> floor, QString number) override;
    QCoro::Task<std::shared_ptr<PlanElement>> AddPreparedElement(QVector2D point, std::shared_ptr<PlanElementType> type,
                                                                 std::shared_ptr<Floor> floor, QString number,
                                                                 std::function<void(PlanElement&)> prepare) override;
    QCoro::Task<std::shared_ptr<PlanElement>> CreateElementInDrawer(Guid typeIdentifier) override;
    QString GenerateNewName(const PlanElement& element) const override;

    bool AddingElement() const noexcept { return m_addingElement; }

private:
    void track(const QString& eventName) const;
    QCoro::Task<std::shared_ptr<PlanElement>> addElement(QVector2D point, std::shared_ptr<PlanElementType> type,
                                                         std::shared_ptr<Floor> floor, NText number,
                                                         std::function<void(PlanElement&)> prepare = {});

    std::shared_ptr<IElementTypeRepository> m_types;
    std::shared_ptr<IFloorRepository> m_floors;
    std::shared_ptr<IElementRepository> m_elements;
    std::shared_ptr<IZoneRepository> m_zones;
    std::shared_ptr<ITagRepository> m_tags;
    std::shared_ptr<IProjectInfo> m_projectInfo;
    std::shared_ptr<IVanrikAnalytics> m_analytics;
    std::shared_ptr<IPolicySettingsService> m_policies;
    bool m_addingElement = false;
    // Off once the service is gone: an element whose write ends after the project closed touches nothing of it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vanrik

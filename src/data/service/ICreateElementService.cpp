#include "data/service/ICreateElementService.h"

#include "data/model/PlanElement.h"
#include "utility/Errors.h"

namespace vanrik {

namespace {
NotSupportedError notOffered()
{
    return NotSupportedError(QStringLiteral("Not offered by this element creation service."));
}
} // namespace

QCoro::Task<std::shared_ptr<PlanElement>> ICreateElementService::AddElement(QVector2D, std::shared_ptr<PlanElementType>,
                                                                            std::shared_ptr<Floor>)
{
    throw notOffered();
}

QCoro::Task<std::shared_ptr<PlanElement>> ICreateElementService::AddNumberedElement(QVector2D,
                                                                                    std::shared_ptr<PlanElementType>,
                                                                                    std::shared_ptr<Floor>, QString)
{
    throw notOffered();
}

QCoro::Task<std::shared_ptr<PlanElement>> ICreateElementService::AddPreparedElement(
    QVector2D point, std::shared_ptr<PlanElementType> type, std::shared_ptr<Floor> floor, QString number,
    std::function<void(PlanElement&)> prepare)
{
    auto add = AddNumberedElement(point, std::move(type), std::move(floor), std::move(number));
    std::shared_ptr<PlanElement> element = co_await std::move(add);
    if (element && prepare)
        prepare(*element);
    co_return element;
}

QCoro::Task<std::shared_ptr<PlanElement>> ICreateElementService::CreateElementInDrawer(Guid)
{
    throw notOffered();
}

QString ICreateElementService::GenerateNewName(const PlanElement&) const
{
    throw notOffered();
}

VanrikColor ICreateElementService::DefaultAlarmStateColor(int index) noexcept
{
    switch (index) {
    case 0: return VanrikColor(0xFF, 0x00, 0x00, 0xFF);
    case 2: return VanrikColor(0xFF, 0x8C, 0x00, 0xFF);
    case 3: return VanrikColor(0x88, 0x17, 0x98, 0xFF);
    case 4: return VanrikColor(0xE3, 0x00, 0x8C, 0xFF);
    case 5: return VanrikColor(0x00, 0x99, 0xBC, 0xFF);
    case 6: return VanrikColor(0x84, 0x75, 0x45, 0xFF);
    case 7: return VanrikColor(0x00, 0x78, 0xD7, 0xFF);
    case 8: return VanrikColor(0xCA, 0x50, 0x10, 0xFF);
    default: return VanrikColor(0xFF, 0xFF, 0x00, 0xFF);
    }
}

} // namespace vanrik

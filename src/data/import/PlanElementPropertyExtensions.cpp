#include "data/import/PlanElementPropertyExtensions.h"

#include "data/import/BoolImport.h"
#include "data/import/ImportValueResolver.h"
#include "data/model/PlanElement.h"
#include "data/model/VanrikSystem.h"
#include "data/repositories/ITagRepository.h"
#include "utility/Errors.h"

namespace vanrik {

namespace {

using Setter = PlanElementPropertySetter;

template <typename Apply>
Setter syncSetter(Apply apply)
{
    return [apply](std::shared_ptr<PlanElement> element, QString text) -> QCoro::Task<void> {
        apply(*element, text);
        co_return;
    };
}

InvalidOperationError noMatch()
{
    return InvalidOperationError(QStringLiteral("Sequence contains no matching element"));
}

const std::map<PlanElementProperty, Setter>& statelessSetters()
{
    static const std::map<PlanElementProperty, Setter> setters = [] {
        std::map<PlanElementProperty, Setter> m;
        m[PlanElementProperty::ConnectedByWiringTyp] = syncSetter([](PlanElement& e, const QString& text) {
            const auto value = ImportValueResolver::ResolveWiringType(text);
            if (!value)
                throw noMatch();
            e.setConnectedByWiringTyp(*value);
        });
        m[PlanElementProperty::ConnectedBy] = syncSetter([](PlanElement& e, const QString& text) {
            e.setConnectedBy(ImportValueResolver::ResolveConnectionType(text).value_or(ConnectionType::DIRECT));
        });
        m[PlanElementProperty::LocationKoppler] =
            syncSetter([](PlanElement& e, const QString& text) { e.setLocationKoppler(text); });
        m[PlanElementProperty::Koppelpunkt] =
            syncSetter([](PlanElement& e, const QString& text) { e.setKoppelpunkt(text); });
        m[PlanElementProperty::KopplerISP] = syncSetter([](PlanElement& e, const QString& text) { e.setKopplerISP(text); });
        m[PlanElementProperty::KopplerSteuergruppe] =
            syncSetter([](PlanElement& e, const QString& text) { e.setKopplerSteuergruppe(text); });
        m[PlanElementProperty::KopplerPositionInRoom] = syncSetter([](PlanElement& e, const QString& text) {
            const auto value = ImportValueResolver::ResolvePositionInRoom(text);
            if (!value)
                throw noMatch();
            e.setKopplerPositionInRoom(*value);
        });
        m[PlanElementProperty::Number] = syncSetter([](PlanElement& e, const QString& text) { e.setNumber(text); });
        m[PlanElementProperty::SpecialVerificationProperties] =
            syncSetter([](PlanElement& e, const QString& text) { e.setSpecialVerificationProperties(text); });
        m[PlanElementProperty::AlarmState] = syncSetter([](PlanElement& e, const QString& text) { e.setAlarmState(text); });
        m[PlanElementProperty::ProductName] =
            syncSetter([](PlanElement& e, const QString& text) { e.setProductName(text); });
        m[PlanElementProperty::LocationInRoom] =
            syncSetter([](PlanElement& e, const QString& text) { e.setLocationInRoom(text); });
        m[PlanElementProperty::PositionInRoom] = syncSetter([](PlanElement& e, const QString& text) {
            const auto value = ImportValueResolver::ResolvePositionInRoom(text);
            if (!value)
                throw noMatch();
            e.setPositionInRoom(*value);
        });
        m[PlanElementProperty::IsOutside] = syncSetter(
            [](PlanElement& e, const QString& text) { e.setIsOutside(BoolImport::InterpretStringDefaultFalse(text)); });
        m[PlanElementProperty::IsFavorite] = syncSetter(
            [](PlanElement& e, const QString& text) { e.setIsFavorite(BoolImport::InterpretStringDefaultFalse(text)); });
        return m;
    }();
    return setters;
}

} // namespace

std::map<PlanElementProperty, PlanElementPropertySetter> PlanElementPropertyExtensions::GetPropDictionary(
    std::shared_ptr<ITagRepository> tags)
{
    auto setters = statelessSetters();
    setters[PlanElementProperty::MainSystem] = [tags](std::shared_ptr<PlanElement> element,
                                                      QString text) -> QCoro::Task<void> {
        std::shared_ptr<VanrikSystem> system;
        if (!text.trimmed().isEmpty()) {
            if (!tags)
                throw InvalidOperationError(QStringLiteral("No tag repository to find the system in."));
            auto find = tags->GetOrCreateSystem(text, nullptr);
            system = co_await std::move(find);
        }
        element->setMainSystem(system);
    };
    return setters;
}

} // namespace vanrik

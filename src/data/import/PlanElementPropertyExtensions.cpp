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
using Apply = PlanElementPropertyExtensions::DirectSetter;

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

const std::map<PlanElementProperty, Apply>& statelessSetters()
{
    static const std::map<PlanElementProperty, Apply> setters = [] {
        std::map<PlanElementProperty, Apply> m;
        m[PlanElementProperty::ConnectedByWiringTyp] = [](PlanElement& e, const QString& text) {
            const auto value = ImportValueResolver::ResolveWiringType(text);
            if (!value)
                throw noMatch();
            e.setConnectedByWiringTyp(*value);
        };
        m[PlanElementProperty::ConnectedBy] = [](PlanElement& e, const QString& text) {
            e.setConnectedBy(ImportValueResolver::ResolveConnectionType(text).value_or(ConnectionType::DIRECT));
        };
        m[PlanElementProperty::LocationKoppler] =
            [](PlanElement& e, const QString& text) { e.setLocationKoppler(text); };
        m[PlanElementProperty::Koppelpunkt] =
            [](PlanElement& e, const QString& text) { e.setKoppelpunkt(text); };
        m[PlanElementProperty::KopplerISP] = [](PlanElement& e, const QString& text) { e.setKopplerISP(text); };
        m[PlanElementProperty::KopplerSteuergruppe] =
            [](PlanElement& e, const QString& text) { e.setKopplerSteuergruppe(text); };
        m[PlanElementProperty::KopplerPositionInRoom] = [](PlanElement& e, const QString& text) {
            const auto value = ImportValueResolver::ResolvePositionInRoom(text);
            if (!value)
                throw noMatch();
            e.setKopplerPositionInRoom(*value);
        };
        m[PlanElementProperty::Number] = [](PlanElement& e, const QString& text) { e.setNumber(text); };
        m[PlanElementProperty::SpecialVerificationProperties] =
            [](PlanElement& e, const QString& text) { e.setSpecialVerificationProperties(text); };
        m[PlanElementProperty::AlarmState] = [](PlanElement& e, const QString& text) { e.setAlarmState(text); };
        m[PlanElementProperty::ProductName] =
            [](PlanElement& e, const QString& text) { e.setProductName(text); };
        m[PlanElementProperty::LocationInRoom] =
            [](PlanElement& e, const QString& text) { e.setLocationInRoom(text); };
        m[PlanElementProperty::PositionInRoom] = [](PlanElement& e, const QString& text) {
            const auto value = ImportValueResolver::ResolvePositionInRoom(text);
            if (!value)
                throw noMatch();
            e.setPositionInRoom(*value);
        };
        m[PlanElementProperty::IsOutside] =
            [](PlanElement& e, const QString& text) { e.setIsOutside(BoolImport::InterpretStringDefaultFalse(text)); };
        m[PlanElementProperty::IsFavorite] =
            [](PlanElement& e, const QString& text) { e.setIsFavorite(BoolImport::InterpretStringDefaultFalse(text)); };
        return m;
    }();
    return setters;
}

} // namespace

std::map<PlanElementProperty, PlanElementPropertySetter> PlanElementPropertyExtensions::GetPropDictionary(
    std::shared_ptr<ITagRepository> tags)
{
    std::map<PlanElementProperty, PlanElementPropertySetter> setters;
    for (const auto& [property, apply] : statelessSetters())
        setters.emplace(property, syncSetter(apply));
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

PlanElementPropertyExtensions::DirectSetter PlanElementPropertyExtensions::GetDirectSetter(PlanElementProperty property)
{
    const auto& setters = statelessSetters();
    const auto it = setters.find(property);
    return it == setters.end() ? nullptr : it->second;
}

} // namespace vanrik

#include "data/config/VanrikConfigDiffItem.h"

#include "data/model/Actortype.h"
#include "data/model/Sensortype.h"
#include "data/repositories/IElementTypeRepository.h"
#include "utility/Levenshtein.h"

namespace vanrik {

namespace {

// Rewordings of the shipped catalogue that are too long for the edit distance but change nothing a planner
// relies on.
const std::pair<const char16_t*, const char16_t*> kSmallChanges[] = {
    {u"Schließen", u"Zu"},
    {u"Schliessen", u"Zu"},
    {u"Raumabschliessende Türe allgemein ohne Brandschutzanforderung",
     u"Raumabschließende Tür allgemein ohne Brandschutzanforderung"},
    {u"Türe dicht- und selbstschliessend", u"Tür dicht- und selbstschließend"},
    {u"Zuluft-Lüftungsanlage", u"Zuluftventilator der Lüftungsanlage"},
    {u"Rauchschutzklappe",
     u"Automatische Absperreinrichtung einer Lüftungsanlage zur Vermeidung von Rauchverschleppung ohne "
     u"Feuerwiderstand."},
};

QString categoryName(const Actortype& type)
{
    const auto& category = type.ActorCategory();
    return category ? category->Name().value_or(QString()) : QString();
}

} // namespace

VanrikConfigDiffItem::VanrikConfigDiffItem(ConfigActorType entry, bool notUsedInProject,
                                           std::shared_ptr<PlanElementType> existingType)
    : m_entry(std::move(entry)), m_existingType(std::move(existingType)), m_notUsedInProject(notUsedInProject)
{
    UpdateIsEasySuggestion();
}

VanrikConfigDiffItem::VanrikConfigDiffItem(ConfigSensorType entry, bool notUsedInProject,
                                           std::shared_ptr<PlanElementType> existingType)
    : m_entry(std::move(entry)), m_existingType(std::move(existingType)), m_notUsedInProject(notUsedInProject)
{
    UpdateIsEasySuggestion();
}

const ConfigPlanElementType& VanrikConfigDiffItem::UpdatedType() const
{
    return std::visit([](const auto& e) -> const ConfigPlanElementType& { return e; }, m_entry);
}

const std::shared_ptr<ManualRelayCommand>& VanrikConfigDiffItem::IgnoreCommand()
{
    return ManualRelayCommand::CreateRelayCommand(
        m_ignoreCommand, [this](const QVariant&) { Ignore(); }, HasExistingType());
}

void VanrikConfigDiffItem::setAppliedSuccessfully(bool value)
{
    if (m_appliedSuccessfully == value)
        return;
    Set(m_appliedSuccessfully, value, AppliedSuccessfullyProperty);
    OnPropertyChanged(AlreadyAppliedProperty);
}

void VanrikConfigDiffItem::setAppliedIgnored(bool value)
{
    if (m_appliedIgnored == value)
        return;
    Set(m_appliedIgnored, value, AppliedIgnoredProperty);
    OnPropertyChanged(AlreadyAppliedProperty);
}

bool VanrikConfigDiffItem::textDifferent(const NText& existing, const NText& updated) const
{
    if (!m_existingType)
        return true;
    return !ordinalEquals(existing, updated) && !isNullOrEmpty(updated);
}

bool VanrikConfigDiffItem::NameDifferent() const
{
    return textDifferent(m_existingType ? m_existingType->Name() : NText(), UpdatedType().Name);
}

bool VanrikConfigDiffItem::AbbreviationDifferent() const
{
    return textDifferent(m_existingType ? m_existingType->Abbreviation() : NText(), UpdatedType().Abbreviation);
}

bool VanrikConfigDiffItem::InfoTextDifferent() const
{
    return textDifferent(m_existingType ? m_existingType->InfoText() : NText(), UpdatedType().InfoText);
}

bool VanrikConfigDiffItem::DefaultAlarmStateDifferent() const
{
    return textDifferent(m_existingType ? m_existingType->DefaultAlarmState() : NText(),
                         UpdatedType().DefaultAlarmState);
}

bool VanrikConfigDiffItem::GlobalDifferent() const
{
    return !m_existingType || m_existingType->Global() != UpdatedType().Global;
}

bool VanrikConfigDiffItem::IconDifferent() const
{
    if (!m_existingType)
        return true;
    return !ordinalEquals(m_existingType->IconPath(), UpdatedType().IconPath) && !m_existingType->Icon();
}

bool VanrikConfigDiffItem::DefaultConnectedByWiringTypeDifferent() const
{
    if (!m_existingType)
        return true;
    const WiringType updated = UpdatedType().DefaultConnectedByWiringType;
    return updated != WiringType::NotSpecified && updated != m_existingType->DefaultConnectedByWiringType();
}

DetectorType VanrikConfigDiffItem::ExistingDetectorType() const
{
    const auto* sensor = dynamic_cast<const Sensortype*>(m_existingType.get());
    return sensor ? sensor->DetectorTyp() : DetectorType::AM;
}

DetectorType VanrikConfigDiffItem::UpdatedDetectorType() const
{
    const auto* sensor = UpdatedSensorType();
    return sensor ? sensor->DetectorTyp : DetectorType::AM;
}

bool VanrikConfigDiffItem::ExistingIsWaterRelated() const
{
    const auto* sensor = dynamic_cast<const Sensortype*>(m_existingType.get());
    return sensor && sensor->IsWaterRelated();
}

bool VanrikConfigDiffItem::UpdatedIsWaterRelated() const
{
    const auto* sensor = UpdatedSensorType();
    return sensor && sensor->IsWaterRelated;
}

QString VanrikConfigDiffItem::ExistingCategory() const
{
    const auto* actuator = dynamic_cast<const Actortype*>(m_existingType.get());
    return actuator ? categoryName(*actuator) : QString();
}

QString VanrikConfigDiffItem::UpdatedCategory() const
{
    const auto* actuator = UpdatedActorType();
    return actuator ? actuator->Category.value_or(QString()) : QString();
}

bool VanrikConfigDiffItem::IsFromEmptyOrSmallChange(const NText& existing, const NText& updated)
{
    if (isNullOrEmpty(existing))
        return true;
    if (isNullOrEmpty(updated))
        return false;
    if (Levenshtein::EditDistance(*existing, *updated) <= 2)
        return true;
    for (const auto& [from, to] : kSmallChanges) {
        if (ordinalEquals(*existing, QString::fromUtf16(from)) && ordinalEquals(*updated, QString::fromUtf16(to)))
            return true;
    }
    return false;
}

void VanrikConfigDiffItem::UpdateIsEasySuggestion()
{
    if (m_notUsedInProject || !m_existingType) {
        m_isEasySuggestion = true;
        return;
    }
    const ConfigPlanElementType& entry = UpdatedType();
    const PlanElementType& existing = *m_existingType;
    if (GlobalDifferent() || IconDifferent() || CategoryDifferent()
        || (DefaultAlarmStateDifferent() && !IsFromEmptyOrSmallChange(existing.DefaultAlarmState(), entry.DefaultAlarmState))) {
        m_isEasySuggestion = false;
        return;
    }
    const bool hard = (InfoTextDifferent() && !IsFromEmptyOrSmallChange(existing.InfoText(), entry.InfoText))
        || (AbbreviationDifferent() && !IsFromEmptyOrSmallChange(existing.Abbreviation(), entry.Abbreviation))
        || (NameDifferent() && !IsFromEmptyOrSmallChange(existing.Name(), entry.Name))
        || (DefaultConnectedByWiringTypeDifferent() && existing.DefaultConnectedByWiringType() != WiringType::NotSpecified);
    m_isEasySuggestion = !hard;
}

QCoro::Task<void> VanrikConfigDiffItem::Apply(IElementTypeRepository& repository)
{
    if (AlreadyApplied())
        co_return;

    if (!m_existingType) {
        if (const auto* actuator = UpdatedActorType()) {
            // An empty category name would make a nameless category; such an entry simply has none.
            NText category = isNullOrEmpty(actuator->Category) ? NText() : actuator->Category;
            co_await repository.InsertActorType(actuator->ToActorType(), std::move(category));
        } else {
            co_await repository.InsertSensorType(UpdatedSensorType()->ToSensorType());
        }
        setAppliedSuccessfully(true);
        co_return;
    }

    // Keep the type alive and the entry stable while the category is being found or created.
    const std::shared_ptr<PlanElementType> type = m_existingType;
    const ConfigPlanElementType& entry = UpdatedType();
    if (!isNullOrEmpty(entry.Name))
        type->setName(entry.Name);
    if (!isNullOrEmpty(entry.Abbreviation))
        type->setAbbreviation(entry.Abbreviation);
    if (!isNullOrEmpty(entry.InfoText))
        type->setInfoText(entry.InfoText);
    if (!isNullOrEmpty(entry.DefaultAlarmState))
        type->setDefaultAlarmState(entry.DefaultAlarmState);
    if (entry.DefaultConnectedByWiringType != WiringType::NotSpecified)
        type->setDefaultConnectedByWiringType(entry.DefaultConnectedByWiringType);
    type->setGlobal(entry.Global);
    type->setConfigurationVersion(entry.ConfigurationVersion);
    if (!type->Icon() && !isNullOrEmpty(entry.IconPath))
        type->setIconPath(entry.IconPath);

    if (auto actorType = std::dynamic_pointer_cast<Actortype>(type); actorType && UpdatedActorType()) {
        // What the suggestion shows is what it does: an entry without a category files the type under the category
        // of the empty name.
        const QString wanted = UpdatedCategory();
        if (!ordinalEquals(wanted, categoryName(*actorType)))
            actorType->setActorCategory(co_await repository.FindOrCreateCategoryInternal(wanted, false));
    } else if (auto sensorType = std::dynamic_pointer_cast<Sensortype>(type); sensorType && UpdatedSensorType()) {
        sensorType->setDetectorTyp(UpdatedSensorType()->DetectorTyp);
        sensorType->setIsWaterRelated(UpdatedSensorType()->IsWaterRelated);
    }
    setAppliedSuccessfully(true);
}

void VanrikConfigDiffItem::Ignore()
{
    if (!m_existingType)
        return;
    m_existingType->setConfigurationVersion(UpdatedType().ConfigurationVersion);
    setAppliedIgnored(true);
}

} // namespace vanrik

#pragma once

#include "data/config/ConfigActorType.h"
#include "data/config/ConfigSensorType.h"
#include "data/model/DetectorType.h"
#include "data/model/PlanElementType.h"
#include "utility/ManualRelayCommand.h"
#include "utility/NText.h"
#include "utility/ViewModelBase.h"

#include <QCoroTask>
#include <memory>
#include <variant>

namespace vanrik {

class IElementTypeRepository;

// One difference between a project's element type and its newer catalogue entry (or a catalogue entry the
// project lacks), which the planner applies or ignores.
class VanrikConfigDiffItem : public ViewModelBase
{
public:
    static constexpr const char* AppliedSuccessfullyProperty = "AppliedSuccessfully";
    static constexpr const char* AppliedIgnoredProperty = "AppliedIgnored";
    static constexpr const char* AlreadyAppliedProperty = "AlreadyApplied";

    using Entry = std::variant<ConfigActorType, ConfigSensorType>;

    VanrikConfigDiffItem(ConfigActorType entry, bool notUsedInProject, std::shared_ptr<PlanElementType> existingType);
    VanrikConfigDiffItem(ConfigSensorType entry, bool notUsedInProject, std::shared_ptr<PlanElementType> existingType);

    const std::shared_ptr<PlanElementType>& ExistingType() const noexcept { return m_existingType; }
    const ConfigPlanElementType& UpdatedType() const;
    // The entry as its kind; none when it is of the other kind.
    const ConfigActorType* UpdatedActorType() const { return std::get_if<ConfigActorType>(&m_entry); }
    const ConfigSensorType* UpdatedSensorType() const { return std::get_if<ConfigSensorType>(&m_entry); }

    const std::shared_ptr<ManualRelayCommand>& IgnoreCommand();

    bool IsEasySuggestion() const noexcept { return m_isEasySuggestion; }
    bool NotUsedInProject() const noexcept { return m_notUsedInProject; }

    bool AppliedSuccessfully() const noexcept { return m_appliedSuccessfully; }
    void setAppliedSuccessfully(bool value);
    bool AppliedIgnored() const noexcept { return m_appliedIgnored; }
    void setAppliedIgnored(bool value);
    bool AlreadyApplied() const noexcept { return m_appliedSuccessfully || m_appliedIgnored; }

    bool HasExistingType() const noexcept { return m_existingType != nullptr; }
    bool CanIgnore() const noexcept { return HasExistingType(); }
    bool RenamedElement() const { return NameDifferent() && HasExistingType(); }

    bool NameDifferent() const;
    bool AbbreviationDifferent() const;
    bool InfoTextDifferent() const;
    bool DefaultAlarmStateDifferent() const;
    bool GlobalDifferent() const;
    bool GlobalActuatorDifferent() const { return GlobalDifferent() && UpdatedActorType(); }
    bool GlobalSensorDifferent() const { return GlobalDifferent() && UpdatedSensorType(); }
    bool IconDifferent() const;
    bool DefaultConnectedByWiringTypeDifferent() const;

    DetectorType ExistingDetectorType() const;
    DetectorType UpdatedDetectorType() const;
    bool DetectorTypeDifferent() const { return ExistingDetectorType() != UpdatedDetectorType(); }
    bool ExistingIsWaterRelated() const;
    bool UpdatedIsWaterRelated() const;
    bool IsWaterRelatedDifferent() const { return ExistingIsWaterRelated() != UpdatedIsWaterRelated(); }

    QString ExistingCategory() const;
    QString UpdatedCategory() const;
    bool CategoryDifferent() const { return !ordinalEquals(ExistingCategory(), UpdatedCategory()); }

    // Takes the entry over into the project (a new type, or the existing type's fields); a second call does
    // nothing. A failure leaves the flags unset, so the suggestion can be applied again.
    QCoro::Task<void> Apply(IElementTypeRepository& repository);
    // Raises the existing type's version to the entry's, so the suggestion does not come back.
    void Ignore();

    // True when the text is new or changes only a little (a few edits, or a known rewording).
    static bool IsFromEmptyOrSmallChange(const NText& existing, const NText& updated);
    void UpdateIsEasySuggestion();

private:
    // "Differs" for texts: the entry brings a non-empty text that is not the existing one.
    bool textDifferent(const NText& existing, const NText& updated) const;

    Entry m_entry;
    std::shared_ptr<PlanElementType> m_existingType;
    std::shared_ptr<ManualRelayCommand> m_ignoreCommand;
    bool m_notUsedInProject;
    bool m_isEasySuggestion = false;
    bool m_appliedSuccessfully = false;
    bool m_appliedIgnored = false;
};

} // namespace vanrik

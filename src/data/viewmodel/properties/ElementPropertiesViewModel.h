#pragma once

#include "data/service/BindableKeyValuePair.h"
#include "utility/NText.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"
#include "utility/collections/ObservableCollection.h"

#include <QCoroTask>
#include <memory>
#include <vector>

namespace vanrik {

class Actor;
class IAttachmentRepository;
class ICreateElementService;
class IElementRepository;
class IErrorCheckingListViewState;
class IProjectInfo;
class IProjectRepository;
class ITagRepository;
class IVanrikSelectionService;
class PlanElement;
class Project;
class VanrikSystem;

// The view model of one element's properties window: the element itself for the plain fields, the systems it
// may belong to, the locks, the enum fields as integers for the pickers, the nearest room location as a
// suggestion, the displayable identification code and the commands for child alarm states. Every edit goes
// straight into the element; there is nothing to save.
class ElementPropertiesViewModel : public ViewModelBase
{
public:
    static constexpr const char* ElementProperty = "Element";
    static constexpr const char* ActuatorElementProperty = "ActuatorElement";
    static constexpr const char* IsSensorProperty = "IsSensor";
    static constexpr const char* IsActorProperty = "IsActor";
    static constexpr const char* ClosestElementWithLocationProperty = "ClosestElementWithLocation";
    static constexpr const char* SelectedTabIndexProperty = "SelectedTabIndex";
    static constexpr const char* ReadOnlyProperty = "ReadOnly";
    static constexpr const char* IsReallyReadOnlyProperty = "IsReallyReadOnly";
    static constexpr const char* ZenModeProperty = "ZenMode";
    static constexpr const char* ShowPreviewTabProperty = "ShowPreviewTab";
    static constexpr const char* ShowDetectorFieldProperty = "ShowDetectorField";
    static constexpr const char* Show2SensorShortcutProperty = "Show2SensorShortcut";
    static constexpr const char* ShowFirstAbbreviationFieldProperty = "ShowFirstAbbreviationField";
    static constexpr const char* ShowAddPreAlarmButtonProperty = "ShowAddPreAlarmButton";
    static constexpr const char* ShouldShowPlanElementPrimaryImageProperty = "ShouldShowPlanElementPrimaryImage";
    static constexpr const char* ShowLocationSuggestionProperty = "ShowLocationSuggestion";
    static constexpr const char* HasIdentificationCodeProperty = "HasIdentificationCode";
    static constexpr const char* DisplayableIdentificationCodeProperty = "DisplayableIdentificationCode";
    static constexpr const char* BindableElementPositionInRoomProperty = "BindableElementPositionInRoom";
    static constexpr const char* BindableElementConnectByProperty = "BindableElementConnectBy";
    static constexpr const char* BindableElementConnectedByWiringTypProperty = "BindableElementConnectedByWiringTyp";
    static constexpr const char* BindableElementKopplerPositionInRoomProperty = "BindableElementKopplerPositionInRoom";
    static constexpr const char* BindableElementDetectorTypeProperty = "BindableElementDetectorType";

    // At most this many child alarm states per element.
    static constexpr int kMaxChildren = 8;

    struct Services
    {
        std::shared_ptr<IElementRepository> elements;
        std::shared_ptr<ITagRepository> tags;
        std::shared_ptr<IAttachmentRepository> attachments;
        std::shared_ptr<IVanrikSelectionService> selection;
        std::shared_ptr<ICreateElementService> create;
        std::shared_ptr<IProjectInfo> projectInfo;
        std::shared_ptr<IProjectRepository> projects;
        std::shared_ptr<IErrorCheckingListViewState> zenState;
    };

    explicit ElementPropertiesViewModel(Services services);
    ~ElementPropertiesViewModel() override;

    const std::shared_ptr<PlanElement>& Element() const noexcept { return m_element; }
    void setElement(std::shared_ptr<PlanElement> value);
    std::shared_ptr<Actor> ActuatorElement() const;
    bool IsSensor() const;
    bool IsActor() const;

    const std::shared_ptr<PlanElement>& ClosestElementWithLocation() const noexcept { return m_closest; }
    void setClosestElementWithLocation(std::shared_ptr<PlanElement> value);

    int SelectedTabIndex() const noexcept { return m_selectedTabIndex; }
    void setSelectedTabIndex(int value) { Set(m_selectedTabIndex, value, SelectedTabIndexProperty); }
    bool ReadOnly() const noexcept { return m_readOnly; }
    void setReadOnly(bool value) { Set(m_readOnly, value, ReadOnlyProperty); }
    bool IsReallyReadOnly() const noexcept { return m_isReallyReadOnly; }
    void setIsReallyReadOnly(bool value) { Set(m_isReallyReadOnly, value, IsReallyReadOnlyProperty); }
    const NText& ScrollToCommentId() const noexcept { return m_scrollToCommentId; }
    void setScrollToCommentId(const NText& value) { m_scrollToCommentId = value; }

    bool ZenMode() const;
    ObservableCollection<std::shared_ptr<VanrikSystem>>& AllSystems() noexcept { return m_allSystems; }

    bool ShowPreviewTab() const;
    bool ShowDetectorField() const;
    bool IsInQuilletAndSensor() const;
    bool Show2SensorShortcut() const;
    bool ShowFirstAbbreviationField() const;
    bool ShowAddPreAlarmButton() const;
    bool ShouldShowPlanElementPrimaryImage() const;
    bool ShowLocationSuggestion() const;
    bool HasIdentificationCode() const;
    NText DisplayableIdentificationCode() const;
    QString SpecialPropertiesLabel() const;
    QString TypeGlobalExplanationText() const;
    QString ElementTypeDetectorTypeString() const;

    int BindableElementPositionInRoom() const;
    void setBindableElementPositionInRoom(int value);
    int BindableElementConnectBy() const;
    void setBindableElementConnectBy(int value);
    int BindableElementConnectedByWiringTyp() const;
    void setBindableElementConnectedByWiringTyp(int value);
    int BindableElementKopplerPositionInRoom() const;
    void setBindableElementKopplerPositionInRoom(int value);
    int BindableElementDetectorType() const;
    void setBindableElementDetectorType(int value);

    static const QList<BindableKeyValuePair>& DetectorTypeOptions();
    static const QList<BindableKeyValuePair>& PositionInRoomOptions();
    static const QList<BindableKeyValuePair>& WiringTypeOptions();
    static const QList<BindableKeyValuePair>& ConnectionTypeOptions();

    // Adds a child alarm state; nothing without element, while an earlier add still runs, or at the limit.
    QCoro::Task<void> AddPreAlarm();
    // Deletes a child alarm state; nothing in viewer mode.
    QCoro::Task<void> RemovePreAlarm(std::shared_ptr<PlanElement> child);
    void ClearSystemSelection();
    void UpdateSystems();
    void CalculateNearestNeighbor();
    void Dispose();

    // The name of the next child of an element: "Voralarm", "Alarm n" for sensors, "Alarmzustand" and
    // "Alarmzustand n" for actuators, n starting at the child count + 1 and rising past names in use.
    static QString NextChildName(const PlanElement& element);

private:
    void onElementOrClosestChanged(const QString& name);
    void onOwnPropertyChanged(const QString& name);
    QCoro::Task<void> loadPrimaryImage(std::shared_ptr<PlanElement> element);
    bool inQuillet() const;

    Services m_s;
    std::shared_ptr<Project> m_project;
    std::shared_ptr<PlanElement> m_element;
    std::shared_ptr<PlanElement> m_closest;
    int m_selectedTabIndex = 0;
    bool m_readOnly = false;
    bool m_isReallyReadOnly = false;
    NText m_scrollToCommentId;
    bool m_adding = false;
    bool m_disposed = false;
    ObservableCollection<std::shared_ptr<VanrikSystem>> m_allSystems;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    ScopedConnection m_elementChanged;
    ScopedConnection m_closestChanged;
    ScopedConnection m_zenChanged;
    ScopedConnection m_projectChanged;
    ScopedConnection m_tagsChanged;
    ScopedConnection m_ownChanged;
};

} // namespace vanrik

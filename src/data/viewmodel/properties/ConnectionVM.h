#pragma once

#include "data/model/VanrikColor.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"

#include <memory>

namespace vanrik {

class IProjectInfo;
class PlanElement;
class PlanElementTypeVM;

// One row of the connection list: a partner of the other kind and whether it is connected with the edited
// element. The row holds no connection of its own; it reads and writes the model, and follows the sensors of the
// pair without keeping them alive.
class ConnectionVM : public ViewModelBase
{
public:
    static constexpr const char* SelectedElementProperty = "SelectedElement";
    static constexpr const char* ConnectWithProperty = "ConnectWith";
    static constexpr const char* TypeProperty = "Type";
    static constexpr const char* ConnectedProperty = "Connected";
    static constexpr const char* AlarmStateColorProperty = "AlarmStateColor";

    // The project info, when given, keeps a read-only project from being written.
    explicit ConnectionVM(std::shared_ptr<IProjectInfo> projectInfo = nullptr);
    ~ConnectionVM() override;

    const std::shared_ptr<PlanElement>& SelectedElement() const noexcept { return m_selectedElement; }
    void SetSelectedElement(std::shared_ptr<PlanElement> value);
    const std::shared_ptr<PlanElement>& ConnectWith() const noexcept { return m_connectWith; }
    void SetConnectWith(std::shared_ptr<PlanElement> value);
    const std::shared_ptr<PlanElementTypeVM>& Type() const noexcept { return m_type; }
    void SetType(std::shared_ptr<PlanElementTypeVM> value) { Set(m_type, std::move(value), TypeProperty); }

    bool Connected() const;
    // Connects or disconnects the pair in the model; nothing without an edited element or in a read-only project.
    void SetConnected(bool value);
    VanrikColor AlarmStateColor() const;
    // The partner is a sensor of a family of alarm states.
    bool ShowColorBubble() const;

    void PrepareForDispose();

private:
    bool writable() const;

    std::shared_ptr<IProjectInfo> m_projectInfo;
    std::shared_ptr<PlanElement> m_selectedElement;
    std::shared_ptr<PlanElement> m_connectWith;
    std::shared_ptr<PlanElementTypeVM> m_type;
    ScopedConnection m_selectedRelated;
    ScopedConnection m_partnerRelated;
    ScopedConnection m_partnerColor;
};

} // namespace vanrik

#pragma once

#include "app/navigation/IWindowAwarePage.h"
#include "app/navigation/IWindowIdAware.h"
#include "app/navigation/Page.h"
#include "app/windows/VanrikWindow.h"
#include "data/service/VanrikWindowId.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <QPointer>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;
class QTabWidget;

namespace vanrik {

class PrimaryPictureLabel;

class CommentsList;
class IMessageBoxService;
class IProjectInfo;
class ImagesList;
class SystemPropertiesViewModel;
class VanrikSystem;
class ViewerTextBox;

// The properties window of one system: its name, whether it is a sub-system and of which system, its category,
// the counts of its elements, comments and images; with its own undo and redo of the edits.
class SystemPropertiesWindow : public Page, public IWindowAwarePage, public IWindowIdAware
{
    Q_OBJECT
public:
    static constexpr int kWindowIdBase = 98233;

    explicit SystemPropertiesWindow(QWidget* parent = nullptr);
    ~SystemPropertiesWindow() override;

    const std::shared_ptr<SystemPropertiesViewModel>& ViewModel() const noexcept { return m_vm; }
    VanrikWindow* CurrentWindow() const override { return m_currentWindow; }
    void SetCurrentWindow(VanrikWindow* window) override { m_currentWindow = window; }
    qint64 WindowId() const override { return Id().Key(); }
    VanrikWindowId Id() const;
    QString Title() const { return m_title; }

    QTabWidget* Tabs() const { return m_tabs; }
    ImagesList* Images() const { return m_images; }
    ViewerTextBox* NameBox() const { return m_name; }
    QCheckBox* SubSystemBox() const { return m_subSystem; }
    QComboBox* ParentBox() const { return m_parent; }
    QComboBox* CategoryBox() const { return m_category; }
    QPushButton* UndoButton() const { return m_undo; }
    QPushButton* RedoButton() const { return m_redo; }
    QLabel* NameError() const { return m_nameError; }
    QLabel* ActuatorCount() const { return m_actuatorCount; }
    QLabel* SensorCount() const { return m_sensorCount; }
    QLabel* TriggerPatternCount() const { return m_patternCount; }
    CommentsList* Comments() const { return m_comments; }

protected:
    void OnNavigatedTo(const NavigationEventArgs& e) override;

private:
    void build();
    void UpdateTitle();
    void followSystemVM();
    void refresh();
    QCoro::Task<void> onLoaded();
    void onUnloaded();

    std::shared_ptr<SystemPropertiesViewModel> m_vm;
    std::shared_ptr<IProjectInfo> m_projectInfo;
    std::shared_ptr<IMessageBoxService> m_messages;
    QPointer<VanrikWindow> m_currentWindow;
    QString m_title;
    bool m_refreshing = false;
    bool m_registered = false;
    qint64 m_registeredKey = 0;
    std::vector<ScopedConnection> m_connections;
    std::vector<ScopedConnection> m_rowConnections;

    QLabel* m_heading = nullptr;
    QTabWidget* m_tabs = nullptr;
    ViewerTextBox* m_name = nullptr;
    QLabel* m_nameError = nullptr;
    QCheckBox* m_subSystem = nullptr;
    QComboBox* m_parent = nullptr;
    QComboBox* m_category = nullptr;
    QFormLayout* m_form = nullptr;
    QLabel* m_actuatorCount = nullptr;
    QLabel* m_sensorCount = nullptr;
    QLabel* m_patternCount = nullptr;
    QPushButton* m_undo = nullptr;
    QPushButton* m_redo = nullptr;
    PrimaryPictureLabel* m_primaryImage = nullptr;
    CommentsList* m_comments = nullptr;
    ImagesList* m_images = nullptr;
};

} // namespace vanrik

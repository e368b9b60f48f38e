#pragma once

#include "app/navigation/IWindowAwarePage.h"
#include "app/navigation/IWindowIdAware.h"
#include "app/navigation/Page.h"
#include "data/model/IconMetaData.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace vanrik {

class CreatePlanElementVM;
class IMessageBoxService;
class ImagePicker;
class LogoCreatorVM;

// The element-type editor: the form of a new or an existing sensor or actuator type, shown in its own window or
// in the gallery's frame. Saving closes the page (back in the frame, else the window); leaving for the logo
// creator and coming back keeps the form.
class CreatePlanElement : public Page, public IWindowAwarePage, public IWindowIdAware
{
    Q_OBJECT
public:
    static constexpr qint64 kWindowId = 19222;
    static constexpr const char* ShowBackButtonProperty = "ShowBackButton";
    // The page the pictogram button hands over to, once it is registered.
    static constexpr const char* kLogoCreatorPage = "LogoCreator";

    explicit CreatePlanElement(QWidget* parent = nullptr);
    ~CreatePlanElement() override;

    qint64 WindowId() const override { return kWindowId; }
    VanrikWindow* CurrentWindow() const override { return m_currentWindow; }
    void SetCurrentWindow(VanrikWindow* window) override { m_currentWindow = window; }

    const std::shared_ptr<CreatePlanElementVM>& ViewModel() const { return m_vm; }
    bool ShowBackButton() const;
    Signal<const QString&> PropertyChanged;
    const std::optional<IconMetaData>& PendingIconMetaData() const { return m_pending; }

    QCoro::Task<void> SaveClicked();
    void CancelClicked();
    QCoro::Task<void> PickImageClicked();
    // Hands the drawing of a pictogram to the logo creator; false while no logo creator is registered.
    bool OpenLogoCreator();

    QLineEdit* NameBox() const { return m_name; }
    QLineEdit* AbbreviationBox() const { return m_abbreviation; }
    QRadioButton* SensorKind() const { return m_sensorKind; }
    QRadioButton* ActuatorKind() const { return m_actuatorKind; }
    QComboBox* CategoryBox() const { return m_category; }
    QWidget* SensorSection() const { return m_sensorSection; }
    QWidget* ActuatorSection() const { return m_actuatorSection; }
    vanrik::ImagePicker* Picker() const { return m_picker; }
    QPushButton* SaveButton() const { return m_save; }
    QPushButton* PickImageButton() const { return m_pickImage; }
    QPushButton* PictogramButton() const { return m_pictogram; }
    QToolButton* BackButton() const { return m_back; }

protected:
    void OnNavigatedTo(const NavigationEventArgs& e) override;

private:
    void attach(std::shared_ptr<CreatePlanElementVM> vm);
    void refresh(const QString& name);
    void refreshCategories();
    void goBackOrClose();
    void onLoaded();
    void onUnloaded();

    std::shared_ptr<CreatePlanElementVM> m_vm;
    std::shared_ptr<IMessageBoxService> m_messages;
    VanrikWindow* m_currentWindow = nullptr;
    std::optional<IconMetaData> m_pending;
    std::shared_ptr<LogoCreatorVM> m_logoCreator;
    // Shown once already: a new visit starts a form of its own.
    bool m_visited = false;
    std::vector<ScopedConnection> m_connections;
    ScopedConnection m_pickerBinding;
    bool m_updating = false;

    QToolButton* m_back = nullptr;
    QLabel* m_title = nullptr;
    QRadioButton* m_sensorKind = nullptr;
    QRadioButton* m_actuatorKind = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_abbreviation = nullptr;
    QLineEdit* m_info = nullptr;
    QLineEdit* m_alarm = nullptr;
    QComboBox* m_wiring = nullptr;
    QWidget* m_sensorSection = nullptr;
    QComboBox* m_detector = nullptr;
    QCheckBox* m_water = nullptr;
    QCheckBox* m_sensorGlobal = nullptr;
    QWidget* m_actuatorSection = nullptr;
    QComboBox* m_category = nullptr;
    QCheckBox* m_actuatorGlobal = nullptr;
    vanrik::ImagePicker* m_picker = nullptr;
    QLabel* m_iconPath = nullptr;
    QPushButton* m_pickImage = nullptr;
    QPushButton* m_pictogram = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace vanrik

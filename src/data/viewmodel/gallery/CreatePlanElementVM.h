#pragma once

#include "data/model/ActorCategory.h"
#include "data/model/DetectorType.h"
#include "data/model/IconMetaData.h"
#include "data/model/PlanElementType.h"
#include "data/model/VanrikImage.h"
#include "data/model/WiringType.h"
#include "utility/NText.h"
#include "utility/ViewModelBase.h"
#include "utility/collections/ObservableCollection.h"

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

namespace vanrik {

class IContext;
class IElementTypeRepository;
class IMessageBoxService;
class IProjectInfo;

// The form of the element-type editor: creates a sensor or actuator type for the project or changes one.
class CreatePlanElementVM : public ViewModelBase
{
public:
    static constexpr const char* TypeNameProperty = "TypeName";
    static constexpr const char* TypeAbbreviationProperty = "TypeAbbreviation";
    static constexpr const char* TypeInfoTextProperty = "TypeInfoText";
    static constexpr const char* TypeDefaultAlarmTextProperty = "TypeDefaultAlarmText";
    static constexpr const char* SaveButtonContentProperty = "SaveButtonContent";
    static constexpr const char* SensorTypeSelectedProperty = "SensorTypeSelected";
    static constexpr const char* ActuatorTypeSelectedProperty = "ActuatorTypeSelected";
    static constexpr const char* CanEditTypeProperty = "CanEditType";
    static constexpr const char* SelectedDetectorTypeProperty = "SelectedDetectorType";
    static constexpr const char* IsWaterRelatedCheckProperty = "IsWaterRelatedCheck";
    static constexpr const char* SelectedActuatorCategoryProperty = "SelectedActuatorCategory";
    static constexpr const char* SelectedWiringTypeProperty = "SelectedWiringType";
    static constexpr const char* GlobalCheckedProperty = "GlobalChecked";
    static constexpr const char* PreviewImageProperty = "PreviewImage";
    static constexpr const char* IconPathProperty = "IconPath";
    static constexpr const char* ImageSelectedProperty = "ImageSelected";
    static constexpr int kIconSize = 120;

    using CategoryPtr = std::shared_ptr<vanrik::ActorCategory>;

    // The project info may be absent; with it, a project open read-only makes saving do nothing.
    CreatePlanElementVM(std::shared_ptr<IElementTypeRepository> types, std::shared_ptr<IContext> context,
                        std::shared_ptr<IMessageBoxService> messageBoxes,
                        std::shared_ptr<IProjectInfo> projectInfo = nullptr);

    const QString& TypeName() const noexcept { return m_typeName; }
    void setTypeName(const QString& v) { Set(m_typeName, v, TypeNameProperty); }
    const QString& TypeAbbreviation() const noexcept { return m_typeAbbreviation; }
    void setTypeAbbreviation(const QString& v) { Set(m_typeAbbreviation, v, TypeAbbreviationProperty); }
    const QString& TypeInfoText() const noexcept { return m_typeInfoText; }
    void setTypeInfoText(const QString& v) { Set(m_typeInfoText, v, TypeInfoTextProperty); }
    const QString& TypeDefaultAlarmText() const noexcept { return m_typeDefaultAlarmText; }
    void setTypeDefaultAlarmText(const QString& v) { Set(m_typeDefaultAlarmText, v, TypeDefaultAlarmTextProperty); }
    const QString& SaveButtonContent() const noexcept { return m_saveButtonContent; }

    bool SensorTypeSelected() const noexcept { return m_sensorTypeSelected; }
    void setSensorTypeSelected(bool value);
    bool ActuatorTypeSelected() const noexcept { return m_actuatorTypeSelected; }
    void setActuatorTypeSelected(bool value);
    bool CanEditType() const noexcept { return m_canEditType; }

    DetectorType SelectedDetectorType() const noexcept { return m_selectedDetectorType; }
    void setSelectedDetectorType(DetectorType v) { Set(m_selectedDetectorType, v, SelectedDetectorTypeProperty); }
    bool IsWaterRelatedCheck() const noexcept { return m_isWaterRelatedCheck; }
    void setIsWaterRelatedCheck(bool v) { Set(m_isWaterRelatedCheck, v, IsWaterRelatedCheckProperty); }
    const CategoryPtr& SelectedActuatorCategory() const noexcept { return m_selectedActuatorCategory; }
    // Ignored while the offered categories are being replaced, so the drop-down cannot clear it.
    void setSelectedActuatorCategory(CategoryPtr value);
    const ObservableCollection<CategoryPtr>& AvailableActuatorCategories() const noexcept { return m_categories; }
    WiringType SelectedWiringType() const noexcept { return m_selectedWiringType; }
    void setSelectedWiringType(WiringType v) { Set(m_selectedWiringType, v, SelectedWiringTypeProperty); }
    bool GlobalChecked() const noexcept { return m_globalChecked; }
    void setGlobalChecked(bool v) { Set(m_globalChecked, v, GlobalCheckedProperty); }
    const VanrikImagePtr& PreviewImage() const noexcept { return m_previewImage; }
    void setPreviewImage(VanrikImagePtr value);
    const NText& IconPath() const noexcept { return m_iconPath; }
    void setIconPath(NText value);
    bool ImageSelected() const noexcept { return m_previewImage || (m_iconPath && !m_iconPath->isEmpty()); }

    // True while the open project must not change (viewer mode or a read-only file).
    bool IsReadOnly() const;
    bool IsEditMode() const noexcept { return m_editMode; }
    const std::shared_ptr<PlanElementType>& EditedType() const noexcept { return m_editedType; }

    void InitCreateElement(bool sensor);
    void EditElement(const std::shared_ptr<PlanElementType>& type);
    void RefreshFilteredCategories();
    // NotSupportedError "This file is not a supported image" for bytes that are no picture; the resized
    // 120 x 120 preview is set through the context, after this returns.
    void LoadImage(const VanrikImagePtr& image);
    // True when the type was not saved (no icon, or the project is read-only).
    QCoro::Task<bool> SaveChanges(std::optional<vanrik::IconMetaData> pictogramMetaData,
                                  std::optional<qint64> windowId);

private:
    void setCanEditType(bool v) { Set(m_canEditType, v, CanEditTypeProperty); }
    void setSaveButtonContent(const QString& v) { Set(m_saveButtonContent, v, SaveButtonContentProperty); }

    std::shared_ptr<IElementTypeRepository> m_types;
    std::shared_ptr<IContext> m_context;
    std::shared_ptr<IMessageBoxService> m_messageBoxes;
    std::shared_ptr<IProjectInfo> m_projectInfo;

    QString m_typeName;
    QString m_typeAbbreviation;
    QString m_typeInfoText;
    QString m_typeDefaultAlarmText;
    QString m_saveButtonContent;
    bool m_sensorTypeSelected = true;
    bool m_actuatorTypeSelected = false;
    bool m_canEditType = true;
    DetectorType m_selectedDetectorType = DetectorType::AM;
    bool m_isWaterRelatedCheck = false;
    CategoryPtr m_selectedActuatorCategory;
    ObservableCollection<CategoryPtr> m_categories;
    WiringType m_selectedWiringType = WiringType::NotSpecified;
    bool m_globalChecked = false;
    VanrikImagePtr m_previewImage;
    NText m_iconPath;

    std::shared_ptr<PlanElementType> m_editedType;
    bool m_editMode = false;
    bool m_categoryGuard = true;
};

} // namespace vanrik

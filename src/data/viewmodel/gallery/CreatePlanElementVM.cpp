#include "data/viewmodel/gallery/CreatePlanElementVM.h"

#include "data/model/Actortype.h"
#include "data/model/Sensortype.h"
#include "data/model/VanrikImageExtensions.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IProjectInfo.h"
#include "data/strings/Resources.h"
#include "utility/Errors.h"
#include "utility/IContext.h"

#include <algorithm>

namespace vanrik {

CreatePlanElementVM::CreatePlanElementVM(std::shared_ptr<IElementTypeRepository> types,
                                         std::shared_ptr<IContext> context,
                                         std::shared_ptr<IMessageBoxService> messageBoxes,
                                         std::shared_ptr<IProjectInfo> projectInfo)
    : m_types(std::move(types)), m_context(std::move(context)), m_messageBoxes(std::move(messageBoxes)),
      m_projectInfo(std::move(projectInfo)), m_saveButtonContent(Resources::Text(u"CreatePlanElementVM_Insert"))
{
    RefreshFilteredCategories();
}

bool CreatePlanElementVM::IsReadOnly() const
{
    return m_projectInfo && (m_projectInfo->InViewerMode() || m_projectInfo->FileIsReadOnly());
}

void CreatePlanElementVM::setSensorTypeSelected(bool value)
{
    Set(m_sensorTypeSelected, value, SensorTypeSelectedProperty);
    if (value)
        Set(m_actuatorTypeSelected, false, ActuatorTypeSelectedProperty);
}

void CreatePlanElementVM::setActuatorTypeSelected(bool value)
{
    Set(m_actuatorTypeSelected, value, ActuatorTypeSelectedProperty);
    if (value)
        Set(m_sensorTypeSelected, false, SensorTypeSelectedProperty);
}

void CreatePlanElementVM::setSelectedActuatorCategory(CategoryPtr value)
{
    if (!m_categoryGuard)
        return;
    Set(m_selectedActuatorCategory, std::move(value), SelectedActuatorCategoryProperty);
}

void CreatePlanElementVM::setPreviewImage(VanrikImagePtr value)
{
    if (m_previewImage == value)
        return;
    m_previewImage = std::move(value);
    OnPropertyChanged(PreviewImageProperty);
    OnPropertyChanged(ImageSelectedProperty);
}

void CreatePlanElementVM::setIconPath(NText value)
{
    Set(m_iconPath, std::move(value), IconPathProperty);
    OnPropertyChanged(ImageSelectedProperty);
}

void CreatePlanElementVM::InitCreateElement(bool sensor)
{
    m_editMode = false;
    m_editedType.reset();
    setCanEditType(true);
    setPreviewImage(nullptr);
    setIconPath(std::nullopt);
    setIsWaterRelatedCheck(false);
    setSelectedDetectorType(DetectorType::AM);
    setSensorTypeSelected(sensor);
    setActuatorTypeSelected(!sensor);
    if (m_categoryGuard)
        setSelectedActuatorCategory(nullptr);
    setTypeAbbreviation(QString());
    setTypeName(QString());
    setTypeInfoText(QString());
    setTypeDefaultAlarmText(QString());
    setGlobalChecked(false);
    setSelectedWiringType(WiringType::NotSpecified);
    setSaveButtonContent(Resources::Text(u"CreatePlanElementVM_Insert"));
}

void CreatePlanElementVM::EditElement(const std::shared_ptr<PlanElementType>& type)
{
    if (!type)
        throw ArgumentNullError(QStringLiteral("type"));
    m_editMode = true;
    m_editedType = type;
    setCanEditType(false);
    if (type->Icon()) {
        setPreviewImage(type->Icon());
    } else {
        setPreviewImage(nullptr);
        setIconPath(std::nullopt);
        setIconPath(type->IconPath());
    }
    if (const auto sensor = std::dynamic_pointer_cast<Sensortype>(type)) {
        setSensorTypeSelected(true);
        setActuatorTypeSelected(false);
        setIsWaterRelatedCheck(sensor->IsWaterRelated());
        setSelectedDetectorType(sensor->DetectorTyp());
    }
    if (const auto actuator = std::dynamic_pointer_cast<Actortype>(type)) {
        setActuatorTypeSelected(true);
        if (m_categoryGuard)
            setSelectedActuatorCategory(actuator->ActorCategory());
    }
    setTypeAbbreviation(type->Abbreviation().value_or(QString()));
    setTypeName(type->Name().value_or(QString()));
    setTypeInfoText(type->InfoText().value_or(QString()));
    setTypeDefaultAlarmText(type->DefaultAlarmState().value_or(QString()));
    setGlobalChecked(type->Global());
    setSelectedWiringType(type->DefaultConnectedByWiringType());
    setSaveButtonContent(Resources::Text(u"CreatePlanElementVM_Save"));
}

void CreatePlanElementVM::RefreshFilteredCategories()
{
    m_categoryGuard = false;
    try {
        auto categories = m_types->ActorCategories().toVector();
        std::stable_sort(categories.begin(), categories.end(),
                         [](const auto& a, const auto& b) { return a->SortIndex() < b->SortIndex(); });
        m_categories.Clear();
        for (const auto& category : categories) {
            if (!category->Hidden())
                m_categories.Add(category);
        }
        OnPropertyChanged(SelectedActuatorCategoryProperty);
    } catch (...) {
        m_categoryGuard = true;
        throw;
    }
    m_categoryGuard = true;
}

void CreatePlanElementVM::LoadImage(const VanrikImagePtr& image)
{
    if (!image || !VanrikImageExtensions::IsKnownImageFormat(*image))
        throw NotSupportedError(QStringLiteral("This file is not a supported image"));
    VanrikImagePtr resized = VanrikImageExtensions::GetResized(image, kIconSize, kIconSize);
    if (!resized)
        throw NotSupportedError(QStringLiteral("This file is not a supported image"));
    m_context->Invoke([this, resized] { setPreviewImage(resized); });
}

QCoro::Task<bool> CreatePlanElementVM::SaveChanges(std::optional<vanrik::IconMetaData> pictogramMetaData,
                                                   std::optional<qint64> windowId)
{
    if (IsReadOnly())
        co_return true;

    std::shared_ptr<PlanElementType> target;
    std::shared_ptr<Sensortype> sensor;
    std::shared_ptr<Actortype> actuator;
    if (m_sensorTypeSelected) {
        sensor = std::dynamic_pointer_cast<Sensortype>(m_editedType);
        if (!sensor)
            sensor = std::make_shared<Sensortype>(Guid::newGuid());
        target = sensor;
    } else {
        actuator = std::dynamic_pointer_cast<Actortype>(m_editedType);
        if (!actuator)
            actuator = std::make_shared<Actortype>(Guid::newGuid());
        target = actuator;
    }

    // The icon is checked before anything is written, so a refused save leaves an edited type as it was.
    if (!m_previewImage && (!target->IconPath() || target->IconPath()->isEmpty())) {
        co_await m_messageBoxes->Show(Resources::Text(u"CreatePlanElementVM_NoImageError"), std::nullopt, {},
                                      windowId);
        co_return true;
    }

    if (actuator) {
        actuator->setActorCategory(m_selectedActuatorCategory);
    } else {
        sensor->setIsWaterRelated(m_isWaterRelatedCheck);
        sensor->setDetectorTyp(m_selectedDetectorType);
    }
    if (pictogramMetaData)
        target->setIconMetaData(std::move(pictogramMetaData));
    target->setDefaultConnectedByWiringType(m_selectedWiringType);
    target->setAbbreviation(m_typeAbbreviation);
    target->setName(m_typeName);
    target->setInfoText(m_typeInfoText);
    target->setDefaultAlarmState(m_typeDefaultAlarmText);
    target->setGlobal(m_globalChecked);
    if (m_previewImage) {
        target->setIcon(m_previewImage);
        target->setIconPath(std::nullopt);
    }

    if (!m_editMode) {
        target->setAddedToProject(true);
        if (sensor)
            co_await m_types->InsertSensorType(sensor);
        else
            co_await m_types->InsertActorType(actuator, std::nullopt);
    }
    co_return false;
}

} // namespace vanrik

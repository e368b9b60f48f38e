#include "app/gallery/CreatePlanElement.h"

#include "app/AppServices.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/controls/ImagePicker.h"
#include "app/services/IFilePickerBackend.h"
#include "app/services/VanrikFileOpenPicker.h"
#include "app/navigation/Frame.h"
#include "app/navigation/ModalPopupWindow.h"
#include "app/navigation/PageRegistry.h"
#include "data/model/ActorCategory.h"
#include "data/model/VanrikImage.h"
#include "data/service/CreateElementTypePageParameter.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/LogoCreatorPageParameter.h"
#include "data/viewmodel/gallery/LogoCreatorVM.h"
#include "data/service/PageParameterHelpers.h"
#include "data/service/EnumLabelOptions.h"
#include "data/viewmodel/gallery/CreatePlanElementVM.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vanrik {

CreatePlanElement::CreatePlanElement(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("CreatePlanElement"));
    // The frame keeps the page while the logo creator is shown: coming back finds the form as it was left.
    SetNavigationCacheMode(NavigationCacheMode::Required);
    m_messages = AppServices::Get<IMessageBoxService>();

    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout();
    m_back = new QToolButton(this);
    m_back->setObjectName(QStringLiteral("BackButton"));
    m_back->setIcon(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::NavigationLeft));
    m_back->setAutoRaise(true);
    connect(m_back, &QToolButton::clicked, this, [this] {
        if (Frame() && Frame()->CanGoBack())
            Frame()->GoBack();
    });
    m_title = new QLabel(qtTrId("CreatePlanElement_Title"), this);
    QFont big = m_title->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    m_title->setFont(big);
    head->addWidget(m_back);
    head->addWidget(m_title, 1);
    layout->addLayout(head);

    auto* body = new QHBoxLayout();
    auto* form = new QFormLayout();
    auto* kinds = new QWidget(this);
    auto* kindLayout = new QHBoxLayout(kinds);
    kindLayout->setContentsMargins(0, 0, 0, 0);
    m_sensorKind = new QRadioButton(qtTrId("CreatePlanElement_SensorKind"), kinds);
    m_sensorKind->setObjectName(QStringLiteral("SensorKind"));
    m_actuatorKind = new QRadioButton(qtTrId("CreatePlanElement_ActuatorKind"), kinds);
    m_actuatorKind->setObjectName(QStringLiteral("ActuatorKind"));
    kindLayout->addWidget(m_sensorKind);
    kindLayout->addWidget(m_actuatorKind);
    kindLayout->addStretch(1);
    form->addRow(qtTrId("CreatePlanElement_Kind"), kinds);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("NameBox"));
    form->addRow(qtTrId("CreatePlanElement_Name"), m_name);
    m_abbreviation = new QLineEdit(this);
    m_abbreviation->setObjectName(QStringLiteral("AbbreviationBox"));
    form->addRow(qtTrId("CreatePlanElement_Abbreviation"), m_abbreviation);
    m_info = new QLineEdit(this);
    m_info->setObjectName(QStringLiteral("InfoBox"));
    form->addRow(qtTrId("CreatePlanElement_InfoText"), m_info);
    m_alarm = new QLineEdit(this);
    m_alarm->setObjectName(QStringLiteral("AlarmBox"));
    form->addRow(qtTrId("CreatePlanElement_DefaultAlarmText"), m_alarm);
    m_wiring = new QComboBox(this);
    m_wiring->setObjectName(QStringLiteral("WiringBox"));
    for (const auto& option : EnumLabelOptions::WiringTypes())
        m_wiring->addItem(option.Value, option.Key);
    form->addRow(qtTrId("CreatePlanElement_WiringType"), m_wiring);

    m_sensorSection = new QWidget(this);
    m_sensorSection->setObjectName(QStringLiteral("SensorSection"));
    auto* sensorForm = new QFormLayout(m_sensorSection);
    sensorForm->setContentsMargins(0, 0, 0, 0);
    m_detector = new QComboBox(m_sensorSection);
    m_detector->setObjectName(QStringLiteral("DetectorBox"));
    for (const auto& option : EnumLabelOptions::DetectorTypes())
        m_detector->addItem(option.Value, option.Key);
    sensorForm->addRow(qtTrId("CreatePlanElement_DetectorType"), m_detector);
    m_water = new QCheckBox(qtTrId("CreatePlanElement_WaterRelated"), m_sensorSection);
    sensorForm->addRow(QString(), m_water);
    // Ticked for a sensor type that is not global.
    m_sensorGlobal = new QCheckBox(qtTrId("CreatePlanElement_NotGlobal"), m_sensorSection);
    m_sensorGlobal->setObjectName(QStringLiteral("SensorGlobal"));
    sensorForm->addRow(QString(), m_sensorGlobal);
    form->addRow(m_sensorSection);

    m_actuatorSection = new QWidget(this);
    m_actuatorSection->setObjectName(QStringLiteral("ActuatorSection"));
    auto* actuatorForm = new QFormLayout(m_actuatorSection);
    actuatorForm->setContentsMargins(0, 0, 0, 0);
    m_category = new QComboBox(m_actuatorSection);
    m_category->setObjectName(QStringLiteral("CategoryBox"));
    actuatorForm->addRow(qtTrId("CreatePlanElement_Category"), m_category);
    m_actuatorGlobal = new QCheckBox(qtTrId("CreatePlanElement_Global"), m_actuatorSection);
    m_actuatorGlobal->setObjectName(QStringLiteral("ActuatorGlobal"));
    actuatorForm->addRow(QString(), m_actuatorGlobal);
    form->addRow(m_actuatorSection);
    body->addLayout(form, 1);

    auto* imageColumn = new QVBoxLayout();
    m_picker = new ImagePicker(this);
    m_picker->setFixedSize(120, 120);
    m_iconPath = new QLabel(this);
    m_iconPath->setObjectName(QStringLiteral("IconPath"));
    m_pickImage = new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Picture), qtTrId("CreatePlanElement_PickImage"), this);
    m_pickImage->setObjectName(QStringLiteral("PickImageButton"));
    m_pictogram = new QPushButton(qtTrId("CreatePlanElement_Pictogram"), this);
    m_pictogram->setObjectName(QStringLiteral("PictogramButton"));
    // Offered once the logo creator is part of the program.
    m_pictogram->setVisible(PageRegistry::Find(QString::fromLatin1(kLogoCreatorPage)).has_value());
    imageColumn->addWidget(m_picker);
    imageColumn->addWidget(m_iconPath);
    imageColumn->addWidget(m_pickImage);
    imageColumn->addWidget(m_pictogram);
    imageColumn->addStretch(1);
    body->addLayout(imageColumn);
    layout->addLayout(body, 1);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    m_cancel = new QPushButton(qtTrId("CreatePlanElement_Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_save = new QPushButton(this);
    m_save->setObjectName(QStringLiteral("SaveButton"));
    m_save->setDefault(true);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    layout->addLayout(buttons);

    // Input goes to whichever form the page shows now.
    connect(m_sensorKind, &QRadioButton::toggled, this, [this](bool on) {
        if (!m_updating && on)
            m_vm->setSensorTypeSelected(true);
    });
    connect(m_actuatorKind, &QRadioButton::toggled, this, [this](bool on) {
        if (!m_updating && on)
            m_vm->setActuatorTypeSelected(true);
    });
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!m_updating)
            m_vm->setTypeName(t);
    });
    connect(m_abbreviation, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!m_updating)
            m_vm->setTypeAbbreviation(t);
    });
    connect(m_info, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!m_updating)
            m_vm->setTypeInfoText(t);
    });
    connect(m_alarm, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!m_updating)
            m_vm->setTypeDefaultAlarmText(t);
    });
    connect(m_wiring, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!m_updating)
            m_vm->setSelectedWiringType(WiringType(m_wiring->currentData().toInt()));
    });
    connect(m_detector, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!m_updating)
            m_vm->setSelectedDetectorType(DetectorType(m_detector->currentData().toInt()));
    });
    connect(m_water, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_updating)
            m_vm->setIsWaterRelatedCheck(on);
    });
    connect(m_sensorGlobal, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_updating)
            m_vm->setGlobalChecked(!on);
    });
    connect(m_actuatorGlobal, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_updating)
            m_vm->setGlobalChecked(on);
    });
    connect(m_category, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_updating)
            return;
        const auto& offered = m_vm->AvailableActuatorCategories();
        m_vm->setSelectedActuatorCategory(index >= 0 && index < offered.Count() ? offered.at(index) : nullptr);
    });
    connect(m_save, &QPushButton::clicked, this, [this] { fireAndForget(SaveClicked()); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { CancelClicked(); });
    connect(m_pickImage, &QPushButton::clicked, this, [this] { fireAndForget(PickImageClicked()); });
    // The picker has reduced the picture already; the type's image follows it, and a cleared picker clears it.
    m_pickerBinding = m_picker->VanrikImageObjectChanged.connect([this](const VanrikImagePtr& image) {
        if (m_updating || image == m_vm->PreviewImage())
            return;
        if (image)
            m_vm->LoadImage(image);
        else
            m_vm->setPreviewImage(nullptr);
    });
    connect(m_pictogram, &QPushButton::clicked, this, [this] { OpenLogoCreator(); });
    connect(this, &Page::Loaded, this, [this] { onLoaded(); });
    connect(this, &Page::Unloaded, this, [this] { onUnloaded(); });

    attach(AppServices::Require<CreatePlanElementVM>());
}

CreatePlanElement::~CreatePlanElement()
{
    m_connections.clear();
    if (m_messages)
        m_messages->UnregisterWindow(kWindowId);
}

bool CreatePlanElement::ShowBackButton() const
{
    return Frame() && Frame()->CanGoBack() && !ModalPopupWindow::Enclosing(const_cast<CreatePlanElement*>(this));
}

void CreatePlanElement::attach(std::shared_ptr<CreatePlanElementVM> vm)
{
    m_connections.clear();
    m_vm = std::move(vm);
    m_connections.push_back(m_vm->PropertyChanged.connect([this](const QString& name) { refresh(name); }));
    refresh(QString());
}

void CreatePlanElement::refreshCategories()
{
    m_updating = true;
    m_category->clear();
    for (const auto& category : m_vm->AvailableActuatorCategories())
        m_category->addItem(category->Name().value_or(QString()));
    m_category->setCurrentIndex(m_vm->AvailableActuatorCategories().IndexOf(m_vm->SelectedActuatorCategory()));
    m_updating = false;
}

void CreatePlanElement::refresh(const QString& name)
{
    const auto is = [&name](const char* property) { return name.isEmpty() || name == QLatin1String(property); };
    m_updating = true;
    const auto setText = [](QLineEdit* box, const QString& value) {
        if (box->text() != value)
            box->setText(value);
    };
    if (is(CreatePlanElementVM::TypeNameProperty))
        setText(m_name, m_vm->TypeName());
    if (is(CreatePlanElementVM::TypeAbbreviationProperty))
        setText(m_abbreviation, m_vm->TypeAbbreviation());
    if (is(CreatePlanElementVM::TypeInfoTextProperty))
        setText(m_info, m_vm->TypeInfoText());
    if (is(CreatePlanElementVM::TypeDefaultAlarmTextProperty))
        setText(m_alarm, m_vm->TypeDefaultAlarmText());
    m_save->setText(m_vm->SaveButtonContent());
    m_sensorKind->setChecked(m_vm->SensorTypeSelected());
    m_actuatorKind->setChecked(m_vm->ActuatorTypeSelected());
    m_sensorSection->setVisible(m_vm->SensorTypeSelected());
    m_actuatorSection->setVisible(m_vm->ActuatorTypeSelected());
    m_wiring->setCurrentIndex(m_wiring->findData(int(m_vm->SelectedWiringType())));
    m_detector->setCurrentIndex(m_detector->findData(int(m_vm->SelectedDetectorType())));
    m_water->setChecked(m_vm->IsWaterRelatedCheck());
    m_sensorGlobal->setChecked(!m_vm->GlobalChecked());
    m_actuatorGlobal->setChecked(m_vm->GlobalChecked());
    m_updating = false;
    // The offered categories are refilled before this notification, so the list is read again with it.
    if (is(CreatePlanElementVM::SelectedActuatorCategoryProperty))
        refreshCategories();
    m_updating = true;
    if (is(CreatePlanElementVM::PreviewImageProperty) || is(CreatePlanElementVM::IconPathProperty)
        || is(CreatePlanElementVM::ImageSelectedProperty)) {
        m_picker->setVanrikImageObject(m_vm->PreviewImage());
        m_picker->setImagePath(m_vm->PreviewImage() ? std::nullopt : m_vm->IconPath());
        m_iconPath->setText(m_vm->IconPath().value_or(QString()));
    }
    const bool readOnly = m_vm->IsReadOnly();
    for (QWidget* input : std::initializer_list<QWidget*>{m_name, m_abbreviation, m_info, m_alarm, m_wiring, m_detector,
                                                          m_water, m_sensorGlobal, m_category, m_actuatorGlobal,
                                                          m_pickImage, m_pictogram, m_picker, m_save})
        input->setEnabled(!readOnly);
    m_sensorKind->setEnabled(m_vm->CanEditType() && !readOnly);
    m_actuatorKind->setEnabled(m_vm->CanEditType() && !readOnly);
    m_back->setVisible(ShowBackButton());
    m_updating = false;
}

void CreatePlanElement::OnNavigatedTo(const NavigationEventArgs& e)
{
    // Coming back, the page is the one that was left, with whatever the logo creator put in its holder. A new
    // visit edits another type: a form of its own, nothing pending from the last one.
    if (e.Mode != NavigationMode::Back) {
        if (m_visited) {
            m_pending.reset();
            m_logoCreator.reset();
            attach(AppServices::Require<CreatePlanElementVM>());
        }
        std::optional<CreateElementTypePageParameter> parameter;
        if (PageParameterHelpers::IsExpectedPageParameters(e.Parameter, parameter) && parameter->ElementType)
            m_vm->EditElement(parameter->ElementType);
        else
            m_vm->InitCreateElement(parameter ? parameter->IsSensorType.value_or(true) : true);
    }
    if (m_logoCreator && m_logoCreator->IsSaved) {
        m_pending = m_logoCreator->IconMetaData;
        if (m_logoCreator->RenderedImage) {
            m_vm->LoadImage(m_logoCreator->RenderedImage);
            m_logoCreator.reset();
        }
    }
    m_visited = true;
    refresh(QString());
    PropertyChanged(QString::fromLatin1(ShowBackButtonProperty));
    m_vm->RefreshFilteredCategories();
}

void CreatePlanElement::onLoaded()
{
    if (m_messages)
        fireAndForget(m_messages->RegisterWindow(kWindowId, this));
    ModalPopupWindow::SetTitle(this, qtTrId("CreatePlanElement_Title"));
    m_back->setVisible(ShowBackButton());
    PropertyChanged(QString::fromLatin1(ShowBackButtonProperty));
}

void CreatePlanElement::onUnloaded()
{
    if (m_messages)
        m_messages->UnregisterWindow(kWindowId);
}

void CreatePlanElement::goBackOrClose()
{
    if (Frame() && Frame()->CanGoBack())
        Frame()->GoBack();
    else
        ModalPopupWindow::CloseParentOverlay(this);
}

QCoro::Task<void> CreatePlanElement::SaveClicked()
{
    QPointer<CreatePlanElement> self(this);
    auto vm = m_vm;
    auto save = vm->SaveChanges(m_pending, kWindowId);
    const bool notSaved = co_await save;
    if (!notSaved && self)
        self->goBackOrClose();
}

void CreatePlanElement::CancelClicked()
{
    goBackOrClose();
}

QCoro::Task<void> CreatePlanElement::PickImageClicked()
{
    auto add = m_picker->AddImage();
    co_await std::move(add);
}

bool CreatePlanElement::OpenLogoCreator()
{
    const auto page = PageRegistry::Find(QString::fromLatin1(kLogoCreatorPage));
    if (!page || !Frame())
        return false;
    m_logoCreator = std::make_shared<LogoCreatorVM>();
    m_logoCreator->IconMetaData = m_pending ? m_pending
                                            : (m_vm->EditedType() ? m_vm->EditedType()->IconMetaData() : std::nullopt);
    QPointer<vanrik::Frame> frame(Frame());
    const LogoCreatorPageParameter holder{m_logoCreator};
    const PageType type = *page;
    QMetaObject::invokeMethod(
        frame, [frame, type, holder] {
            if (frame)
                frame->Navigate(type, holder, NavigationOptions{true, std::nullopt});
        },
        Qt::QueuedConnection);
    return true;
}

} // namespace vanrik

#include "app/projectproperties/ProjectProperties.h"

#include "app/AppServices.h"
#include "app/controls/FlagControl.h"
#include "app/controls/PageLayout.h"
#include "app/controls/FocusCommitLineEdit.h"
#include "app/controls/FocusCommitTextEdit.h"
#include "app/navigation/ModalPopupWindow.h"
#include "app/projectproperties/ProjectPropertiesNavigation.h"
#include "data/model/Project.h"
#include "data/service/IProjectInfo.h"
#include "data/viewmodel/projectproperties/ProjectPropertiesViewModel.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vanrik {

namespace {

void setTextOf(QWidget* field, const QString& text)
{
    if (auto* line = dynamic_cast<QLineEdit*>(field)) {
        if (line->text() != text)
            line->setText(text);
    } else if (auto* box = dynamic_cast<QPlainTextEdit*>(field)) {
        if (box->toPlainText() != text)
            box->setPlainText(text);
    }
}

} // namespace

ProjectProperties::ProjectProperties(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("ProjectProperties"));
    m_vm = AppServices::Require<ProjectPropertiesViewModel>();
    m_info = AppServices::Get<IProjectInfo>();
    m_vm->SetWindowId(ProjectPropertiesNavigation::kWindowId);
    m_project = m_vm->Project();

    QVBoxLayout* column = PageLayout::ScrollingColumn(this);
    QWidget* content = column->parentWidget();
    m_root = content;

    auto section = [&](const QString& title) {
        column->addWidget(PageLayout::Heading(title, content));
        auto* form = new QFormLayout();
        form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
        column->addLayout(form);
        return form;
    };
    using P = vanrik::Project;
    auto project = m_project;
    QFormLayout* object = section(qtTrId("ProjectProperties_ObjectSection"));
    addText(object, P::ObjectNameProperty, qtTrId("ProjectProperties_ObjectName"), false,
            [project] { return project->ObjectName(); }, [project](NText v) { project->setObjectName(std::move(v)); });
    addText(object, P::ObjectAddressProperty, qtTrId("ProjectProperties_Address"), true,
            [project] { return project->ObjectAddress(); }, [project](NText v) { project->setObjectAddress(std::move(v)); });
    addText(object, P::ObjectUseProperty, qtTrId("ProjectProperties_ObjectUse"), false,
            [project] { return project->ObjectUse(); }, [project](NText v) { project->setObjectUse(std::move(v)); });
    QFormLayout* operatorForm = section(qtTrId("ProjectProperties_OperatorSection"));
    addText(operatorForm, P::OperatorNameProperty, qtTrId("ProjectProperties_Name"), false,
            [project] { return project->OperatorName(); }, [project](NText v) { project->setOperatorName(std::move(v)); });
    addText(operatorForm, P::OperatorAddressProperty, qtTrId("ProjectProperties_Address"), true,
            [project] { return project->OperatorAddress(); },
            [project](NText v) { project->setOperatorAddress(std::move(v)); });
    QFormLayout* client = section(qtTrId("ProjectProperties_ClientSection"));
    addText(client, P::ClientNameProperty, qtTrId("ProjectProperties_Name"), false,
            [project] { return project->ClientName(); }, [project](NText v) { project->setClientName(std::move(v)); });
    addText(client, P::ClientAddressProperty, qtTrId("ProjectProperties_Address"), true,
            [project] { return project->ClientAddress(); }, [project](NText v) { project->setClientAddress(std::move(v)); });
    QFormLayout* version = section(qtTrId("ProjectProperties_VersionSection"));
    addText(version, P::UserVersionProperty, qtTrId("ProjectProperties_Version"), false,
            [project] { return project->UserVersion(); }, [project](NText v) { project->setUserVersion(std::move(v)); });

    section(qtTrId("ProjectProperties_SwitchesSection"));
    auto* switches = new QVBoxLayout();
    column->addLayout(switches);
    addSwitch(switches, P::SystemsRuleEnabledProperty, qtTrId("ProjectProperties_SystemsRule"),
              [project] { return project->SystemsRuleEnabled(); }, [project](bool v) { project->setSystemsRuleEnabled(v); });
    addSwitch(switches, P::ShowDescriptionInPlanIndexProperty, qtTrId("ProjectProperties_PlanIndexDescriptions"),
              [project] { return project->ShowDescriptionInPlanIndex(); },
              [project](bool v) { project->setShowDescriptionInPlanIndex(v); });
    // The switch says "hide", the property "show".
    addSwitch(switches, P::ShowDetectorTypeForSensorsProperty, qtTrId("ProjectProperties_HideDetectorTypes"),
              [project] { return !project->ShowDetectorTypeForSensors(); },
              [project](bool v) { project->setShowDetectorTypeForSensors(!v); });
    addSwitch(switches, P::ProjectWithoutBMZProperty, qtTrId("ProjectProperties_WithoutBMZ"),
              [project] { return project->ProjectWithoutBMZ(); }, [project](bool v) { project->setProjectWithoutBMZ(v); });

    auto* note = new QLabel(qtTrId("ProjectProperties_QuilletNote"), content);
    note->setObjectName(QStringLiteral("QuilletNote"));
    note->setWordWrap(true);
    m_quilletNote = note;
    column->addWidget(note);

    m_regionElement = new QWidget(content);
    m_regionElement->setObjectName(QStringLiteral("RegionElement"));
    auto* region = new QHBoxLayout(m_regionElement);
    region->setContentsMargins(0, 12, 0, 0);
    m_flag = new FlagControl(m_regionElement);
    m_regionText = new QLabel(m_regionElement);
    region->addWidget(m_flag);
    region->addWidget(m_regionText, 1);
    column->addWidget(m_regionElement);
    column->addStretch(1);

    for (auto* field : std::as_const(m_fields))
        field->setEnabled(m_vm->Editable());

    m_projectChanged = m_project->PropertyChanged.connect([this](const QString& name) { refreshField(name); });
    if (m_info)
        m_infoChanged = m_info->PropertyChanged.connect([this](const QString&) { refreshQuillet(); });
    refreshQuillet();
    refreshRegion();
    connect(this, &Page::Loaded, this, [this] { onLoaded(); });
    connect(this, &Page::Unloaded, this, [this] { onUnloaded(); });
}

ProjectProperties::~ProjectProperties()
{
    onUnloaded();
}

void ProjectProperties::addText(QFormLayout* form, const char* property, const QString& label, bool multiLine,
                                std::function<NText()> read, std::function<void(NText)> write)
{
    QWidget* field = nullptr;
    // An untouched empty field leaves a missing value missing.
    auto commit = [read, write](const QString& text) {
        if (text != read().value_or(QString()))
            write(text);
    };
    if (multiLine) {
        auto* box = new FocusCommitTextEdit(form->parentWidget());
        box->setFixedHeight(64);
        box->Committed = commit;
        field = box;
    } else {
        auto* line = new FocusCommitLineEdit(form->parentWidget());
        line->Committed = commit;
        field = line;
    }
    field->setObjectName(QString::fromLatin1(property));
    form->addRow(label, field);
    m_fields.insert(QString::fromLatin1(property), field);
    m_refresh.insert(QString::fromLatin1(property), [field, read] { setTextOf(field, read().value_or(QString())); });
    setTextOf(field, read().value_or(QString()));
}

void ProjectProperties::addSwitch(QVBoxLayout* box, const char* property, const QString& label,
                                  std::function<bool()> read, std::function<void(bool)> write)
{
    auto* check = new QCheckBox(label, box->parentWidget());
    check->setObjectName(QString::fromLatin1(property));
    check->setChecked(read());
    connect(check, &QCheckBox::toggled, this, [write](bool on) { write(on); });
    box->addWidget(check);
    m_fields.insert(QString::fromLatin1(property), check);
    m_refresh.insert(QString::fromLatin1(property), [check, read] {
        const QSignalBlocker quiet(check);
        check->setChecked(read());
    });
}

void ProjectProperties::refreshField(const QString& property)
{
    if (const auto it = m_refresh.constFind(property); it != m_refresh.cend())
        it.value()();
    if (property == QLatin1String(Project::RegionProperty))
        refreshRegion();
}

void ProjectProperties::refreshQuillet()
{
    const bool quillet = m_info && m_info->InQuilletMode();
    for (const char* name : {Project::SystemsRuleEnabledProperty, Project::ShowDetectorTypeForSensorsProperty,
                             Project::ProjectWithoutBMZProperty})
        m_fields.value(QString::fromLatin1(name))->setHidden(quillet);
    m_quilletNote->setHidden(!quillet);
}

void ProjectProperties::refreshRegion()
{
    const QString region = m_project->Region();
    m_flag->SetCountry(region);
    m_regionText->setText(region == u"de-CH" ? qtTrId("ProjectProperties_RegionSwitzerland")
                                             : qtTrId("ProjectProperties_RegionGermany"));
    m_regionElement->setHidden(region == u"de-DE");
}

void ProjectProperties::onLoaded()
{
    ModalPopupWindow::SetTitle(this, qtTrId("ProjectProperties_WindowTitle"));
    // Shown alone in a pop-up (the new-project guide) the page keeps clear of the pop-up's title bar.
    QWidget* ancestor = parentWidget();
    bool inNavigation = false;
    for (; ancestor; ancestor = ancestor->parentWidget())
        if (qobject_cast<ProjectPropertiesNavigation*>(ancestor))
            inNavigation = true;
    const bool inPopup = ModalPopupWindow::Enclosing(this) != nullptr;
    m_root->layout()->setContentsMargins(24, 16 + (inPopup && !inNavigation ? 25 : 0), 24, 16);
}

void ProjectProperties::onUnloaded()
{
    m_projectChanged.disconnect();
    m_infoChanged.disconnect();
    if (m_vm)
        m_vm->Dispose();
}

} // namespace vanrik

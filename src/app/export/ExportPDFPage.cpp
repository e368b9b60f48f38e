#include "app/export/ExportPDFPage.h"

#include "app/AppServices.h"
#include "app/controls/InfoBar.h"
#include "app/controls/InfoBarExtensions.h"
#include "app/controls/VanrikActionBar.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/services/CategoryLogger.h"
#include "app/services/IFilePickerBackend.h"
#include "app/export/ExportSaveFlow.h"
#include "app/navigation/ModalPopupWindow.h"
#include "data/model/Floor.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/strings/Resources.h"
#include "data/viewmodel/export/ExportPDFNoPlansError.h"
#include "data/viewmodel/export/ExportPDFVM.h"
#include "utility/FireAndForget.h"
#include "utility/IClock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace vanrik {

namespace {

constexpr const char* kModeTag = "tag";

QLabel* sectionHeading(const char* id, QWidget* parent)
{
    auto* label = new QLabel(qtTrId(id), parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The page mode a radio button stands for, by its tag.
int modeOfTag(const QString& tag)
{
    if (tag == u"single")
        return 0;
    if (tag == u"floors")
        return 1;
    if (tag == u"schema")
        return 2;
    return 3;
}

QString noPlansText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ExportPDFNoPlansError&) {
        return qtTrId("ExportPDFPage_NoPlans");
    } catch (...) {
        return QString();
    }
}

} // namespace

ExportPDFPage::ExportPDFPage(QWidget* parent)
    : Page(parent), m_vm(AppServices::Require<ExportPDFVM>()), m_pickers(AppServices::Get<IFilePickerBackend>()),
      m_analytics(AppServices::Get<IVanrikAnalytics>()), m_clock(AppServices::Get<IClock>()),
      m_logger(AppServices::Get<CategoryLogger<ExportPDFPage>>())
{
    setObjectName(QStringLiteral("ExportPDFPage"));
    const bool quillet = m_vm->InQuilletMode();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(10);
    auto* heading = new QLabel(qtTrId("ExportPDFPage_Heading"), this);
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    heading->setFont(font);
    // The legend names the actuators "Anlagen" in a Quillet project; the page says it the same way.
    auto* intro = new QLabel(qtTrId(quillet ? "ExportPDFPage_IntroQuillet" : "ExportPDFPage_Intro"), this);
    intro->setObjectName(QStringLiteral("Intro"));
    intro->setWordWrap(true);
    layout->addWidget(heading);
    layout->addWidget(intro);

    auto* columns = new QHBoxLayout();
    columns->setSpacing(32);
    auto* pages = new QGridLayout();
    pages->setVerticalSpacing(8);
    pages->addWidget(sectionHeading("ExportPDFPage_PagesHeading", this), 0, 0, 1, 2);
    const auto choice = [this](const char* name, const char* text, const char* tag) {
        auto* button = new QRadioButton(qtTrId(text), this);
        button->setObjectName(QLatin1String(name));
        button->setProperty(kModeTag, QLatin1String(tag));
        connect(button, &QRadioButton::toggled, this, [this, button](bool on) {
            if (on)
                modeChosen(button);
        });
        return button;
    };
    m_single = choice("SingleChoice", "ExportPDFPage_Single", "single");
    m_floorsChoice = choice("FloorsChoice", "ExportPDFPage_Floors", "floors");
    m_schema = choice("SchemaChoice", "ExportPDFPage_Schema", "schema");
    m_all = choice("AllChoice", "ExportPDFPage_All", "all");
    m_floor = new QComboBox(this);
    m_floor->setObjectName(QStringLiteral("FloorChoice"));
    m_floor->setMinimumContentsLength(12);
    m_floor->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The floor choice sits under its button, so the page stays narrow enough for the window's navigation.
    pages->addWidget(m_single, 1, 0, 1, 2);
    pages->addWidget(m_floor, 2, 1);
    pages->addWidget(m_floorsChoice, 3, 0, 1, 2);
    pages->addWidget(m_schema, 4, 0, 1, 2);
    pages->addWidget(m_all, 5, 0, 1, 2);
    pages->setRowStretch(6, 1);
    pages->setColumnMinimumWidth(0, 16);
    pages->setColumnStretch(1, 1);
    columns->addLayout(pages, 1);

    auto* content = new QVBoxLayout();
    content->setSpacing(6);
    content->addWidget(sectionHeading("ExportPDFPage_ContentHeading", this));
    const auto box = [this, content](const char* name, const char* text) {
        auto* check = new QCheckBox(qtTrId(text), this);
        check->setObjectName(QLatin1String(name));
        content->addWidget(check);
        return check;
    };
    m_outputSensors = box("OutputSensors", "ExportPDFPage_OutputSensors");
    m_outputActuators =
        box("OutputActuators", quillet ? "ExportPDFPage_OutputActuatorsQuillet" : "ExportPDFPage_OutputActuators");
    m_outputZones = box("OutputZones", "ExportPDFPage_OutputZones");
    m_outputZones->setIcon(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Zones));
    m_showZoneLabels = box("ShowZoneLabels", "ExportPDFPage_ShowZoneLabels");
    m_showZoneKey = box("ShowZoneKey", "ExportPDFPage_ShowZoneKey");
    m_showDate = box("ShowDate", "ExportPDFPage_ShowDate");
    content->addSpacing(6);
    content->addWidget(sectionHeading("ExportPDFPage_PlanHeading", this));
    m_optimiseOutput = box("OptimiseOutput", "ExportPDFPage_OptimiseOutput");
    m_newExportMode = box("NewExportMode", "ExportPDFPage_NewExportMode");
    m_newExportMode->setToolTip(qtTrId("ExportPDFPage_NewExportModeHint"));
    content->addStretch(1);
    columns->addLayout(content, 1);
    layout->addLayout(columns);

    auto* warning = new QFrame(this);
    warning->setObjectName(QStringLiteral("WarningPanel"));
    warning->setFrameShape(QFrame::StyledPanel);
    m_warning = warning;
    auto* warningRow = new QHBoxLayout(m_warning);
    warningRow->setContentsMargins(10, 8, 10, 8);
    auto* warningIcon = new QLabel(m_warning);
    warningIcon->setPixmap(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Warning, 20).pixmap(20, 20));
    warningIcon->setAlignment(Qt::AlignTop);
    auto* warningTexts = new QVBoxLayout();
    auto* warningIntro = new QLabel(qtTrId("ExportPDFPage_WrongSizeWarning"), m_warning);
    warningIntro->setWordWrap(true);
    m_warningText = new QLabel(m_warning);
    m_warningText->setObjectName(QStringLiteral("WarningText"));
    m_warningText->setWordWrap(true);
    QFont names = m_warningText->font();
    names.setBold(true);
    m_warningText->setFont(names);
    warningTexts->addWidget(warningIntro);
    warningTexts->addWidget(m_warningText);
    warningRow->addWidget(warningIcon);
    warningRow->addLayout(warningTexts, 1);
    layout->addWidget(m_warning);
    layout->addStretch(1);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ExportProgress"));
    m_progress->setRange(0, 100);
    m_progress->setFormat(QStringLiteral("%p %"));
    layout->addWidget(m_progress);
    m_bar = new InfoBar(this);
    m_bar->setObjectName(QStringLiteral("InfoBar"));
    layout->addWidget(m_bar);
    m_actionBar = new VanrikActionBar(this);
    m_actionBar->setObjectName(QStringLiteral("ActionBar"));
    m_close = new QPushButton(qtTrId("ExportPDFPage_Close"), m_actionBar);
    m_close->setObjectName(QStringLiteral("CloseButton"));
    m_exportLegend = new QPushButton(qtTrId("ExportPDFPage_ExportLegend"), m_actionBar);
    m_exportLegend->setObjectName(QStringLiteral("ExportLegendButton"));
    m_exportPlans = new QPushButton(qtTrId("ExportPDFPage_ExportPlans"), m_actionBar);
    m_exportPlans->setObjectName(QStringLiteral("ExportPlansButton"));
    m_exportPlans->setDefault(true);
    m_actionBar->SetButtons({m_close, m_exportLegend, m_exportPlans});
    layout->addWidget(m_actionBar);

    // Two-way: the options write their state back; the view model raises only real changes, so nothing echoes.
    const auto twoWay = [this](QCheckBox* check, void (ExportPDFVM::*setter)(bool)) {
        connect(check, &QCheckBox::toggled, this, [this, setter](bool on) { (m_vm.get()->*setter)(on); });
    };
    twoWay(m_outputSensors, &ExportPDFVM::setOutputSensors);
    twoWay(m_outputActuators, &ExportPDFVM::setOutputActuators);
    twoWay(m_outputZones, &ExportPDFVM::setOutputZones);
    twoWay(m_showZoneLabels, &ExportPDFVM::setShowZoneLabels);
    twoWay(m_showZoneKey, &ExportPDFVM::setShowZoneKey);
    twoWay(m_showDate, &ExportPDFVM::setShowDate);
    twoWay(m_optimiseOutput, &ExportPDFVM::setOptimiseOutput);
    twoWay(m_newExportMode, &ExportPDFVM::setNewExportMode);
    // Only a floor the user picks switches to the single floor; the list following the project does not.
    connect(m_floor, &QComboBox::activated, this, [this](int index) {
        const auto floors = m_vm->AllFloors();
        if (index >= 0 && index < floors.size())
            m_vm->setPagesSelectedForPrint(floors.at(index));
        if (m_single->isChecked())
            closeBar();
        else
            m_single->setChecked(true);
    });
    connect(m_exportPlans, &QPushButton::clicked, this, [this] { fireAndForget(ExportPlans()); });
    connect(m_exportLegend, &QPushButton::clicked, this, [this] { fireAndForget(ExportLegend()); });
    connect(m_close, &QPushButton::clicked, this, [this] {
        SaveState();
        ModalPopupWindow::GoBackOrClose(this);
    });
    connect(this, &Page::Loaded, this, [this] { onLoaded(); });
    connect(this, &Page::Unloaded, this, [this] { onUnloaded(); });
    m_changed = m_vm->PropertyChanged.connect([this](const QString& name) { refresh(name); });
    m_modeRestored = m_vm->SelectedPageModeViewStateChanged().connect([this] { selectMode(m_vm->SelectedPageMode()); });
    refresh(QString());
}

ExportPDFPage::~ExportPDFPage() = default;

void ExportPDFPage::onLoaded()
{
    selectMode(1);
    m_vm->RestoreState();
}

void ExportPDFPage::onUnloaded()
{
    SaveState();
    m_changed.disconnect();
    m_modeRestored.disconnect();
    m_vm->Dispose();
    m_disposed = true;
}

void ExportPDFPage::OnNavigatedFrom(const NavigationEventArgs& e)
{
    SaveState();
    Page::OnNavigatedFrom(e);
}

void ExportPDFPage::SaveState()
{
    if (!m_disposed)
        m_vm->SaveState();
}

void ExportPDFPage::closeBar()
{
    m_bar->SetIsOpen(false);
    InfoBarExtensions::ClearActionButton(m_bar);
}

void ExportPDFPage::modeChosen(QRadioButton* button)
{
    closeBar();
    m_vm->setSelectedPageMode(modeOfTag(button->property(kModeTag).toString()));
}

// Selects the button of a mode; the schema modes show as the floor plans in a project without schemas. The
// button's mode is written back even when it was selected already, so the view model never keeps a mode the
// page does not show.
void ExportPDFPage::selectMode(int mode)
{
    const bool schemas = m_vm->HasAtLeastOneSchema();
    QRadioButton* button = m_floorsChoice;
    if (mode == 0)
        button = m_single;
    else if (mode == 2 && schemas)
        button = m_schema;
    else if (mode == 3 && schemas)
        button = m_all;
    if (button->isChecked())
        modeChosen(button);
    else
        button->setChecked(true);
}

void ExportPDFPage::refreshFloors()
{
    const QSignalBlocker block(m_floor);
    m_floor->clear();
    const auto floors = m_vm->AllFloors();
    for (const auto& floor : floors) {
        const QString name = floor->ShortName();
        m_floor->addItem(name.isEmpty() ? Resources::Text(u"ExportPDFVM_Unnamed") : name);
    }
    m_floor->setCurrentIndex(int(floors.indexOf(m_vm->PagesSelectedForPrint())));
}

void ExportPDFPage::refresh(const QString& property)
{
    const bool all = property.isEmpty();
    const auto is = [&](const char* name) { return all || property == QLatin1String(name); };
    // A message about the previous export no longer applies once what it printed changes.
    static const char* const closing[] = {ExportPDFVM::OutputSensorsProperty, ExportPDFVM::OutputActuatorsProperty,
                                          ExportPDFVM::OutputZonesProperty,   ExportPDFVM::OptimiseOutputProperty,
                                          ExportPDFVM::ShowDateProperty,      ExportPDFVM::ShowZoneKeyProperty,
                                          ExportPDFVM::HasPlansWithWronglySizedPlansProperty};
    if (!all)
        for (const char* name : closing)
            if (property == QLatin1String(name))
                closeBar();

    if (is(ExportPDFVM::IsLoadingProperty)) {
        const bool idle = !m_vm->IsLoading();
        m_actionBar->SetIsActionInProgress(!idle);
        for (QWidget* w : std::initializer_list<QWidget*>{m_exportPlans, m_exportLegend, m_close, m_optimiseOutput,
                                                          m_showDate, m_showZoneKey, m_showZoneLabels, m_newExportMode})
            w->setEnabled(idle);
    }
    if (is(ExportPDFVM::ShowProgressbarProperty))
        m_progress->setVisible(m_vm->ShowProgressbar());
    if (is(ExportPDFVM::ProgressValueProperty))
        m_progress->setValue(m_vm->ProgressValue());
    if (is(ExportPDFVM::HasPlansWithWronglySizedPlansProperty))
        m_warning->setVisible(m_vm->HasPlansWithWronglySizedPlans());
    if (is(ExportPDFVM::ListOfPlansWithWrongSizeProperty))
        m_warningText->setText(m_vm->ListOfPlansWithWrongSize().value_or(QString()));
    if (is(ExportPDFVM::HasAtLeastOneSchemaProperty)) {
        m_schema->setEnabled(m_vm->HasAtLeastOneSchema());
        m_all->setEnabled(m_vm->HasAtLeastOneSchema());
    }
    if (is(ExportPDFVM::AllFloorsProperty))
        refreshFloors();
    if (is(ExportPDFVM::PagesSelectedForPrintProperty)) {
        const QSignalBlocker block(m_floor);
        m_floor->setCurrentIndex(int(m_vm->AllFloors().indexOf(m_vm->PagesSelectedForPrint())));
    }
    const auto check = [](QCheckBox* box, bool on) {
        if (box->isChecked() != on)
            box->setChecked(on);
    };
    if (is(ExportPDFVM::OutputSensorsProperty))
        check(m_outputSensors, m_vm->OutputSensors());
    if (is(ExportPDFVM::OutputActuatorsProperty))
        check(m_outputActuators, m_vm->OutputActuators());
    if (is(ExportPDFVM::OutputZonesProperty))
        check(m_outputZones, m_vm->OutputZones());
    if (is(ExportPDFVM::ShowZoneLabelsProperty))
        check(m_showZoneLabels, m_vm->ShowZoneLabels());
    if (is(ExportPDFVM::ShowZoneKeyProperty))
        check(m_showZoneKey, m_vm->ShowZoneKey());
    if (is(ExportPDFVM::ShowDateProperty))
        check(m_showDate, m_vm->ShowDate());
    if (is(ExportPDFVM::OptimiseOutputProperty))
        check(m_optimiseOutput, m_vm->OptimiseOutput());
    if (is(ExportPDFVM::NewExportModeProperty))
        check(m_newExportMode, m_vm->NewExportMode());
}

QCoro::Task<void> ExportPDFPage::ExportPlans()
{
    ExportSaveFlow flow(this, m_bar, m_pickers, m_logger);
    const DateTime now = m_clock ? m_clock->now() : systemClock()->now();
    flow.picker().Request().suggestedFileName =
        m_vm->CurrentPlanFileName() + u' ' + now.toQDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    flow.picker().AddFileTypePDF();
    flow.SetFailureText(noPlansText);
    auto vm = m_vm;
    auto analytics = m_analytics;
    // The page may close while the plans render: nothing of it is touched after this point.
    auto run = flow.RunAsync([vm, analytics](QSaveFile& file) -> QCoro::Task<void> {
        if (analytics)
            analytics->TrackEvent(QStringLiteral("ExportPDFPlan"));
        co_await vm->CreatePDFExport(&file);
    });
    co_await std::move(run);
}

QCoro::Task<void> ExportPDFPage::ExportLegend()
{
    ExportSaveFlow flow(this, m_bar, m_pickers, m_logger);
    flow.picker().Request().suggestedFileName = qtTrId("ExportPDFPage_LegendSuggestedFileName") + QStringLiteral(".pdf");
    flow.picker().AddFileTypePDF();
    auto vm = m_vm;
    auto analytics = m_analytics;
    auto run = flow.RunAsync([vm, analytics](QSaveFile& file) -> QCoro::Task<void> {
        if (analytics)
            analytics->TrackEvent(QStringLiteral("ExportPDFIndex"));
        co_await vm->ExportElementTypeIndex(&file);
    });
    co_await std::move(run);
}

} // namespace vanrik

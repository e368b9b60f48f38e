#include "app/export/ExportCSV.h"

#include "app/AppServices.h"
#include "app/controls/InfoBar.h"
#include "app/controls/InfoBarExtensions.h"
#include "app/controls/VanrikActionBar.h"
#include "app/services/CategoryLogger.h"
#include "app/services/IFilePickerBackend.h"
#include "app/services/VanrikFileSavePicker.h"
#include "app/export/ExportSaveFlow.h"
#include "app/navigation/ModalPopupWindow.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/viewmodel/export/ExportCSVVM.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vanrik {

ExportCSV::ExportCSV(QWidget* parent)
    : Page(parent), m_vm(AppServices::Require<ExportCSVVM>()), m_pickers(AppServices::Get<IFilePickerBackend>()),
      m_analytics(AppServices::Get<IVanrikAnalytics>()), m_logger(AppServices::Get<CategoryLogger<ExportCSV>>())
{
    setObjectName(QStringLiteral("ExportCSV"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(10);
    auto* heading = new QLabel(qtTrId("ExportCSV_Heading"), this);
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    heading->setFont(font);
    auto* intro = new QLabel(qtTrId("ExportCSV_Intro"), this);
    intro->setWordWrap(true);
    layout->addWidget(heading);
    layout->addWidget(intro);

    const auto choice = [this, layout](const char* name, const char* text, const char* hint) {
        auto* button = new QRadioButton(qtTrId(text), this);
        button->setObjectName(QLatin1String(name));
        auto* description = new QLabel(qtTrId(hint), this);
        description->setWordWrap(true);
        description->setContentsMargins(24, 0, 0, 6);
        description->setForegroundRole(QPalette::PlaceholderText);
        layout->addWidget(button);
        layout->addWidget(description);
        return button;
    };
    m_sensors = choice("SensorListChoice", "ExportCSV_SensorList", "ExportCSV_SensorListHint");
    m_actuators = choice("ActuatorListChoice", "ExportCSV_ActuatorList", "ExportCSV_ActuatorListHint");
    m_connections = choice("ConnectionsChoice", "ExportCSV_Connections", "ExportCSV_ConnectionsHint");
    layout->addStretch(1);

    m_bar = new InfoBar(this);
    m_bar->setObjectName(QStringLiteral("InfoBar"));
    layout->addWidget(m_bar);
    m_actionBar = new VanrikActionBar(this);
    m_actionBar->setObjectName(QStringLiteral("ActionBar"));
    m_close = new QPushButton(qtTrId("ExportCSV_Close"), m_actionBar);
    m_close->setObjectName(QStringLiteral("CloseButton"));
    m_export = new QPushButton(qtTrId("ExportCSV_Export"), m_actionBar);
    m_export->setObjectName(QStringLiteral("ExportButton"));
    m_export->setDefault(true);
    m_actionBar->SetButtons({m_close, m_export});
    layout->addWidget(m_actionBar);

    // Two-way: a button switched on selects its list; one switched off writes false, which changes nothing.
    connect(m_sensors, &QRadioButton::toggled, this, [this](bool on) { m_vm->setIsSensorListExportMode(on); });
    connect(m_actuators, &QRadioButton::toggled, this, [this](bool on) { m_vm->setIsActuatorListExportMode(on); });
    connect(m_connections, &QRadioButton::toggled, this, [this](bool on) { m_vm->setIsConnectionsExportMode(on); });
    connect(m_export, &QPushButton::clicked, this, [this] { fireAndForget(Save()); });
    connect(m_close, &QPushButton::clicked, this, [this] {
        SaveState();
        ModalPopupWindow::GoBackOrClose(this);
    });
    connect(this, &Page::Unloaded, this, [this] {
        SaveState();
        m_changed.disconnect();
    });
    m_changed = m_vm->PropertyChanged.connect([this](const QString& name) { refresh(name); });
    refresh(QString());
}

ExportCSV::~ExportCSV() = default;

void ExportCSV::refresh(const QString& property)
{
    const bool all = property.isEmpty();
    if (property == QLatin1String(ExportCSVVM::SelectedExportTypeProperty)) {
        // A message about the previous list no longer applies.
        m_bar->SetIsOpen(false);
        InfoBarExtensions::ClearActionButton(m_bar);
    }
    if (all || property == QLatin1String(ExportCSVVM::IsLoadingProperty)) {
        m_actionBar->SetIsActionInProgress(m_vm->IsLoading());
        m_export->setEnabled(!m_vm->IsLoading());
        m_close->setEnabled(!m_vm->IsLoading());
    }
    const auto check = [](QRadioButton* button, bool on) {
        if (button->isChecked() != on)
            button->setChecked(on);
    };
    if (all || property == QLatin1String(ExportCSVVM::IsSensorListExportModeProperty))
        check(m_sensors, m_vm->IsSensorListExportMode());
    if (all || property == QLatin1String(ExportCSVVM::IsActuatorListExportModeProperty))
        check(m_actuators, m_vm->IsActuatorListExportMode());
    if (all || property == QLatin1String(ExportCSVVM::IsConnectionsExportModeProperty))
        check(m_connections, m_vm->IsConnectionsExportMode());
}

void ExportCSV::SaveState()
{
    m_vm->SaveState();
}

QCoro::Task<void> ExportCSV::Save()
{
    ExportSaveFlow flow(this, m_bar, m_pickers, m_logger);
    flow.picker().Request().suggestedFileName = m_vm->SuggestedFileName();
    flow.picker().AddFileTypeCSV();
    auto vm = m_vm;
    auto analytics = m_analytics;
    vm->setIsLoading(true);
    auto run = flow.RunAsync([vm, analytics](QSaveFile& file) -> QCoro::Task<void> {
        if (analytics)
            analytics->TrackEvent(QStringLiteral("ExportCSV"));
        const QByteArray content = co_await vm->WriteListOnWorker();
        if (file.write(content) != content.size())
            throw IOError(QStringLiteral("Could not write the CSV file: %1").arg(file.errorString()));
    });
    co_await std::move(run);
    vm->setIsLoading(false);
}

} // namespace vanrik

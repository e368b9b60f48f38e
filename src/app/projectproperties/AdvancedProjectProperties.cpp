#include "app/projectproperties/AdvancedProjectProperties.h"

#include "app/AppServices.h"
#include "app/controls/PageLayout.h"
#include "app/controls/ProgressRing.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/project/CreateBackup.h"
#include "app/navigation/ModalPopupWindow.h"
#include "app/projectproperties/ProjectPropertiesNavigation.h"
#include "data/model/Actor.h"
#include "data/model/Sensor.h"
#include "data/service/IMessageBoxService.h"
#include "data/viewmodel/projectproperties/AdvancedProjectPropertiesVM.h"
#include "data/viewmodel/project/CreateBackupVM.h"
#include "sqlite/SQLiteException.h"
#include "utility/FireAndForget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vanrik {

AdvancedProjectProperties::AdvancedProjectProperties(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("AdvancedProjectProperties"));
    m_vm = AppServices::Require<AdvancedProjectPropertiesVM>();
    m_messages = AppServices::Get<IMessageBoxService>();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 16);
    m_infoBar = new QLabel(this);
    m_infoBar->setObjectName(QStringLiteral("InfoBar"));
    m_infoBar->setWordWrap(true);
    m_infoBar->setTextFormat(Qt::RichText);
    m_infoBar->setStyleSheet(QStringLiteral("background: rgba(16,124,16,40); border-radius: 4px; padding: 8px;"));
    m_infoBar->setHidden(true);
    column->addWidget(m_infoBar);

    // Each section has a backup of its own: a backup made for one operation does not unlock the other.
    auto section = [&](const QString& title, const QString& text, CreateBackup*& backup, QPushButton*& button,
                       const QString& caption, ProgressRing*& ring) {
        column->addWidget(PageLayout::Heading(title, this));
        auto* row = new QHBoxLayout();
        auto* warning = new QLabel(this);
        warning->setPixmap(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Warning, 24).pixmap(24, 24));
        row->addWidget(warning, 0, Qt::AlignTop);
        auto* description = new QLabel(text, this);
        description->setWordWrap(true);
        row->addWidget(description, 1);
        column->addLayout(row);
        backup = new CreateBackup(nullptr, this);
        column->addWidget(backup);
        auto* actions = new QHBoxLayout();
        button = new QPushButton(caption, this);
        actions->addWidget(button);
        ring = new ProgressRing(this);
        ring->setFixedSize(20, 20);
        actions->addWidget(ring);
        actions->addStretch(1);
        column->addLayout(actions);
        column->addSpacing(16);
    };
    section(qtTrId("AdvancedProjectProperties_ResetSection"), qtTrId("AdvancedProjectProperties_ResetDescription"),
            m_resetBackup, m_resetButton, qtTrId("AdvancedProjectProperties_ResetAll"), m_resetRing);
    section(qtTrId("AdvancedProjectProperties_DeleteSection"), qtTrId("AdvancedProjectProperties_DeleteDescription"),
            m_deleteBackup, m_deleteButton, qtTrId("AdvancedProjectProperties_DeleteAll"), m_deleteRing);
    column->addStretch(1);
    m_resetButton->setObjectName(QStringLiteral("ResetButton"));
    m_deleteButton->setObjectName(QStringLiteral("DeleteButton"));

    auto follow = [this](CreateBackup* backup, bool reset) -> Connection {
        return backup->ViewModel()->PropertyChanged.connect([this, backup, reset](const QString& name) {
            if (name != QLatin1String(CreateBackupVM::BackupSuccessVisibleProperty) || !backup->ViewModel()->BackupSuccessVisible())
                return;
            if (reset)
                m_vm->SetResetAllConnectionsReadyToExecute(true);
            else
                m_vm->SetDeleteAllConnectionsReadyToExecute(true);
        });
    };
    m_resetBackupChanged = follow(m_resetBackup, true);
    m_deleteBackupChanged = follow(m_deleteBackup, false);
    m_vmChanged = m_vm->PropertyChanged.connect([this](const QString&) { refresh(); });
    connect(m_resetButton, &QPushButton::clicked, this, [this] { fireAndForget(ResetClicked()); });
    connect(m_deleteButton, &QPushButton::clicked, this, [this] { fireAndForget(DeleteClicked()); });
    connect(this, &Page::Loaded, this, [this] { ModalPopupWindow::SetTitle(this, qtTrId("ProjectProperties_WindowTitle")); });
    refresh();
}

AdvancedProjectProperties::~AdvancedProjectProperties() = default;

void AdvancedProjectProperties::refresh()
{
    m_resetButton->setEnabled(m_vm->CanResetAllConnections());
    m_deleteButton->setEnabled(m_vm->CanDeleteAllConnections());
    m_resetRing->setVisible(m_vm->IsResettingAllConnections());
    m_resetRing->SetIsActive(m_vm->IsResettingAllConnections());
    m_deleteRing->setVisible(m_vm->IsDeletingAllConnections());
    m_deleteRing->SetIsActive(m_vm->IsDeletingAllConnections());
}

void AdvancedProjectProperties::showSuccess(const QString& message)
{
    m_infoBar->setText(QStringLiteral("<b>%1</b> %2").arg(qtTrId("AdvancedProjectProperties_SuccessTitle"), message.toHtmlEscaped()));
    m_infoBar->setHidden(false);
}

QCoro::Task<void> AdvancedProjectProperties::DeleteClicked()
{
    const auto sample = m_vm->GetSampleConnection();
    QString sampleText;
    if (sample.Found)
        sampleText = qtTrId("AdvancedProjectProperties_DeleteSample")
                         .replace(QStringLiteral("{0}"), sample.SensorElement->FullName())
                         .replace(QStringLiteral("{1}"), sample.Actuator->FullName());
    auto run = confirmThenRun(qtTrId("AdvancedProjectProperties_DeleteConfirm") + sampleText,
                              qtTrId("AdvancedProjectProperties_DeleteTitle"), qtTrId("AdvancedProjectProperties_DeleteAll"),
                              &AdvancedProjectPropertiesVM::DeleteAllConnections,
                              qtTrId("AdvancedProjectProperties_DeletedSuccess"));
    co_await std::move(run);
}

QCoro::Task<void> AdvancedProjectProperties::ResetClicked()
{
    auto run = confirmThenRun(qtTrId("AdvancedProjectProperties_ResetConfirm"), qtTrId("AdvancedProjectProperties_ResetTitle"),
                              qtTrId("AdvancedProjectProperties_ResetAll"),
                              &AdvancedProjectPropertiesVM::ResetAllConnectionsToDefault,
                              qtTrId("AdvancedProjectProperties_ResetSuccess"));
    co_await std::move(run);
}

QCoro::Task<void> AdvancedProjectProperties::confirmThenRun(QString message, QString title, QString primary,
                                                            QCoro::Task<void> (AdvancedProjectPropertiesVM::*operation)(),
                                                            QString success)
{
    QPointer<AdvancedProjectProperties> self(this);
    auto vm = m_vm;
    auto question = m_messages->ShowOkCancel(message, title, primary, std::nullopt, QVariant(),
                                             ProjectPropertiesNavigation::kWindowId);
    if (co_await std::move(question) != MessageBoxResult::OK)
        co_return;
    std::exception_ptr failure;
    try {
        auto work = ((*vm).*operation)();
        co_await std::move(work);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        if (self)
            self->showSuccess(success);
        co_return;
    }
    // The operation is one unit: nothing of it was kept, and the planner is told so with the cause.
    QString cause;
    try {
        std::rethrow_exception(failure);
    } catch (const SQLiteException& e) {
        cause = e.Cause();
    } catch (const VanrikError& e) {
        cause = e.message();
    } catch (const std::exception& e) {
        cause = QString::fromUtf8(e.what());
    }
    auto messages = m_messages;
    co_await messages->Show(qtTrId("AdvancedProjectProperties_FailedMessage").replace(QStringLiteral("{0}"), cause),
                            qtTrId("AdvancedProjectProperties_FailedTitle"), QVariant(),
                            ProjectPropertiesNavigation::kWindowId);
}

} // namespace vanrik

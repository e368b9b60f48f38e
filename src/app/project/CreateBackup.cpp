#include "app/project/CreateBackup.h"

#include "app/AppServices.h"
#include "data/viewmodel/project/CreateBackupVM.h"
#include "utility/FireAndForget.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vanrik {

CreateBackup::CreateBackup(std::shared_ptr<CreateBackupVM> viewModel, QWidget* parent)
    : QWidget(parent), m_vm(viewModel ? std::move(viewModel) : AppServices::Require<CreateBackupVM>()),
      m_create(new QPushButton(qtTrId("CreateBackup_Create"), this)), m_progress(new QProgressBar(this)),
      m_success(new QLabel(qtTrId("CreateBackup_Success"), this)), m_folder(new QLabel(this))
{
    setObjectName(QStringLiteral("CreateBackup"));
    m_create->setObjectName(QStringLiteral("CreateBackupButton"));
    // Busy without a measure: the copy reports no progress of its own.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_success->setWordWrap(true);
    m_folder->setTextFormat(Qt::RichText);
    m_folder->setText(QStringLiteral("<a href=\"folder\">%1</a>").arg(qtTrId("CreateBackup_OpenFolder").toHtmlEscaped()));
    m_folder->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel(qtTrId("CreateBackup_Heading"), this);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    auto* hint = new QLabel(qtTrId("CreateBackup_Hint"), this);
    hint->setWordWrap(true);
    layout->addWidget(heading);
    layout->addWidget(hint);
    layout->addWidget(m_create, 0, Qt::AlignLeft);
    layout->addWidget(m_progress);
    layout->addWidget(m_success);
    layout->addWidget(m_folder);

    auto vm = m_vm;
    connect(m_create, &QPushButton::clicked, this, [vm] {
        // Disabled from the moment the backup starts, so a second click finds the button disabled.
        if (!vm->DoingBackup())
            fireAndForget(vm->CreateDatabaseBackup());
    });
    connect(m_folder, &QLabel::linkActivated, this, [vm] { fireAndForget(vm->OpenBackupFolder()); });
    m_changed = m_vm->PropertyChanged.connect([this](const QString& name) {
        if (name.isEmpty() || name == QLatin1String(CreateBackupVM::DoingBackupProperty)
            || name == QLatin1String(CreateBackupVM::BackupSuccessVisibleProperty))
            refresh();
    });
    refresh();
}

CreateBackup::~CreateBackup() = default;

void CreateBackup::refresh()
{
    m_backupSuccess = m_vm->BackupSuccessVisible();
    m_create->setEnabled(!m_vm->DoingBackup());
    m_progress->setVisible(m_vm->DoingBackup());
    m_success->setVisible(m_backupSuccess);
}

} // namespace vanrik

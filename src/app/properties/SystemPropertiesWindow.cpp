#include "app/properties/SystemPropertiesWindow.h"

#include "app/AppServices.h"
#include "app/comments/CommentsList.h"
#include "app/properties/PrimaryPictureLabel.h"
#include "app/properties/ImagesList.h"
#include "app/properties/ViewerTextBox.h"
#include "app/navigation/ModalPopupWindow.h"
#include "data/model/ActorCategory.h"
#include "data/model/VanrikSystem.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/PageParameterHelpers.h"
#include "data/service/SystemPropertiesPageParameter.h"
#include "data/viewmodel/properties/SystemPropertiesViewModel.h"
#include "data/viewmodel/properties/VanrikSystemVM.h"
#include "utility/FireAndForget.h"
#include "utility/ManualRelayCommand.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vanrik {

SystemPropertiesWindow::SystemPropertiesWindow(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("SystemPropertiesWindow"));
    m_vm = AppServices::Require<SystemPropertiesViewModel>();
    m_projectInfo = AppServices::Get<IProjectInfo>();
    m_messages = AppServices::Get<IMessageBoxService>();
    m_vm->setReadOnly(m_projectInfo && m_projectInfo->InViewerMode());
    build();
    m_connections.emplace_back(m_vm->PropertyChanged.connect([this](const QString& name) {
        if (name == QLatin1String(SystemPropertiesViewModel::SystemVMProperty))
            followSystemVM();
        refresh();
    }));
    m_connections.emplace_back(m_vm->UndoCommand()->CanExecuteChanged.connect([this] { refresh(); }));
    m_connections.emplace_back(m_vm->RedoCommand()->CanExecuteChanged.connect([this] { refresh(); }));
    connect(this, &Page::Loaded, this, [this] { fireAndForget(onLoaded()); });
    connect(this, &Page::Unloaded, this, [this] { onUnloaded(); });
    refresh();
}

SystemPropertiesWindow::~SystemPropertiesWindow()
{
    onUnloaded();
}

VanrikWindowId SystemPropertiesWindow::Id() const
{
    return VanrikWindowId{kWindowIdBase, m_vm && m_vm->System() ? m_vm->System()->SystemId() : 0};
}

void SystemPropertiesWindow::build()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    auto* head = new QHBoxLayout();
    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("Heading"));
    QFont bold = m_heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    m_heading->setFont(bold);
    head->addWidget(m_heading, 1);
    m_undo = new QPushButton(qtTrId("SystemPropertiesWindow_Undo"), this);
    m_undo->setObjectName(QStringLiteral("UndoButton"));
    m_redo = new QPushButton(qtTrId("SystemPropertiesWindow_Redo"), this);
    m_redo->setObjectName(QStringLiteral("RedoButton"));
    head->addWidget(m_undo);
    head->addWidget(m_redo);
    layout->addLayout(head);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("Tabs"));
    layout->addWidget(m_tabs, 1);
    auto* properties = new QWidget(m_tabs);
    auto* p = new QVBoxLayout(properties);
    m_name = new ViewerTextBox(properties);
    m_name->setObjectName(QStringLiteral("NameBox"));
    m_name->SetHeader(qtTrId("SystemPropertiesWindow_Name"));
    p->addWidget(m_name);
    m_nameError = new QLabel(qtTrId("SystemPropertiesWindow_NameInvalid"), properties);
    m_nameError->setObjectName(QStringLiteral("NameError"));
    m_nameError->setStyleSheet(QStringLiteral("color: #c42b1c;"));
    m_nameError->setWordWrap(true);
    p->addWidget(m_nameError);
    m_subSystem = new QCheckBox(qtTrId("SystemPropertiesWindow_SubSystem"), properties);
    m_subSystem->setObjectName(QStringLiteral("SubSystemBox"));
    p->addWidget(m_subSystem);
    auto* form = new QFormLayout();
    m_form = form;
    m_parent = new QComboBox(properties);
    m_parent->setObjectName(QStringLiteral("ParentBox"));
    m_category = new QComboBox(properties);
    m_category->setObjectName(QStringLiteral("CategoryBox"));
    form->addRow(qtTrId("SystemPropertiesWindow_Parent"), m_parent);
    form->addRow(qtTrId("SystemPropertiesWindow_Category"), m_category);
    p->addLayout(form);
    // Each count text carries its own label.
    for (QLabel** count : {&m_actuatorCount, &m_sensorCount, &m_patternCount}) {
        *count = new QLabel(properties);
        (*count)->setWordWrap(true);
        p->addWidget(*count);
    }
    m_actuatorCount->setObjectName(QStringLiteral("ActuatorCount"));
    m_sensorCount->setObjectName(QStringLiteral("SensorCount"));
    m_patternCount->setObjectName(QStringLiteral("TriggerPatternCount"));
    m_primaryImage = new PrimaryPictureLabel(QSize(240, 160), properties);
    p->addWidget(m_primaryImage);
    p->addStretch(1);
    m_tabs->addTab(properties, qtTrId("SystemPropertiesWindow_TabProperties"));
    m_comments = new CommentsList(m_tabs);
    m_tabs->addTab(m_comments, qtTrId("SystemPropertiesWindow_TabComments"));
    m_images = new ImagesList(m_tabs);
    m_tabs->addTab(m_images, qtTrId("SystemPropertiesWindow_TabImages"));

    auto* bottom = new QHBoxLayout();
    bottom->addStretch(1);
    auto* close = new QPushButton(qtTrId("SystemPropertiesWindow_Close"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    connect(close, &QPushButton::clicked, this, [this] { ModalPopupWindow::GoBackOrClose(this); });
    bottom->addWidget(close);
    layout->addLayout(bottom);

    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_refreshing || index < 0)
            return;
        // Leaving the tab applies or discards a pending name edit.
        if (m_vm->SystemVM())
            m_vm->SystemVM()->SaveOrRevertEditingState();
        m_vm->setSelectedTabIndex(index);
    });
    connect(m_undo, &QPushButton::clicked, this, [this] { m_vm->UndoCommand()->Execute(); });
    connect(m_redo, &QPushButton::clicked, this, [this] { m_vm->RedoCommand()->Execute(); });
    connect(m_name, &ViewerTextBox::TextChanged, this, [this](const NText& value) {
        if (!m_refreshing && m_vm->System() && !m_vm->ReadOnly())
            m_vm->System()->setEditedName(value);
    });
    connect(m_subSystem, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_refreshing && m_vm->SystemVM())
            m_vm->SystemVM()->setIsSubSystemChecked(on);
    });
    connect(m_parent, &QComboBox::activated, this, [this](int index) {
        if (!m_vm->SystemVM())
            return;
        const auto parents = m_vm->SystemVM()->AllParentsSystemList();
        if (index >= 0 && index < int(parents.size()))
            m_vm->SystemVM()->setEditingSelectedParentSystem(parents[std::size_t(index)]);
    });
    connect(m_category, &QComboBox::activated, this, [this](int index) {
        if (!m_vm->SystemVM())
            return;
        auto& categories = m_vm->SystemVM()->AllActorCategories();
        if (index >= 0 && index < categories.Count())
            m_vm->SystemVM()->setCategory(categories[index]);
    });
}

void SystemPropertiesWindow::OnNavigatedTo(const NavigationEventArgs& e)
{
    if (const auto* parameter = std::any_cast<SystemPropertiesPageParameter>(&e.Parameter); parameter && parameter->System) {
        m_vm->setSystem(parameter->System);
        UpdateTitle();
        if (parameter->InitialTab)
            m_vm->setSelectedTabIndex(SystemPropertiesViewModel::TabIndexOf(*parameter->InitialTab));
        if (parameter->ScrollToCommentId && parameter->ScrollToCommentId != m_vm->ScrollToCommentId())
            m_vm->setScrollToCommentId(parameter->ScrollToCommentId);
        m_comments->SetWindowId(WindowId());
        m_comments->SetSystem(parameter->System);
        m_comments->SetScrollToCommentId(m_vm->ScrollToCommentId().value_or(QString()));
        m_images->SetTarget(parameter->System);
        m_rowConnections.clear();
        m_connections.emplace_back(parameter->System->PropertyChanged.connect([this](const QString&) {
            UpdateTitle();
            refresh();
        }));
        followSystemVM();
        refresh();
    }
    Page::OnNavigatedTo(e);
}

void SystemPropertiesWindow::UpdateTitle()
{
    QString title = qtTrId("SystemPropertiesWindow_Title_Text");
    if (m_vm->System())
        title += QStringLiteral(" - ") + m_vm->System()->BeautifulName();
    m_title = title;
    ModalPopupWindow::SetTitle(this, title);
}

void SystemPropertiesWindow::followSystemVM()
{
    m_rowConnections.clear();
    if (const auto& row = m_vm->SystemVM()) {
        m_rowConnections.emplace_back(row->PropertyChanged.connect([this](const QString&) { refresh(); }));
        m_rowConnections.emplace_back(row->AllActorCategories().CollectionChanged.connect([this](const auto&) { refresh(); }));
    }
}

void SystemPropertiesWindow::refresh()
{
    const bool was = m_refreshing;
    m_refreshing = true;
    const auto& system = m_vm->System();
    const auto& row = m_vm->SystemVM();
    const bool readOnly = m_vm->ReadOnly();
    m_tabs->setCurrentIndex(m_vm->SelectedTabIndex());
    m_heading->setText(system ? system->BeautifulName() : qtTrId("SystemPropertiesWindow_Heading"));
    m_name->SetText(system ? NText(system->EditedName()) : NText());
    m_name->SetReadOnly(readOnly);
    m_nameError->setVisible(system && !system->EditedTagNameIsValid());
    m_subSystem->setChecked(row && row->IsSubSystemChecked());
    m_subSystem->setEnabled(!readOnly && row);

    m_parent->clear();
    m_category->clear();
    if (row) {
        int selected = -1;
        const auto parents = row->AllParentsSystemList();
        for (std::size_t i = 0; i < parents.size(); ++i) {
            m_parent->addItem(parents[i]->Name());
            if (parents[i] == row->EditingSelectedParentSystem())
                selected = int(i);
        }
        m_parent->setCurrentIndex(selected);
        selected = -1;
        const auto current = row->Category();
        for (int i = 0; i < row->AllActorCategories().Count(); ++i) {
            const auto& c = row->AllActorCategories()[i];
            m_category->addItem(c->Name().value_or(QString()));
            if (c == current)
                selected = i;
        }
        m_category->setCurrentIndex(selected);
        m_actuatorCount->setText(row->NumberOfActuators());
        m_sensorCount->setText(row->NumberOfSensors());
        m_patternCount->setText(row->NumberOfTriggerPatterns());
    } else {
        for (QLabel* count : {m_actuatorCount, m_sensorCount, m_patternCount})
            count->clear();
    }
    const bool sub = row && row->IsSubSystemChecked();
    m_parent->setVisible(sub);
    m_category->setVisible(!sub);
    m_form->setRowVisible(m_parent, sub);
    m_form->setRowVisible(m_category, !sub);
    m_parent->setEnabled(!readOnly);
    m_category->setEnabled(!readOnly);
    m_undo->setVisible(!readOnly);
    m_redo->setVisible(!readOnly);
    m_undo->setEnabled(m_vm->CanUndo());
    m_redo->setEnabled(m_vm->CanRedo());
    m_primaryImage->setVisible(m_vm->ShouldShowSystemPrimaryImage());
    if (m_vm->ShouldShowSystemPrimaryImage())
        m_primaryImage->SetPicture(system->PrimaryImage());
    m_refreshing = was;
}

QCoro::Task<void> SystemPropertiesWindow::onLoaded()
{
    UpdateTitle();
    if (m_vm->SystemVM())
        m_vm->SystemVM()->TriggerRecountOfInfo();
    if (m_messages) {
        m_registeredKey = WindowId();
        m_registered = true;
        auto messages = m_messages;
        auto registering = messages->RegisterWindow(m_registeredKey, this);
        co_await registering;
    }
}

void SystemPropertiesWindow::onUnloaded()
{
    if (m_registered && m_messages) {
        m_messages->UnregisterWindow(m_registeredKey);
        m_registered = false;
    }
    if (!m_vm)
        return;
    if (m_vm->SystemVM())
        m_vm->SystemVM()->SaveOrRevertEditingState();
    m_rowConnections.clear();
    m_connections.clear();
    m_vm->Dispose();
}

} // namespace vanrik

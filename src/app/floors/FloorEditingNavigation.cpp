#include "app/floors/FloorEditingNavigation.h"

#include "app/AppServices.h"
#include "app/floors/FloorEditing.h"
#include "app/navigation/Frame.h"
#include "app/navigation/ModalPopupWindow.h"
#include "app/floors/PdfPageSelector.h"
#include "app/windows/AuxWindow.h"
#include "data/service/FloorEditingPageParameter.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IProjectInfo.h"
#include "data/viewmodel/floors/FloorSelectorViewModel.h"
#include "utility/FireAndForget.h"

#include <QPointer>
#include <QTabBar>
#include <QVBoxLayout>

namespace vanrik {

FloorEditingNavigation::FloorEditingNavigation(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("FloorEditingNavigation"));
    m_vm = AppServices::Require<FloorSelectorViewModel>();
    m_messages = AppServices::Get<IMessageBoxService>();

    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("Selector"));
    m_tabs->addTab(qtTrId("FloorEditingNavigation_FloorTab"));
    m_tabs->addTab(qtTrId("FloorEditingNavigation_SchemaTab"));
    m_tabs->setExpanding(false);
    const auto info = AppServices::Get<IProjectInfo>();
    m_tabs->setTabVisible(kSchemaTab, !(info && info->InQuilletMode()));
    m_editing = new FloorEditing(this);
    layout->addWidget(m_tabs);
    layout->addWidget(m_editing, 1);

    // Coming back from the page selector the model still knows the tab.
    SetSelectorSelectedItem(m_vm->CurrentMode() == 1 && m_tabs->isTabVisible(kSchemaTab) ? kSchemaTab : kFloorTab);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (!m_syncing)
            SetSelectorSelectedItem(index);
    });
    connect(this, &Page::Loaded, this, [this] { onLoaded(); });
    connect(this, &Page::Unloaded, this, [this] { onUnloaded(); });
}

FloorEditingNavigation::~FloorEditingNavigation()
{
    onUnloaded();
}

void FloorEditingNavigation::SetSelectorSelectedItem(int tab)
{
    if (tab == m_selected)
        return;
    m_vm->SetCurrentMode(tab == kSchemaTab ? 1 : 0);
    m_selected = tab;
    m_syncing = true;
    m_tabs->setCurrentIndex(tab);
    m_syncing = false;
}

void FloorEditingNavigation::OnNavigatedTo(const NavigationEventArgs& e)
{
    if (e.Mode != NavigationMode::New)
        return;
    if (const auto* parameter = std::any_cast<FloorEditingPageParameter>(&e.Parameter))
        SetSelectorSelectedItem(parameter->InitialSubPage == u"schema" && m_tabs->isTabVisible(kSchemaTab) ? kSchemaTab
                                                                                                          : kFloorTab);
}

void FloorEditingNavigation::onLoaded()
{
    ModalPopupWindow::SetTitle(this, qtTrId("FloorEditingNavigation_Title"));
    if (m_messages)
        fireAndForget(m_messages->RegisterWindow(kWindowId, this));
    m_pdfRequested = m_vm->OpenPdfSelectorRequested.connect(
        [this](FloorSelectorViewModel*, const PdfPageSelectorParameter& request) { onOpenPdfSelectorRequested(request); });
    m_editing->Load();
}

void FloorEditingNavigation::onUnloaded()
{
    m_pdfRequested.disconnect();
    if (m_messages)
        m_messages->UnregisterWindow(kWindowId);
    m_editing->Unload();
}

void FloorEditingNavigation::onOpenPdfSelectorRequested(const PdfPageSelectorParameter& request)
{
    auto* window = dynamic_cast<AuxWindow*>(m_currentWindow);
    if (!window || !window->ContentFrame())
        return;
    // Navigating replaces this page; not from inside the model's own notification.
    QPointer<vanrik::Frame> frame = window->ContentFrame();
    QMetaObject::invokeMethod(
        frame, [frame, request] {
            if (frame)
                frame->Navigate(PageType::Of<PdfPageSelector>(), request);
        },
        Qt::QueuedConnection);
}

} // namespace vanrik

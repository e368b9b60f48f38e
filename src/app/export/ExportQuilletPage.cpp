#include "app/export/ExportQuilletPage.h"

#include "app/AppServices.h"
#include "app/controls/IVanrikPreviewWebView.h"
#include "app/controls/InfoBar.h"
#include "app/controls/InfoBarExtensions.h"
#include "app/controls/VanrikActionBar.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/controls/VanrikPreviewWebViewFactory.h"
#include "app/services/CategoryLogger.h"
#include "app/services/IFilePickerBackend.h"
#include "app/export/ExportPreviewParts.h"
#include "app/export/ExportSaveFlow.h"
#include "app/navigation/ModalPopupWindow.h"
#include "data/viewmodel/export/MatrixExportPageVM.h"
#include "utility/FireAndForget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QToolButton>
#include <QVBoxLayout>

namespace vanrik {

ExportQuilletPage::ExportQuilletPage(QWidget* parent)
    : Page(parent), m_vm(AppServices::Require<MatrixExportPageVM>()), m_pickers(AppServices::Get<IFilePickerBackend>()),
      m_logger(AppServices::Get<CategoryLogger<ExportQuilletPage>>())
{
    setObjectName(QStringLiteral("ExportQuilletPage"));
    if (!m_logger)
        m_logger = nullLogger();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->setSpacing(8);
    auto* heading = new QLabel(qtTrId("ExportQuilletPage_Heading"), this);
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    heading->setFont(font);
    auto* intro = new QLabel(qtTrId("ExportQuilletPage_Intro"), this);
    intro->setWordWrap(true);
    layout->addWidget(heading);
    layout->addWidget(intro);

    auto* toolbar = new QHBoxLayout();
    const ExportPreviewParts::Tools tools = ExportPreviewParts::AddTools(this, toolbar);
    toolbar->addStretch(1);
    layout->addLayout(toolbar);

    m_previewGrid = new QWidget(this);
    m_previewGrid->setObjectName(QStringLiteral("PreviewGrid"));
    auto* grid = new QGridLayout(m_previewGrid);
    grid->setContentsMargins(0, 0, 0, 0);
    m_preview = VanrikPreviewWebViewFactory::Create(m_previewGrid);
    grid->addWidget(m_preview->Widget(), 0, 0, 2, 3);
    layout->addWidget(m_previewGrid, 1);

    m_bar = new InfoBar(this);
    m_bar->setObjectName(QStringLiteral("InfoBar"));
    layout->addWidget(m_bar);
    m_actionBar = new VanrikActionBar(this);
    m_actionBar->setObjectName(QStringLiteral("ActionBar"));
    m_close = new QPushButton(qtTrId("ExportPage_Close"), m_actionBar);
    m_close->setObjectName(QStringLiteral("CloseButton"));
    m_export = new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::PDF), qtTrId("ExportPage_SavePdf"), m_actionBar);
    m_export->setObjectName(QStringLiteral("ExportButton"));
    m_export->setDefault(true);
    m_actionBar->SetButtons({m_close, m_export});
    layout->addWidget(m_actionBar);

    connect(tools.refresh, &QToolButton::clicked, this, [this] { RefreshPreview(); });
    connect(tools.zoomIn, &QToolButton::clicked, this, [this] { m_preview->ZoomIn(); });
    connect(tools.zoomOut, &QToolButton::clicked, this, [this] { m_preview->ZoomOut(); });
    connect(m_export, &QPushButton::clicked, this, [this] { fireAndForget(PrintToPdfStream()); });
    connect(m_close, &QPushButton::clicked, this, [this] {
        if (!m_disposed)
            m_vm->SaveState();
        ModalPopupWindow::GoBackOrClose(this);
    });
    connect(this, &Page::Loaded, this, [this] { onLoaded(); });
    connect(this, &Page::Unloaded, this, [this] { onUnloaded(); });
    m_changed = m_vm->PropertyChanged.connect([this](const QString& name) { handlePropertyChanged(name); });
    handlePropertyChanged(QStringLiteral("IsLoading"));
}

ExportQuilletPage::~ExportQuilletPage()
{
    onUnloaded();
}

void ExportQuilletPage::onLoaded()
{
    if (m_disposed)
        return;
    m_vm->setIsQuilletMatrixPage(true);
    QPointer<ExportQuilletPage> self(this);
    auto vm = m_vm;
    auto* preview = m_preview;
    fireAndForget([](QPointer<ExportQuilletPage> self, std::shared_ptr<MatrixExportPageVM> vm,
                     IVanrikPreviewWebView* preview) -> QCoro::Task<void> {
        co_await preview->InitializeWebView(vm);
        if (!self || self->m_disposed)
            co_return;
        vm->setIsPreviewShowing(true);
        if (!preview->DomLoaded() && !preview->WebViewCrashed())
            vm->setIsLoading(true);
    }(self, vm, preview));
}

void ExportQuilletPage::onUnloaded()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_preview->Close();
    m_vm->setIsQuilletMatrixPage(false);
    m_vm->Dispose();
    m_vm->SaveState();
    m_changed.disconnect();
}

void ExportQuilletPage::closeBar()
{
    m_bar->SetIsOpen(false);
    InfoBarExtensions::ClearActionButton(m_bar);
}

void ExportQuilletPage::handlePropertyChanged(const QString& name)
{
    closeBar();
    if (name.isEmpty() || name == u"IsLoading") {
        const bool loading = m_vm->IsLoading();
        m_actionBar->SetIsActionInProgress(loading);
        m_export->setEnabled(!loading);
    }
    if (name != u"IsLoading")
        return;
    ExportPreviewParts::ShowLoading(m_previewGrid, m_vm->IsLoading());
}

void ExportQuilletPage::RefreshPreview()
{
    closeBar();
    fireAndForget(m_preview->RefreshAndSendData(true, true));
}

QCoro::Task<void> ExportQuilletPage::PrintToPdfStream()
{
    if (m_preview->WebViewCrashed())
        co_return;
    ExportSaveFlow flow(this, m_bar, m_pickers, m_logger);
    flow.picker().Request().suggestedFileName = m_vm->SuggestedFileName();
    flow.picker().AddFileTypePDF();
    IVanrikPreviewWebView* preview = m_preview;
    auto run = flow.RunAsync([&flow, preview](QSaveFile& file) { return flow.PrintPreview(file, preview); });
    co_await std::move(run);
}

} // namespace vanrik
